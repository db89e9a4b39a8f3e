/*
 * Turns a text export of recorder data into an .xls workbook, a CSV file or both. RunArguments
 * parses the arguments against Spec and hands them to Run, which refuses unusable names before it
 * reads the input, then parses the whole file and adds its records to one workbook writer. Both
 * outputs are made from that one book. Problems and success lines go to standard error, help goes
 * to standard output, and the result is the exit code as an int.
 */
#include "ExportCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "FileErrors.h"
#include "InputFiles.h"
#include "OutputFiles.h"
#include "TextExportRead.h"
#include "WholeFile.h"
#include "WorkbookExport.h"
#include "WorksheetCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <variant>

namespace ExportCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ExportCommand)
};

const QString kXls = QStringLiteral("xls");
const QString kCsv = QStringLiteral("csv");

// Every damaged line of an export is named; of a file that is no export at all, this many.
constexpr qsizetype kNamed = 50;

// Gives the exit code back, so that a caller reports the problem and leaves in one return.
int Refuse(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Why the outputs cannot be written, before anything is read or written: a name that is
// the input (which the export would replace with what it read from it) or the other output.
std::optional<QString> OutputsRefused(const QString& source, const QStringList& outputs) {
    // Each name is compared with the input and with the names before it, so a pair is looked at
    // once: with two outputs, i = 1 and j = 0 is the comparison that finds --xls and --csv alike.
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (OutputFiles::SameFile(outputs[i], source)) {
            return Texts::tr("“%1”是要读的文本文件，不能同时写成导出的文件。")
                .arg(Shown(outputs[i]));
        }
        for (qsizetype j = 0; j < i; ++j) {
            if (OutputFiles::SameFile(outputs[i], outputs[j])) {
                return Texts::tr("--xls 和 --csv 指向同一个文件“%1”。").arg(Shown(outputs[i]));
            }
        }
        // Asked after the comparisons, so that a name that is also the input is reported as that,
        // whatever else would stop the write.
        if (const std::optional<QString> why = OutputFiles::CannotWrite(outputs[i])) return why;
    }
    return std::nullopt;
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("export");
    spec.summary = Texts::tr(
        "把文本导出文件（“导出数据为记事本TXT”或 download --txt 写的）中的记录写成 Excel\n"
        "97-2003 工作簿，与窗口“导出数据为EXCEL表格”为这些记录写的单元格相同；或写成 CSV。\n"
        "不需要显示器，也不需要记录仪。");
    spec.operand = QStringLiteral("FILE.txt");
    // Counted from 0 among the operands; profile has 1 here, as its FILE follows the action.
    spec.fileOperand = 0;
    // Both are optional to the parser because either is enough alone; Run refuses a call with
    // neither.
    spec.options = {
        {kXls, QStringLiteral("OUT.xls"), Texts::tr("工作簿文件，整体写入"),
         OptionSpec::Use::Optional, true},
        {kCsv, QStringLiteral("OUT.csv"),
         Texts::tr("CSV 文件（UTF-8，与工作簿的单元格相同），整体写入"), OptionSpec::Use::Optional,
         true},
    };
    spec.notes = Texts::tr(
        "至少给 --xls 和 --csv 中的一个。文件中损坏的行被跳过，并在标准错误上逐行说明；\n"
        "没有一条记录可导出时不写任何文件。\n"
        "例：recorder-cli export /srv/recorder/2026-12-05.txt --xls "
        "/srv/recorder/2026-12-05.xls\n");
    spec.exitCodes = {
        UsualExit(ExitCode::Success),
        {ExitCode::Failure, Texts::tr("文件读不出或其中没有记录，或输出文件无法写出")},
        UsualExit(ExitCode::BadUsage)};
    return spec;
}

int Run(const ParsedOptions& options, const QString& /*programFolder*/) {
    if (options.operand.isEmpty()) {
        return Refuse(Texts::tr("export 需要一个文本导出文件 FILE.txt。"), ExitCode::BadUsage);
    }
    QStringList outputs;
    for (const QString& option : {kXls, kCsv}) {
        if (!options.has(option)) continue;
        // An option given with an empty value is an error of its own, not the same as one left
        // out.
        if (options.value(option).isEmpty()) {
            return Refuse(Texts::tr("--%1 的文件名是空的。").arg(option), ExitCode::BadUsage);
        }
        outputs << options.value(option);
    }
    if (outputs.isEmpty()) {
        return Refuse(Texts::tr("export 需要 --xls OUT.xls 或 --csv OUT.csv。"),
                      ExitCode::BadUsage);
    }
    const QString source = Shown(options.operand);
    if (const std::optional<QString> why = OutputsRefused(options.operand, outputs)) {
        return Refuse(*why, ExitCode::Failure);
    }

    QString why;
    const std::optional<QByteArray> bytes = InputFiles::ReadTextExportFile(options.operand, &why);
    if (!bytes) return Refuse(why, ExitCode::Failure);

    // Damaged lines do not end the reading: they come back in faults, beside the records that
    // could be read.
    const TextExportContent content = ReadTextExport(*bytes, kFewestExportValues, kBuiltRecorder);
    // A record beyond the sheet's rows writes nothing, as the window refuses such an export.
    RecordWorkbookWriter writer(kBuiltRecorder.points);
    const int records = int(content.records.size());
    int beyondSheet = 0;
    // The loop goes on after a refused record and keeps the highest number refused: if 70000 and
    // 70001 did not fit, the message below names 70001.
    for (const TextExportLine& line : content.records)
        if (!writer.add(line.record)) beyondSheet = std::max(beyondSheet, line.record.number);
    const qsizetype skipped = qsizetype(content.faults.size());
    for (qsizetype i = 0; i < std::min(skipped, kNamed); ++i)
        Console::Err(CliTexts::Problem(
            Texts::tr("“%1”跳过%2").arg(source, Describe(content.faults[size_t(i)]))));
    // With 53 faults, the loop above names 50 and this line reports the other 3.
    if (skipped > kNamed) {
        Console::Err(CliTexts::Problem(
            Texts::tr("“%1”另有 %2 处跳过").arg(source, QString::number(skipped - kNamed))));
    }
    // Checked after the faults are printed, so that a file with nothing but damaged lines still
    // tells what was wrong with them.
    if (records == 0) {
        return Refuse(Texts::tr("“%1”里没有可以导出的记录，没有写出文件。").arg(source),
                      ExitCode::Failure);
    }
    if (beyondSheet > 0) {
        return Refuse(Texts::tr("“%1”中有第 %2 条记录：一个工作表最多放 %3 条，没有写出文件。")
                          .arg(source, QString::number(beyondSheet),
                               QString::number(Worksheet::kMaxRows - 2)),
                      ExitCode::Failure);
    }

    const Workbook& book = writer.book();
    // The content parameter is the finished bytes of one output and hides the parsed export of the
    // same name outside the lambda.
    const auto write = [&](const QString& path, const QByteArray& content) {
        if (const std::optional<QString> failure = WriteWholeFile(path, content)) {
            Console::Err(CliTexts::Problem(*failure));
            return false;
        }
        Console::Err(Texts::tr("%1 条记录已写入 %2\n").arg(records).arg(Shown(path)));
        return true;
    };
    // The workbook bytes are built only when --xls was given. A failure here ends the run before
    // the CSV is tried, while an .xls already written stays when the CSV then fails.
    if (options.has(kXls) && !write(options.value(kXls), book.toXls())) {
        return ToInt(ExitCode::Failure);
    }
    if (options.has(kCsv) && !write(options.value(kCsv), WorksheetCsv(book.sheet()))) {
        return ToInt(ExitCode::Failure);
    }
    return ToInt(ExitCode::Success);
}

int RunArguments(const QStringList& arguments) {
    const CommandSpec spec = Spec();
    auto parsed = ParseOptions(spec, arguments);
    if (const QString* why = std::get_if<QString>(&parsed)) {
        Console::Err(CliTexts::Problem(*why) + CliTexts::SeeHelp(spec.name));
        return ToInt(ExitCode::BadUsage);
    }
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    // Answered before Run, whose checks would refuse a call that has --help and no file.
    if (options.help) {
        Console::Out(HelpText(spec));
        return ToInt(ExitCode::Success);
    }
    return Run(options, QString());
}

}  // namespace ExportCommand
