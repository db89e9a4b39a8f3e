/*
 * Reads the recorder's clock or sets it from the computer's, over one link session opened for the
 * command. Run settles which of the two is wanted before it opens the link, then hands the session
 * and its station to Show or SetNow. Both put their result on standard output and turn what went
 * wrong into an exit code, keeping a lost port (PortNotOpen) apart from a recorder that did not
 * answer properly (NoAnswer).
 */
#include "ClockCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "Frames.h"
#include "InstrumentOperations.h"
#include "LinkOptions.h"
#include "LinkSession.h"
#include "SharedOptions.h"

#include <QCoreApplication>

namespace ClockCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ClockCommand)
};

int Fail(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

// The boxes' texts of the setting written.
ClockTexts ClockTextsOf(const ClockSetting& setting) {
    ClockTexts texts;
    for (int box = 0; box < kClockBoxCount; ++box)
        texts[std::size_t(box)] = setting.texts[std::size_t(box)];
    return texts;
}

int Show(LinkSession& link, std::uint8_t station) {
    TransactionEngine& engine = link.engine();
    ClockRead read;
    // read is filled through the reference and used right after, so this relies on submit having
    // run the function by the time it returns.
    engine.submit([&] { read = ReadClock(engine, station); });
    // Tested before ok(): a request that was never sent has no reply either, and would otherwise
    // be blamed on the recorder.
    if (!read.request.sent) {
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    }
    if (!read.ok()) {
        // An empty reply is silence; anything else that failed is shown in hex, so the damaged
        // bytes can be seen.
        return Fail(read.request.reply.isEmpty()
                        ? Texts::tr("设备 %1 没有回复时钟。").arg(station)
                        : Texts::tr("设备 %1 的时钟回复不完整或校验不对：%2")
                              .arg(station)
                              .arg(ShowHex(read.request.reply).trimmed()),
                    ExitCode::NoAnswer);
    }
    Console::Out(ClockText(read.texts) + QLatin1Char('\n'));
    return ToInt(ExitCode::Success);
}

int SetNow(LinkSession& link, std::uint8_t station) {
    // The window's own operation, so the clock is committed only when all four writes echoed.
    const ClockWriteReport report = WriteClock(link.engine(), station, &QDateTime::currentDateTime);
    using Outcome = ClockWriteReport::Outcome;
    if (report.outcome == Outcome::YearOutOfRange) {
        Console::Err(CliTexts::Problem(ClockYearProblem(report.year)));
    }
    if (report.outcome == Outcome::RegistersUnconfirmed) {
        Console::Err(CliTexts::Problem(ClockUnconfirmedProblem(report.missed)));
    }
    // Comes after the two detailed messages and before their exit codes: if the port went away
    // while registers were unconfirmed, both problems are printed and PortNotOpen is returned, not
    // NoAnswer.
    if (!link.engine().port().isOpen()) {
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    }
    if (report.outcome == Outcome::YearOutOfRange) return ToInt(ExitCode::Failure);
    if (report.outcome == Outcome::RegistersUnconfirmed) return ToInt(ExitCode::NoAnswer);
    // Whatever is not Committed leaves here, so the setting is dereferenced below only for a clock
    // that was committed.
    if (report.outcome != Outcome::Committed) {
        return Fail(
            Texts::tr("设备 %1 没有确认时钟的提交（线圈 8），设备时钟可能没有改变。").arg(station),
            ExitCode::NoAnswer);
    }
    Console::Out(Texts::tr("设备 %1 的时钟已设为 %2\n")
                     .arg(station)
                     .arg(ClockText(ClockTextsOf(*report.setting))));
    return ToInt(ExitCode::Success);
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("clock");
    spec.summary = Texts::tr(
        "--show 读出记录仪的时钟（如 2026-12-26 14:05:09）；--set-now 把电脑的时钟写入\n"
        "记录仪，与窗口的“写入电脑时钟”相同：写入的是提交（线圈 8）那一刻的时间，\n"
        "四个寄存器都得到确认后才提交。");
    spec.options = SharedOptions::Link();
    spec.options << OptionSpec{QStringLiteral("show"), QString(), Texts::tr("读时钟"),
                               OptionSpec::Use::OneOf}
                 << OptionSpec{QStringLiteral("set-now"), QString(),
                               Texts::tr("写入电脑时钟（约 6 秒）"), OptionSpec::Use::OneOf};
    spec.notes = SharedOptions::LinkNotes();
    spec.exitCodes = LinkExits();
    return spec;
}

// Boxes run from the seconds in 0 up to the year in 6, and box 3 is not shown. A short text is
// padded and the century is fixed: "26", "12", "26", "14", "5", "9" for boxes 6, 5, 4, 2, 1, 0
// give "2026-12-26 14:05:09".
QString ClockText(const ClockTexts& texts) {
    const auto field = [&](int box) {
        const std::optional<QString>& text = texts[std::size_t(box)];
        return text ? text->rightJustified(2, QLatin1Char('0')) : QStringLiteral("??");
    };
    return QStringLiteral("20%1-%2-%3 %4:%5:%6")
        .arg(field(6), field(5), field(4), field(2), field(1), field(0));
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    const bool show = options.has(QStringLiteral("show"));
    const bool setNow = options.has(QStringLiteral("set-now"));
    // Equal means neither or both were given; ParseOptions lets either through.
    if (show == setNow) {
        return Fail(Texts::tr("clock 需要 --show 或 --set-now 中的一个。"), ExitCode::BadUsage);
    }
    auto opened = OpenLinkFor(options, programFolder);
    if (const ExitCode* failed = std::get_if<ExitCode>(&opened)) return ToInt(*failed);
    // The session stays owned by opened, which must live until Show or SetNow has returned.
    LinkSession& link = *std::get<std::unique_ptr<LinkSession>>(opened);
    const std::uint8_t address = link.station();
    return show ? Show(link, address) : SetNow(link, address);
}

}  // namespace ClockCommand
