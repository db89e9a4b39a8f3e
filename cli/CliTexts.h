#pragma once

#include <QCoreApplication>
#include <QString>

/// The words every command of recorder-cli shares, in one context of the translation.
struct CliTexts {
    Q_DECLARE_TR_FUNCTIONS(RecorderCli)

public:
    /// A problem on standard error, as every one starts: "recorder-cli：why" and a line end.
    static QString Problem(const QString& why) { return tr("recorder-cli：%1\n").arg(why); }
    /// The line after a problem of usage: where the command's help is.
    static QString SeeHelp(const QString& command) {
        return tr("用法见 recorder-cli %1 --help\n").arg(command);
    }
};
