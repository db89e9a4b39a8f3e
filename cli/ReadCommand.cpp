/*
 * Reads the live values repeatedly and prints them as CSV. Run checks the numbers, opens the link
 * and hands the whole loop to the engine as one job; values reach standard output through a
 * subscription to the hub, while problems go to standard error. A failed read does not end the
 * loop but is remembered in the exit code.
 */
#include "ReadCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "Frames.h"
#include "FunctionCode.h"
#include "LinkOptions.h"
#include "LinkSession.h"
#include "LiveValuesRead.h"
#include "RecordRequests.h"
#include "ReplyTexts.h"
#include "SharedOptions.h"
#include "ValueDecoder.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Gives tr() the context ReadCommand, under which the translations are looked up; another name
// here would no longer find them.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ReadCommand)
};

}  // namespace

namespace ReadCommand {

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("read");
    spec.summary =
        Texts::tr(
            "读取 %1 个测点的实时值，每次一行 CSV 写到标准输出：时间,设备地址,值1,…,值%1，\n"
            "值的格式与“实时数据”页相同（如 25.00、-00.02）。")
            .arg(kBuiltRecorder.points);
    spec.options = SharedOptions::Link();
    spec.options << OptionSpec{QStringLiteral("interval"), QStringLiteral("MS"),
                               Texts::tr("两次读取开始之间的毫秒数（默认 1000）")}
                 << OptionSpec{QStringLiteral("count"), QStringLiteral("K"),
                               Texts::tr("读取次数（默认 1；0 表示一直读到被中断）")};
    spec.notes = SharedOptions::LinkNotes();
    spec.exitCodes = LinkExits();
    return spec;
}

QString CsvLine(const LiveValues& values) {
    QStringList fields{values.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       QString::number(values.station)};
    // A missing value still takes its place, so the columns stay aligned: station 1 with three
    // points asked and the second missing gives "time,1,25.00,,24.90".
    for (int point = 0; point < values.asked; ++point) {
        fields << (values.has(point) ? FormatValue(values.hundredths[size_t(point)]) : QString());
    }
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    QString why;
    const std::optional<qint64> count =
        options.whole(QStringLiteral("count"), 0, 1000000000, 1, &why);
    // The interval is looked at only when the count was good, so that why keeps the message of the
    // first wrong option.
    const std::optional<qint64> interval =
        count ? options.whole(QStringLiteral("interval"), 0, 86400000, 1000, &why) : std::nullopt;
    if (!count || !interval) {
        Console::Err(CliTexts::Problem(why));
        return ToInt(ExitCode::BadUsage);
    }
    auto opened = OpenLinkFor(options, programFolder);
    if (const ExitCode* failed = std::get_if<ExitCode>(&opened)) return ToInt(*failed);
    LinkSession& link = *std::get<std::unique_ptr<LinkSession>>(opened);
    TransactionEngine& engine = link.engine();

    // The page's defaults: function 3 from the first register, one register a point.
    const RealTimeRequest request{link.station(), FunctionCode::kReadHoldingRegisters,
                                  std::uint8_t(kBuiltRecorder.liveValues),
                                  std::uint8_t(kBuiltRecorder.points), 0};
    LiveValuesHub& hub = link.liveValues();
    // Standard output hears the hub as the page does; a read that brought nothing has no line.
    const int printer = hub.subscribe([](const LiveValues& values) {
        if (values.allCame()) Console::Out(CsvLine(values));
    });
    LiveValuesRead live(engine, hub, kBuiltRecorder);
    ExitCode result = ExitCode::Success;
    // The job works on the locals of Run by reference, and result is read right after it: this
    // relies on submit() returning only once the job has ended.
    engine.submit([&] {
        // A count of 0 sets no end: the loop then leaves only when a request can no longer be
        // sent.
        for (qint64 done = 0; *count == 0 || done < *count;) {
            const qint64 started = link.clock().nowMs();
            const LiveValuesResult read = live.read(request);
            const RequestOutcome& outcome = read.request;
            ++done;
            // An unsent request means the port is gone, so further reads are pointless. This code
            // replaces a NoAnswer left by an earlier read.
            if (!outcome.sent) {
                Console::Err(CliTexts::Problem(link.choice().lost()));
                result = ExitCode::PortNotOpen;
                return;
            }
            // The loop goes on after a bad read, and a later good one does not reset result: one
            // failure in many reads still ends in NoAnswer.
            if (!read.ok()) {
                const QString why =
                    outcome.reply.isEmpty()
                        ? Texts::tr("第 %1 次读取：设备 %2 没有应答。").arg(done).arg(request.D1)
                        : Texts::tr(
                              "第 %1 次读取：设备 %2 的回复不完整、校验不对"
                              "或与请求不符（%3），已舍弃：%4")
                              .arg(QString::number(done), QString::number(request.D1),
                                   outcome.checked.answered() ? Texts::tr("异常应答")
                                                              : ReasonText(outcome.checked),
                                   ShowHex(outcome.reply).trimmed());
                Console::Err(CliTexts::Problem(why));
                result = ExitCode::NoAnswer;
            }
            // Leaves before the pause, so that the last read is not followed by a useless wait.
            if (*count != 0 && done >= *count) return;
            // The interval counts from start to start. With 1000 ms, a read that took 180 ms is
            // followed by a pause of 820; one that took 1300 ms gives a negative rest, raised to
            // 0, and the next read follows without a wait.
            engine.pause(static_cast<int>(
                std::max<qint64>(0, *interval - (link.clock().nowMs() - started))));
        }
    });
    hub.unsubscribe(printer);
    const QString late = LateRepliesText(engine.takeLateReplies());
    if (!late.isEmpty()) Console::Err(CliTexts::Problem(late));
    return ToInt(result);
}

}  // namespace ReadCommand
