#pragma once

#include <QMap>
#include <QString>

#include <functional>

/// The device a name from ports.set or after --port means, as the port opens it: a network
/// address as it stands; a name with a folder in it, a name that starts with ':' or one that
/// is a file in folder, the path from folder; any other bare name (ttyUSB0) the system's
/// device of that name (/dev/ttyUSB0).
QString DeviceOfName(const QString& name, const QString& folder);

/// ports.set as the program holds it: the device each port number means. The window and
/// recorder-cli both ask it, and the port reads its devices through resolver().
class PortTable {
public:
    explicit PortTable(QString programFolder);

    /// Reads ports.set again. Lines that do not parse are passed over and told in problems;
    /// a file that cannot be read leaves an empty table and says why there.
    void reload(QString* problems = nullptr);
    /// The device ports.set names for the port number, read by DeviceOfName from the
    /// program folder, where ports.set lies; empty without a line for it.
    QString deviceFor(int portNumber) const;
    /// The lines as they stand in the file.
    const QMap<int, QString>& devices() const { return devices_; }
    /// deviceFor as a port's resolver; the table must outlive the port that uses it.
    std::function<QString(int)> resolver() const;

    /// ports.set: lines `n,"device"` naming the device of port n. Lines that do not parse are
    /// passed over and reported; a missing file is an empty table.
    static QMap<int, QString> Read(const QString& programFolder, QString* problems);

private:
    QString programFolder_;
    QMap<int, QString> devices_;
};
