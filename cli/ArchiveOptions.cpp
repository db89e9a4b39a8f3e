/*
 * Turns the archive options into what a command works with: a period as date keys, an open
 * Archive, and a recorder looked up in it. PeriodOf and OutputIsArchive return their refusal as
 * text for the caller to print, while Open, Find and OnlyRecorder print it themselves and return
 * an exit code. Find and OnlyRecorder work on the Archive that Open returned. Dates are minutes of
 * the recorder's own clock throughout, kept as UTC so that no time zone shifts them.
 */
#include "ArchiveOptions.h"

#include "ArchiveSettings.h"
#include "ArchiveTexts.h"
#include "Console.h"
#include "ExitCode.h"
#include "OutputFiles.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

namespace ArchiveOptions {

namespace {

const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kDay = QStringLiteral("day");
const QString kWeek = QStringLiteral("week");
const QString kMonth = QStringLiteral("month");

// A minute of the recorder's clock, which has no zone.
QDateTime Minute(const QDate& day, const QTime& time) {
    // UTC has no daylight saving, so every minute of a day exists exactly once. In local time,
    // 02:30 could be missing on the day the clocks go forward.
    return QDateTime(day, time, QTimeZone::utc());
}

// Takes today, yesterday or YYYY-MM-DD, with outer spaces and letter case ignored. Anything else
// gives nothing, and the caller words the message.
std::optional<QDate> DayOf(const QString& text, const QDate& today) {
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("today")) return today;
    if (word == QLatin1String("yesterday")) return today.addDays(-1);
    // Both anchors and the fixed digit counts matter: "2026-3-1" is no date here, nor is a date
    // with a time after it, which MinuteOf reads itself.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(word);
    if (!match.hasMatch()) return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    // The shape alone lets "2026-02-30" through; the calendar check stops it.
    if (!day.isValid()) return std::nullopt;
    return day;
}

// The recorder counts its years within the century.
bool InRecorderYears(const QDate& day) {
    // A date key is built from a two-digit year, as the 0x99 for 2099 in PeriodOf shows. 1999 has
    // the same two digits, so years outside this range must be refused before a key is made.
    return day.year() >= 2000 && day.year() <= 2099;
}

// Keeps each end twice: as a date to show and as the key the archive is searched by.
ArchivePeriod Between(const QDateTime& from, const QDateTime& to) {
    return {from, to, ArchiveRow::DateKeyOf(from), ArchiveRow::DateKeyOf(to)};
}

}  // namespace

// The caller decides whether its command demands the name.
OptionSpec Recorder(OptionSpec::Use use) {
    return {QStringLiteral("recorder"), QStringLiteral("NAME"),
            ArchiveTexts::tr("记录仪在档案中的名字（archive list 列出档案中的名字）"), use};
}

// Declared independently of each other; PeriodOf decides which of them may be given together.
QList<OptionSpec> Period() {
    return {
        {kFrom, QStringLiteral("TIME"),
         ArchiveTexts::tr("时段的开始：YYYY-MM-DD 或 \"YYYY-MM-DD HH:MM\"")},
        {kTo, QStringLiteral("TIME"),
         ArchiveTexts::tr("时段的结束（含）：YYYY-MM-DD（到当天 23:59）或 \"YYYY-MM-DD HH:MM\"")},
        {kDay, QStringLiteral("DATE"), ArchiveTexts::tr("时段为这一天")},
        {kWeek, QStringLiteral("DATE"),
         ArchiveTexts::tr("时段为这一天所在的一周（星期一到星期日）")},
        {kMonth, QStringLiteral("YYYY-MM"), ArchiveTexts::tr("时段为这个月")},
    };
}

QString PeriodNotes() {
    return ArchiveTexts::tr(
        "时段按记录仪自己的时钟：--from 和 --to 可以只给一个（另一端为最早或最晚的记录），\n"
        "都不给为全部记录；或者用 --day、--week、--month 中的一个。DATE 也可以是 today 或\n"
        "yesterday。例：--from 2026-03-01 --to \"2026-03-07 12:00\"、--week yesterday、"
        "--month 2026-03\n");
}

// A day without a time becomes 00:00, or 23:59 with endOfDay, so that "--to 2026-03-07" takes in
// the whole day. A written time is used as it stands, and endOfDay then plays no part.
std::optional<QDateTime> MinuteOf(const QString& text, const QDate& today, bool endOfDay) {
    if (const std::optional<QDate> day = DayOf(text, today))
        return Minute(*day, endOfDay ? QTime(23, 59) : QTime(0, 0));
    // The date has to be in digits here, so "today 12:00" is not accepted. One space or a T may
    // stand before the time.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T](\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const std::optional<QDate> day = DayOf(match.captured(1), today);
    const QTime time(match.captured(2).toInt(), match.captured(3).toInt());
    // "24:00" has the right shape but is no valid time; the last minute of a day is 23:59.
    if (!day || !time.isValid()) return std::nullopt;
    return Minute(*day, time);
}

// Gives the period, or the reason for the user why the options do not make one.
std::variant<ArchivePeriod, QString> PeriodOf(const ParsedOptions& options, const QDate& today) {
    QStringList given;
    bool shorthand = false;
    for (const QString& name : {kDay, kWeek, kMonth, kFrom, kTo}) {
        if (!options.has(name)) continue;
        given << QStringLiteral("--") + name;
        shorthand = shorthand || (name != kFrom && name != kTo);
    }
    // --day, --week and --month each stand alone: --day with --to is refused, while --from with
    // --to passes because neither is a shorthand.
    if (shorthand && given.size() > 1)
        return ArchiveTexts::tr(
                   "%1 不能同时给出：时段用 --from/--to，或 --day、--week、--month 中的一个。")
            .arg(given.join(ArchiveTexts::tr("、")));
    const auto badDate = [](const QString& option, const QString& value) {
        return ArchiveTexts::tr("--%1 的“%2”不是日期（YYYY-MM-DD）或时间（\"YYYY-MM-DD HH:MM\"）。")
            .arg(option, value);
    };
    const auto outOfYears = [](const QString& option, const QString& value) {
        return ArchiveTexts::tr("--%1 的“%2”不在 2000 到 2099 年之间：记录仪的日期只在这些年里。")
            .arg(option, value);
    };
    if (options.has(kDay) || options.has(kWeek)) {
        // At most one of the two is present, as the check above has refused both together.
        const QString option = options.has(kDay) ? kDay : kWeek;
        const QString value = options.value(option);
        std::optional<QDate> day = DayOf(value, today);
        if (!day)
            return ArchiveTexts::tr("--%1 的“%2”不是日期（YYYY-MM-DD、today 或 yesterday）。")
                .arg(option, value);
        QDate last = *day;
        if (option == kWeek) {
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday. Wednesday 2026-03-04 moves by 1
            // - 3 = -2 days to Monday 2026-03-02, and the week ends on Sunday 2026-03-08.
            day = day->addDays(1 - day->dayOfWeek());
            last = day->addDays(6);
        }
        // Both ends are checked because a week can cross the limit: the one holding 2000-01-01
        // begins on 1999-12-27 and is refused.
        if (!InRecorderYears(*day) || !InRecorderYears(last)) return outOfYears(option, value);
        return Between(Minute(*day, QTime(0, 0)), Minute(last, QTime(23, 59)));
    }
    if (options.has(kMonth)) {
        const QString value = options.value(kMonth).trimmed();
        static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const QRegularExpressionMatch match = shape.match(value);
        // A text of the wrong shape leaves a null date, so "2026-3" and the impossible "2026-13"
        // are both caught by the one validity check.
        const QDate first = match.hasMatch()
                                ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1)
                                : QDate();
        if (!first.isValid())
            return ArchiveTexts::tr("--month 的“%1”不是月份（YYYY-MM）。").arg(value);
        if (!InRecorderYears(first)) return outOfYears(kMonth, value);
        // The day before the next month's first is the last of this one, whatever its length:
        // 2026-02-01 leads to 2026-03-01 and back to 2026-02-28.
        return Between(Minute(first, QTime(0, 0)),
                       Minute(first.addMonths(1).addDays(-1), QTime(23, 59)));
    }
    ArchivePeriod period;
    // These keys are the open ends: an end that is not given keeps its key here and leaves its
    // date unset. With neither option the period covers all records up to 2099-12-31 23:59,
    // written below as the recorder's date bytes.
    period.fromKey = 0;
    period.toKey = ArchiveRow::DateKey({0x99, 0x12, 0x31, 0x23, 0x59});
    for (const QString& option : {kFrom, kTo}) {
        if (!options.has(option)) continue;
        const QString value = options.value(option);
        // Only --to asks for the end of the day, which makes a bare date inclusive at both ends.
        const std::optional<QDateTime> minute = MinuteOf(value, today, option == kTo);
        if (!minute) return badDate(option, value);
        if (!InRecorderYears(minute->date())) return outOfYears(option, value);
        (option == kFrom ? period.from : period.to) = minute;
        (option == kFrom ? period.fromKey : period.toKey) = ArchiveRow::DateKeyOf(*minute);
    }
    // Can only go wrong when both ends are given. Equal ends are allowed and make a period of one
    // minute.
    if (period.from && period.to && *period.from > *period.to)
        return ArchiveTexts::tr("--from %1 在 --to %2 之后。")
            .arg(period.from->toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 period.to->toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return period;
}

// Every ArchiveProblem met by the command ends here, so each gives the same exit code whatever its
// cause.
int Fail(const ArchiveProblem& problem) {
    Console::Err(ArchiveTexts::tr("recorder-cli：%1\n").arg(Describe(problem)));
    // A settings file or password file the user must mend is as much the archive's as a
    // server that is away: the job cannot reach its records.
    return ToInt(ExitCode::ArchiveFailed);
}

// The caller owns the archive it gets. With mayMake false, a missing SQLite file is reported and
// not created.
std::variant<std::unique_ptr<Archive>, int> Open(const QString& programFolder, bool mayMake) {
    // The folder as CliProgram chose it; whether it is the user's own decides where the
    // archive lives.
    const ProgramFolder folder{programFolder, QString(), false};
    auto settings =
        ArchiveSettingsFile::Read(programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return Fail(*problem);
    const ArchiveSettings& chosen = std::get<ArchiveSettings>(settings);
    // Only SQLite has a file whose absence can be seen beforehand; for PostgreSQL, Archive::Open
    // has to find out.
    if (!mayMake && chosen.engine == ArchiveSettings::Engine::SQLite &&
        !QFileInfo::exists(chosen.sqliteFile)) {
        Console::Err(
            ArchiveTexts::tr("recorder-cli：记录档案 %1 还不存在：还没有下载或导入过记录。\n")
                .arg(QDir::toNativeSeparators(chosen.sqliteFile)));
        return ToInt(ExitCode::Failure);
    }
    auto opened = Archive::Open(chosen, QStringLiteral("recorder-cli"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return Fail(*problem);
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

// Gives the refusal if output is one of the archive's own files, and nothing if it is not.
std::optional<QString> OutputIsArchive(const QString& programFolder, const QString& output) {
    const QString settingsFile =
        QDir(programFolder).filePath(QLatin1String(ArchiveSettingsFile::kName));
    QStringList files{settingsFile};
    const ProgramFolder folder{programFolder, QString(), false};
    const auto settings =
        ArchiveSettingsFile::Read(programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    // Settings that cannot be read are not reported here; the settings file itself is still
    // protected, and Open reads them again and reports the problem.
    if (const auto* chosen = std::get_if<ArchiveSettings>(&settings)) {
        if (chosen->engine == ArchiveSettings::Engine::SQLite) {
            // SQLite keeps its log and journal beside the database under these endings. Committed
            // records may still stand only in the -wal file, so overwriting that could lose them.
            for (const char* end : {"", "-wal", "-shm", "-journal"})
                files << chosen->sqliteFile + QLatin1String(end);
        } else if (!chosen->postgres.passwordFile.isEmpty()) {
            // The PostgreSQL data is out of an export's reach, but a local password file is not.
            files << chosen->postgres.passwordFile;
        }
    }
    for (const QString& file : files)
        if (OutputFiles::SameFile(output, file))
            return ArchiveTexts::tr("“%1”是记录档案自己的文件，不能写成输出的文件。")
                .arg(QDir::toNativeSeparators(output));
    return std::nullopt;
}

namespace {

// The names in the order the archive lists them, or the exit code once the problem is printed.
std::variant<QStringList, int> Names(Archive& archive) {
    auto listed = archive.list();
    if (auto* problem = std::get_if<ArchiveProblem>(&listed)) return Fail(*problem);
    QStringList names;
    for (const RecorderListing& recorder : std::get<std::vector<RecorderListing>>(listed))
        names << recorder.name;
    return names;
}

// A whole sentence in either case, so that Find and OnlyRecorder can put it after their own
// message.
QString NamesText(const QStringList& names) {
    return names.isEmpty()
               ? ArchiveTexts::tr("档案中还没有记录仪。")
               : ArchiveTexts::tr("档案中的记录仪：%1").arg(names.join(ArchiveTexts::tr("、")));
}

}  // namespace

// Returns the recorder's facts; for an unknown name it prints those the archive holds, so that a
// typing error is easy to see.
std::variant<RecorderFacts, int> Find(Archive& archive, const QString& name) {
    auto facts = archive.recorder(name);
    if (auto* problem = std::get_if<ArchiveProblem>(&facts)) return Fail(*problem);
    if (const auto& found = std::get<std::optional<RecorderFacts>>(facts)) return *found;
    auto names = Names(archive);
    if (const int* failed = std::get_if<int>(&names)) return *failed;
    Console::Err(ArchiveTexts::tr("recorder-cli：记录档案 %1 中没有名为“%2”的记录仪。%3\n")
                     .arg(archive.where(), name, NamesText(std::get<QStringList>(names))));
    return ToInt(ExitCode::Failure);
}

// Picks a recorder only when there is no choice to make. None or several give BadUsage, as the
// user has to add --recorder.
std::variant<QString, int> OnlyRecorder(Archive& archive) {
    auto names = Names(archive);
    if (const int* failed = std::get_if<int>(&names)) return *failed;
    const QStringList& all = std::get<QStringList>(names);
    if (all.size() == 1) return all.first();
    Console::Err(ArchiveTexts::tr("recorder-cli：请用 --recorder NAME 指明是哪台记录仪。%1\n")
                     .arg(NamesText(all)));
    return ToInt(ExitCode::BadUsage);
}

}  // namespace ArchiveOptions
