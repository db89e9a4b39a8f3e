#pragma once

#include <QString>

#include <optional>

/// comm.set: the serial port number and the line speed.
struct CommSettings {
    qint16 PortNumber = 0;
    qint32 BaudRate = 0;
    /// The line of the file the rate stands on, for a message about it; 0 when not read.
    int rateLine = 0;
};

/// ModSet.set: four integers; the second is the default device address.
struct ModSettings {
    qint16 fields[4] = {0, 0, 0, 0};
    qint16 defaultStation() const { return fields[1]; }
};

/// The settings files in the program folder. A missing file, one that cannot be read, or a
/// field that is not a number gives no value and a reason in words.
namespace SettingsFiles {

std::optional<CommSettings> ReadComm(const QString& programFolder, QString* why);
std::optional<ModSettings> ReadModSet(const QString& programFolder, QString* why);

/// Replaces comm.set whole with one record, so it is never left half written.
bool WriteComm(const QString& programFolder, const CommSettings& settings, QString* why);

}  // namespace SettingsFiles
