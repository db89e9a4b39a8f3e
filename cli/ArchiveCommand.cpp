/*
 * Carries out the archive subcommand. Spec describes it to the command line, and Run checks the
 * options, opens the archive and hands over to List, Export or Import. Run settles wrong usage,
 * unusable output paths and an unreadable import file before it opens the archive. Helpers that
 * return a variant with an int have already printed their message when they give the int, so a
 * caller just returns it as the exit code. The table of list goes to standard output and every
 * message to Console::Err, which keeps the table usable in a pipe.
 */
#include "ArchiveCommand.h"

#include "ArchiveOptions.h"
#include "ArchiveTexts.h"
#include "Console.h"
#include "ExitCode.h"
#include "FileErrors.h"
#include "InputFiles.h"
#include "OutputFiles.h"
#include "PeriodExport.h"
#include "SharedOptions.h"
#include "TextExportRead.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ArchiveCommand {

namespace {

// Spec declares the options under these names, and Run and Export look them up by the same ones.
const QString kTxt = QStringLiteral("txt");
const QString kXls = QStringLiteral("xls");
const QString kCsv = QStringLiteral("csv");

// Prints the reason and hands back the exit code, so that a caller can end with a single return.
int Refuse(const QString& why, ExitCode code) {
    Console::Err(ArchiveTexts::tr("recorder-cli：%1\n").arg(why));
    return ToInt(code);
}

// For messages only: files are opened and written under the path as it was given.
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Goes from the key back to the recorder's date bytes, so that Record itself writes the date and
// the list shows it as other record texts do.
QString DateOfKey(qint64 key) {
    Record record;
    record.date = ArchiveRow::DateBytes(key);
    return record.dateText();
}

// With a name in only, the table is cut down to that recorder; an empty name keeps them all.
int List(Archive& archive, const QString& only) {
    auto listed = archive.list();
    if (auto* problem = std::get_if<ArchiveProblem>(&listed)) return ArchiveOptions::Fail(*problem);
    std::vector<RecorderListing> recorders = std::get<std::vector<RecorderListing>>(listed);
    if (!only.isEmpty()) {
        // The comparison is exact, case included: "Kiln" does not find "kiln".
        std::erase_if(recorders, [&](const RecorderListing& r) { return r.name != only; });
        if (recorders.empty()) {
            // Find is asked here for its message: for an unknown name it prints the names the
            // archive does hold and gives the exit code.
            auto facts = ArchiveOptions::Find(archive, only);
            if (const int* failed = std::get_if<int>(&facts)) return *failed;
        }
    }
    Console::Err(ArchiveTexts::tr("记录档案：%1\n").arg(archive.where()));
    // An unknown station or interval leaves its column blank, so it can't be mistaken for a 0.
    const auto optional = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString();
    };
    // Nine columns. The head of a row fills the first three, and a recorder without series still
    // gets all nine: blanks, with a 0 under the number of records.
    QString text = ArchiveTexts::tr("记录仪\t站号\t记录间隔\t轮\t当前\t记录数\t条号\t最早\t最晚\n");
    for (const RecorderListing& recorder : recorders) {
        const QString head =
            QStringLiteral("%1\t%2\t%3")
                .arg(recorder.name, optional(recorder.station), optional(recorder.interval));
        if (recorder.series.empty()) text += head + QStringLiteral("\t\t\t0\t\t\t\n");
        for (const SeriesListing& series : recorder.series) {
            // One arg() of every field: a recorder's name may hold a "%2" of its own.
            const QString numbers =
                QStringLiteral("%1-%2").arg(series.firstNumber).arg(series.lastNumber);
            // The head brings three columns in one placeholder, so seven placeholders make the
            // nine columns. A series without records gets blank dates, as its keys belong to no
            // record.
            text +=
                QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                    .arg(head, QString::number(series.number),
                         series.number == recorder.currentSeries ? QStringLiteral("*") : QString(),
                         QString::number(series.records), numbers,
                         series.records ? DateOfKey(series.firstDate) : QString(),
                         series.records ? DateOfKey(series.lastDate) : QString());
        }
    }
    Console::Out(text);
    // An archive without recorders is no error: the header line has gone out, this note explains
    // it, and the exit code is still Success.
    if (recorders.empty()) Console::Err(ArchiveTexts::tr("档案中还没有记录仪。\n"));
    return ToInt(ExitCode::Success);
}

// Why the outputs cannot be written, asked before the archive is read.
std::optional<QString> OutputsRefused(const QStringList& outputs) {
    // Each path is compared with those before it, so every pair is met once: for three outputs
    // 1-0, 2-0 and 2-1. Two options naming one file would otherwise have the later write replace
    // the earlier.
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j)
            if (OutputFiles::SameFile(outputs[i], outputs[j]))
                return ArchiveTexts::tr("两个输出选项指向同一个文件“%1”。").arg(Shown(outputs[i]));
        if (const std::optional<QString> why = OutputFiles::CannotWrite(outputs[i])) return why;
    }
    return std::nullopt;
}

// Expects what Run has checked: --recorder is given, at least one output is named, and the output
// paths were found usable.
int Export(Archive& archive, const ParsedOptions& options,
           const ArchiveOptions::ArchivePeriod& period) {
    const QString name = options.value(QStringLiteral("recorder"));
    // Asked before the records, so that a misspelt name is answered with the known names and not
    // with the message for an empty period.
    auto facts = ArchiveOptions::Find(archive, name);
    if (const int* failed = std::get_if<int>(&facts)) return *failed;
    auto read = archive.records(name, period.fromKey, period.toKey);
    if (auto* problem = std::get_if<ArchiveProblem>(&read)) return ArchiveOptions::Fail(*problem);
    const std::vector<ArchivedRecord>& records = std::get<std::vector<ArchivedRecord>>(read);
    if (records.empty())
        return Refuse(ArchiveTexts::tr("记录仪“%1”在这个时段没有记录，没有写出文件。").arg(name),
                      ExitCode::Failure);
    // Every file is made before any is written, so that a refusal writes none of them.
    QList<std::pair<QString, QByteArray>> files;
    if (options.has(kTxt)) files.append({options.value(kTxt), PeriodExport::TextFile(records)});
    if (options.has(kXls)) {
        // No workbook comes back when the records exceed one sheet. If --txt was given too, its
        // bytes are so far only in files, so returning here leaves that file unwritten as well.
        const std::optional<Workbook> book = PeriodExport::WorkbookOf(records);
        if (!book)
            return Refuse(
                ArchiveTexts::tr("时段内有 %1 条记录：一个工作表最多放 %2 条，没有写出文件；"
                                 "请缩短时段，或用 --csv。")
                    .arg(records.size())
                    .arg(PeriodExport::MostWorkbookRecords()),
                ExitCode::Failure);
        files.append({options.value(kXls), book->toXls()});
    }
    if (options.has(kCsv)) files.append({options.value(kCsv), PeriodExport::CsvFile(records)});
    // Written in the order txt, xls, csv. A failure ends the loop; files written before it stay,
    // and each has already been reported by its own line.
    for (const auto& [path, bytes] : files) {
        if (const std::optional<QString> failure = WriteWholeFile(path, bytes))
            return Refuse(*failure, ExitCode::Failure);
        // The path is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        Console::Err(ArchiveTexts::tr("%1 条记录已写入 %2\n").arg(records.size()).arg(Shown(path)));
    }
    return ToInt(ExitCode::Success);
}

// A file whose records the archive holds under other numbers was numbered by its place in
// a period (an export of the archive, of the box after a download of what was new): taken
// in, every record of it would stand twice.
std::optional<QString> NumberedOtherwise(Archive& archive, const QString& name,
                                         const TextExportContent& content) {
    // The caller must pass at least one record: with none, size() - 1 below would wrap round to a
    // huge index.
    const std::vector<TextExportLine>& lines = content.records;
    // Three samples stand for the file: of 10 records those at 0, 5 and 9. A single record is
    // simply looked up three times.
    for (const size_t at : {size_t(0), lines.size() / 2, lines.size() - 1}) {
        const Record& record = lines[at].record;
        const qint64 key = ArchiveRow::DateKey(record.date);
        // The same key at both ends asks for the records of that one minute.
        auto found = archive.records(name, key, key);
        // A failed lookup raises no objection here. Import goes on to importTextExport and reports
        // the problem that call returns.
        if (!std::holds_alternative<std::vector<ArchivedRecord>>(found)) return std::nullopt;
        for (const ArchivedRecord& archived : std::get<std::vector<ArchivedRecord>>(found)) {
            // Only equal values under a different number count. If the archive holds a reading as
            // number 812 and the file has it as number 5, the file is refused; the same number
            // means the record is merely there already, and other values mean it is another
            // record.
            if (archived.record.values != record.values || archived.record.number == record.number)
                continue;
            return ArchiveTexts::tr(
                       "第 %1 行的记录（%2）在档案中是第 %3 轮的第 %4 条，文件里却是第 %5 条：这个"
                       "文件的条号是它在某个时段里的次序（例如 archive export 写的），不是记录仪"
                       "存储器中的条号；导入会把记录存两次，所以没有导入。")
                .arg(lines[at].line)
                .arg(record.dateText())
                .arg(archived.series)
                .arg(archived.record.number)
                .arg(record.number);
        }
    }
    return std::nullopt;
}

// The text export to import, whole, read before the archive is opened or made.
std::variant<QByteArray, int> ReadImportFile(const QString& path) {
    QString why;
    if (std::optional<QByteArray> bytes = InputFiles::ReadTextExportFile(path, &why))
        return std::move(*bytes);
    return Refuse(why, ExitCode::Failure);
}

// Takes the bytes Run has already read; path serves only for messages and for the note of where
// the records came from.
int Import(Archive& archive, const ParsedOptions& options, const QString& path,
           const QByteArray& bytes) {
    QString name = options.value(QStringLiteral("recorder"));
    if (!options.has(QStringLiteral("recorder"))) {
        // Without --recorder the archive must hold exactly one recorder; with none or several,
        // OnlyRecorder asks for the name.
        auto only = ArchiveOptions::OnlyRecorder(archive);
        if (const int* failed = std::get_if<int>(&only)) return *failed;
        name = std::get<QString>(only);
    }
    const QString source = Shown(path);
    // No facts means the recorder is new to the archive. That is allowed, and there are then no
    // stored numbers to compare the file with.
    auto known = archive.recorder(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&known)) return ArchiveOptions::Fail(*problem);
    // This reading serves the check of the numbers only; importTextExport below is given the raw
    // bytes.
    const TextExportContent content = ReadTextExport(bytes, kFewestExportValues, kBuiltRecorder);
    if (std::get<std::optional<RecorderFacts>>(known) && !content.records.empty())
        if (const std::optional<QString> why = NumberedOtherwise(archive, name, content))
            return Refuse(ArchiveTexts::tr("“%1”：%2").arg(source, *why), ExitCode::Failure);

    // The absolute path still names the file when a later reader works in another folder. The user
    // is an empty string if USER is not set.
    const ImportStart start{name, QStringLiteral("recorder-cli"), qEnvironmentVariable("USER"),
                            QFileInfo(path).absoluteFilePath()};
    auto imported = archive.importTextExport(start, bytes);
    if (auto* problem = std::get_if<ArchiveProblem>(&imported))
        return ArchiveOptions::Fail(*problem);
    const ImportReport& report = std::get<ImportReport>(imported);
    // Faults are printed before the result is judged, so a file of nothing but damaged lines has
    // each one explained ahead of the refusal.
    for (const ImportLineFault& fault : report.faults)
        Console::Err(ArchiveTexts::tr("recorder-cli：“%1”%2，跳过\n").arg(source, Describe(fault)));
    // Records already in the archive count as a success: importing the same file twice gives 0
    // added the second time but is not refused.
    if (report.added == 0 && report.alreadyThere == 0)
        return Refuse(ArchiveTexts::tr("“%1”里没有可以导入的记录，档案未改动。").arg(source),
                      ExitCode::Failure);
    // All values go into one arg() call, so a file name holding "%2" is left as it is.
    QString summary =
        ArchiveTexts::tr("“%1”：新存入 %2 条，已在档案中 %3 条，跳过 %4 行")
            .arg(source, QString::number(report.added), QString::number(report.alreadyThere),
                 QString::number(report.faults.size()));
    if (report.series > 0)
        summary += (report.newSeries ? ArchiveTexts::tr("；记录仪“%1”的第 %2 轮（新的一轮）")
                                     : ArchiveTexts::tr("；记录仪“%1”的第 %2 轮"))
                       .arg(name, QString::number(report.series));
    Console::Err(summary + QLatin1Char('\n'));
    // SkippedLines does not mean that nothing was stored: the good lines are in the archive, and
    // the code tells a script that others were left out.
    return ToInt(report.faults.empty() ? ExitCode::Success : ExitCode::SkippedLines);
}

}  // namespace

// Run walks through these options too. Any option added here, other than the recorder and the
// shared folder option, is refused for list and import until Run is told otherwise.
CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("archive");
    spec.operand = QStringLiteral("list|export|import [FILE.txt]");
    // The action and the file. Which action takes a file is checked in Run, which reads it from
    // operand 1, counted from 0.
    spec.operandCount = 2;
    spec.fileOperand = 1;
    spec.summary = ArchiveTexts::tr(
        "记录档案：每次下载的记录都只存一次，按记录仪、轮（清条数之后是新的一轮）和条号。\n"
        "list：列出档案中的记录仪（或 --recorder 那一台）和它们的每一轮：站号、记录间隔、\n"
        "记录数、条号、最早和最晚的日期，一行一轮，以制表符分隔，写到标准输出。\n"
        "export：把一台记录仪在一个时段的记录写成文本文件（--txt，与“导出数据为记事本TXT”\n"
        "相同）、工作簿（--xls，与“导出数据为EXCEL表格”相同）或 CSV（--csv，与“记录曲线”的\n"
        "“保存数据”相同），一次可以写几种；记录按日期排列，条号是它在时段中的次序，与记录页\n"
        "为框中的记录写的一样。\n"
        "import FILE.txt：把以前的文本导出文件存进档案，每条记录只存一次（已有的不再存）；\n"
        "损坏的行逐行说明并跳过，其余照常导入。");
    // Optional for the command as a whole, since list and import can do without it; Run demands it
    // for export.
    spec.options = {
        ArchiveOptions::Recorder(OptionSpec::Use::Optional),
    };
    spec.options << ArchiveOptions::Period();
    spec.options << OptionSpec{kTxt, QStringLiteral("FILE"),
                               ArchiveTexts::tr("export：文本文件，整体写入"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kXls, QStringLiteral("FILE"),
                               ArchiveTexts::tr("export：Excel 97-2003 工作簿，整体写入"),
                               OptionSpec::Use::Optional, true}
                 << OptionSpec{kCsv, QStringLiteral("FILE"),
                               ArchiveTexts::tr("export：CSV 文件（UTF-8），整体写入"),
                               OptionSpec::Use::Optional, true}
                 << SharedOptions::Link().last();
    spec.notes =
        ArchiveTexts::tr(
            "export 需要 --recorder 和 --txt、--xls、--csv 中至少一个；import 没有 "
            "--recorder 时\n存进档案中唯一的那台记录仪。\n") +
        ArchiveOptions::PeriodNotes() +
        ArchiveTexts::tr(
            "档案在程序目录的 archive.json 指定的地方（SQLite 文件或 PostgreSQL 数据库），\n"
            "没有这个文件时为 archive.sqlite：在构建目录中运行时在程序目录里，安装后在\n"
            "$XDG_DATA_HOME/recorder-companion（通常是 ~/.local/share/recorder-companion）。\n"
            "例：recorder-cli archive export --recorder kiln --month 2026-03 --xls "
            "/srv/recorder/2026-03.xls\n");
    // ArchiveFailed comes from ArchiveOptions::Fail, the other codes from the checks and results
    // of the single actions.
    spec.exitCodes = {
        UsualExit(ExitCode::Success),
        {ExitCode::Failure,
         ArchiveTexts::tr(
             "没有这台记录仪、时段内没有记录、文件读不出或没有可导入的记录，或输出文件无法写出")},
        UsualExit(ExitCode::BadUsage),
        {ExitCode::SkippedLines, ArchiveTexts::tr("import：有损坏的行被跳过（其余的已导入）")},
        UsualExit(ExitCode::ArchiveFailed)};
    return spec;
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    // Without operands value(0) gives an empty string, which matches no action and gets a message
    // of its own below.
    const QString action = options.operands.value(0);
    const bool list = action == QLatin1String("list");
    const bool exporting = action == QLatin1String("export");
    const bool importing = action == QLatin1String("import");
    if (!list && !exporting && !importing)
        return Refuse(
            action.isEmpty()
                ? ArchiveTexts::tr("archive 需要 list、export 或 import。")
                : ArchiveTexts::tr("archive 没有“%1”：可用 list、export、import。").arg(action),
            ExitCode::BadUsage);
    // True when the two disagree: import without a file, or list and export with one.
    if (importing != (options.operands.size() == 2))
        return Refuse(importing ? ArchiveTexts::tr("archive import 需要一个文本导出文件 FILE.txt。")
                                : ArchiveTexts::tr("archive %1 不带文件名。").arg(action),
                      ExitCode::BadUsage);
    QStringList outputs;
    QStringList refused;
    for (const OptionSpec& option : Spec().options) {
        // The shared folder option goes with every action, so it is neither refused nor checked
        // here.
        if (!options.has(option.name) || option.name == SharedOptions::FolderOption()) continue;
        const bool forExport = option.name != QLatin1String("recorder");
        // Misplaced options are collected, so that one message names them all; an empty value is
        // refused at once.
        if ((list || importing) && forExport) refused << QStringLiteral("--") + option.name;
        if (options.value(option.name).isEmpty())
            return Refuse(ArchiveTexts::tr("--%1 的值是空的。").arg(option.name),
                          ExitCode::BadUsage);
    }
    if (!refused.isEmpty())
        return Refuse(ArchiveTexts::tr("archive %1 不用 %2。")
                          .arg(action, refused.join(ArchiveTexts::tr("、"))),
                      ExitCode::BadUsage);
    ArchiveOptions::ArchivePeriod period;
    if (exporting) {
        if (!options.has(QStringLiteral("recorder")))
            return Refuse(ArchiveTexts::tr("archive export 需要 --recorder NAME。"),
                          ExitCode::BadUsage);
        for (const QString& option : {kTxt, kXls, kCsv})
            if (options.has(option)) outputs << options.value(option);
        if (outputs.isEmpty())
            return Refuse(ArchiveTexts::tr("archive export 需要 --txt、--xls 或 --csv。"),
                          ExitCode::BadUsage);
        // Today is needed for the words today and yesterday, and comes from this computer's clock,
        // not the recorder's.
        auto given = ArchiveOptions::PeriodOf(options, QDate::currentDate());
        if (const QString* why = std::get_if<QString>(&given))
            return Refuse(*why, ExitCode::BadUsage);
        period = std::get<ArchiveOptions::ArchivePeriod>(given);
        // Checked ahead of the general test of the paths: an export written over the database or
        // its settings would cost the user the archive.
        for (const QString& output : outputs)
            if (const std::optional<QString> why =
                    ArchiveOptions::OutputIsArchive(programFolder, output))
                return Refuse(*why, ExitCode::Failure);
        if (const std::optional<QString> why = OutputsRefused(outputs))
            return Refuse(*why, ExitCode::Failure);
    }
    QByteArray imported;
    if (importing) {
        // Opening may create the archive, so a mistyped file name has to fail before that and
        // leave no empty archive behind.
        auto read = ReadImportFile(options.operands[1]);
        if (const int* failed = std::get_if<int>(&read)) return *failed;
        imported = std::get<QByteArray>(read);
    }
    // An import into the archive's one recorder needs an archive that holds it already.
    auto opened =
        ArchiveOptions::Open(programFolder, importing && options.has(QStringLiteral("recorder")));
    if (const int* failed = std::get_if<int>(&opened)) return *failed;
    // opened keeps ownership and must outlive the action; archive is only a reference into it.
    Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
    if (list) return List(archive, options.value(QStringLiteral("recorder")));
    if (exporting) return Export(archive, options, period);
    return Import(archive, options, options.operands[1], imported);
}

}  // namespace ArchiveCommand
