#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A program folder of its own for one test, removed afterwards.
class TempProgramFolder {
public:
    TempProgramFolder();

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir dir_;
};
