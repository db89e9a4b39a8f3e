#pragma once

#include <QString>
#include <QStringList>

/// The values that live for the whole run, in one place: the serial settings from comm.set
/// and the user table from login.set with the name of the user logged in.
struct ProgramValues {
    static constexpr int kUserEntries = 101;

    qint16 PortNumber = 0;
    qint32 BaudRate = 0;
    QStringList UserNames = QStringList(kUserEntries);
    QStringList Passwords = QStringList(kUserEntries);
    QString CurrentUser;
};
