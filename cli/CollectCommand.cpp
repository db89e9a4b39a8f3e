/*
 * Runs the collector service inside Qt's event loop, or only checks its files and reports what
 * they hold. Both ways go through ReadSettings first, so --check meets the same refusals of the
 * collector file and the password files as a real start. In service the collector does the work
 * and reports events through Log, while a stop signal or a fatal error ends the loop. Only then is
 * the collector stopped and the exit code returned.
 */
#include "CollectCommand.h"
#include "CliTexts.h"

#include "BrokerClient.h"
#include "Collector.h"
#include "CollectorFile.h"
#include "Console.h"
#include "ExitCode.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace CollectCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CollectCommand)
};

// The names are shared by Spec and Run, so the option declared and the option looked up cannot
// drift apart.
const QString kFile = QStringLiteral("file");
const QString kCheck = QStringLiteral("check");

/// One line an event on standard error, with its time, as a service log wants it.
void Log(const QString& text) {
    // Both fields go in with one arg() call, so a "%1" inside the text, from a file name for
    // instance, is printed as it stands.
    Console::Err(Texts::tr("%1 collect：%2\n")
                     .arg(QDateTime::currentDateTime().toString(Qt::ISODate), text));
}

int Fail(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

// Prints the problem itself and returns nothing, so the caller only has to give the exit code. The
// password is written only when the settings name a password file; otherwise it stays as the
// caller passed it.
std::optional<CollectorSettings> ReadSettings(const QString& path, QString* password) {
    auto read = CollectorFile::Read(path);
    if (const QString* why = std::get_if<QString>(&read)) {
        Fail(*why, ExitCode::BadUsage);
        return std::nullopt;
    }
    CollectorSettings settings = std::get<CollectorSettings>(read);
    if (!settings.broker.passwordFile.isEmpty()) {
        QString why;
        const std::optional<QString> secret =
            CollectorFile::ReadPassword(settings.broker.passwordFile, &why);
        if (!secret) {
            Fail(why, ExitCode::BadUsage);
            return std::nullopt;
        }
        *password = *secret;
    }
    // The archive's password file is checked as the broker's is, before anything runs.
    if (settings.archive && !settings.archive->postgres.passwordFile.isEmpty() &&
        settings.archive->engine == ArchiveSettings::Engine::PostgreSQL) {
        // Only the problem matters here; the password read is dropped and does not travel with the
        // settings.
        auto read = ReadPasswordFile(settings.archive->postgres.passwordFile);
        if (auto* problem = std::get_if<ArchiveProblem>(&read)) {
            Fail(Texts::tr("archive：%1").arg(Describe(*problem)), ExitCode::BadUsage);
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("collect");
    spec.summary = Texts::tr(
        "采集服务：按采集文件（JSON）同时读取每条线路上的各台记录仪，把实时值和每条记录发布\n"
        "到 MQTT 代理服务器，直到收到 SIGTERM。每条记录只在代理确认后才算发出，已确认的位置\n"
        "和等待发送的记录保存在采集目录中，重启后从那里继续。");
    spec.options << OptionSpec{kFile, QStringLiteral("FILE"), Texts::tr("采集文件，运行服务"),
                               OptionSpec::Use::OneOf, true}
                 << OptionSpec{kCheck, QStringLiteral("FILE"),
                               Texts::tr("只检查采集文件和密码文件，然后退出"),
                               OptionSpec::Use::OneOf, true};
    spec.notes = Texts::tr(
        "代理服务器的密码只从 broker.passwordFile 指定的文件读取（第一行），该文件只能由\n"
        "运行服务的用户读写（chmod 600），否则拒绝启动；密码不会出现在日志里。\n"
        "每个事件在标准错误写一行。文件的格式、主题和消息内容见 README。\n");
    spec.exitCodes = {UsualExit(ExitCode::Success),
                      {ExitCode::Failure, Texts::tr("服务不能启动，或运行中出了不能继续的错误")},
                      {ExitCode::BadUsage, Texts::tr("用法错误，或采集文件、密码文件不能使用")}};
    return spec;
}

int Run(const ParsedOptions& options, const QString&) {
    // Equal means neither or both were given. ParseOptions does not enforce a choice of one, so it
    // is done here.
    if (options.has(kFile) == options.has(kCheck))
        return Fail(Texts::tr("collect 需要 --file FILE 或 --check FILE（只选一个）。"),
                    ExitCode::BadUsage);
    const QString path = options.has(kCheck) ? options.value(kCheck) : options.value(kFile);
    if (path.isEmpty()) return Fail(Texts::tr("采集文件名是空的。"), ExitCode::BadUsage);
    QString password;
    const std::optional<CollectorSettings> settings = ReadSettings(path, &password);
    if (!settings) return ToInt(ExitCode::BadUsage);
    // The check ends before the signal handler, the broker client or the collector is made.
    if (options.has(kCheck)) {
        int stations = 0;
        // Recorders are added up over the lines: two lines with 3 and 4 recorders are reported as
        // 7.
        for (const CollectorLine& line : settings->lines)
            stations += int(line.stations.size());
        Console::Out(Texts::tr("采集文件“%1”正确：%2 条线路，%3 台记录仪，代理服务器 %4:%5。\n")
                         .arg(path, QString::number(settings->lines.size()),
                              QString::number(stations), settings->broker.host,
                              QString::number(settings->broker.port)));
        if (!settings->limitsFile.isEmpty())
            Console::Out(
                Texts::tr("限值文件“%1”正确：%2 台记录仪的报警限值。\n")
                    .arg(settings->limitsFile, QString::number(settings->limits.stations.size())));
        if (settings->archive)
            Console::Out(Texts::tr("记录档案：%1\n").arg(settings->archive->where()));
        return ToInt(ExitCode::Success);
    }

    StopSignals stopSignals;
    Collector collector(
        *settings,
        std::make_unique<BrokerClient>(settings->broker, password, settings->topicPrefix), Log);
    password.fill(QChar(0));
    // The exit code of the process is kept here, not taken from the event loop: the numbers given
    // to exit() below are dropped with the result of exec(). A stop signal leaves it at Success
    // and a fatal error sets Failure.
    int result = ToInt(ExitCode::Success);
    // The handlers only ask the loop to end. Stopping the collector is left to the code after
    // exec(), so it happens in one place for both.
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [&](int signal) {
        Log(Texts::tr("收到信号 %1，结束").arg(signal));
        QCoreApplication::exit(0);
    });
    QObject::connect(&collector, &Collector::fatal, [&](const QString& why) {
        Log(why);
        result = ToInt(ExitCode::Failure);
        QCoreApplication::exit(1);
    });
    QString why;
    // Both signals are connected by now. A start that fails returns at once, without the loop and
    // without stop().
    if (!collector.start(&why)) return Fail(why, ExitCode::Failure);
    Log(Texts::tr("已启动：%1 条线路，状态目录 %2")
            .arg(settings->lines.size())
            .arg(settings->stateFolder));
    QCoreApplication::exec();
    // Reached after a signal and after a fatal error alike, and logged as stopped only once stop()
    // has returned.
    collector.stop();
    Log(Texts::tr("已停止"));
    return result;
}

}  // namespace CollectCommand
