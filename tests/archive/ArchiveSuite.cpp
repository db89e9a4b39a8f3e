// The archive's behaviour, the same on an SQLite file and on a PostgreSQL server: the unit
// tests run it on SQLite, the e2e tests on a server they start.
#include "ArchiveSuite.h"

#include "ArchiveConnection.h"
#include "ArchiveFixtures.h"

#include <QSqlQuery>
#include <QVariant>

using namespace ArchiveFixtures;
using Kind = ArchiveProblem::Kind;

// Gives each test a fresh place with its archive open. Both the skip and a failed ASSERT keep the
// test body from running, so tests may use archive without checking it.
void ArchiveOn::SetUp() {
    place = std::make_unique<ArchivePlace>(GetParam());
    if (!place->ready()) GTEST_SKIP() << place->whyNot().toStdString();
    archive = place->open();
    ASSERT_TRUE(archive);
}

// Begins a download into the given series with fixed details. On a problem it records a failure
// and returns an empty download, so the test goes on to its own checks instead of ending in an
// exception.
ArchiveDownload ArchiveOn::begin(const QString& recorder, int series, std::optional<int> station) {
    DownloadStart start;
    start.recorder = recorder;
    start.station = station;
    // The same interval that the tests below give in RecorderTells, so identify() finds no
    // difference there.
    start.interval = 60;
    start.series = series;
    start.program = QStringLiteral("recorder-cli");
    start.user = QStringLiteral("tester");
    start.source = QStringLiteral("/dev/ttyUSB0");
    auto began = archive->beginDownload(start);
    if (auto* problem = std::get_if<ArchiveProblem>(&began)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return {};
    }
    return std::get<ArchiveDownload>(began);
}

qint64 ArchiveOn::number(const QString& statement) {
    return number(*archive, statement);
}

// Runs a counting statement on any open archive and gives its first value, or -1 without a row.
// run() returns a problem that tests true on failure, hence EXPECT_FALSE.
qint64 ArchiveOn::number(Archive& on, const QString& statement) {
    QSqlQuery query = on.connection().prepare(statement.toLatin1().constData());
    EXPECT_FALSE(on.connection().run(query)) << statement.toStdString();
    return query.next() ? query.value(0).toLongLong() : -1;
}

// Reads by date over the widest range, so records of several series come back as one list in date
// order. A record whose date is no date is not among them; tests that need one use tail().
std::vector<Record> ArchiveOn::stored(const QString& recorder) {
    auto records = archive->records(recorder, 0, std::numeric_limits<qint64>::max());
    if (auto* problem = std::get_if<ArchiveProblem>(&records)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return {};
    }
    std::vector<Record> plain;
    for (const ArchivedRecord& archived : std::get<std::vector<ArchivedRecord>>(records))
        plain.push_back(archived.record);
    return plain;
}

TEST_P(ArchiveOn, ReturnsEachRecordExactlyAsStoredAndEachOnce) {
    ArchiveDownload first = begin(QStringLiteral("kiln"));
    // Raw values at the edges of the sign rule and of 16 bits.
    std::vector<Record> records = MadeRange(1, 5);
    records[1].values[0] = 0x0000;
    records[1].values[1] = 0x30FF;
    records[1].values[2] = 0x3100;
    records[1].values[3] = 0xFFFF;
    StoreReport report = archive->store(first, records);
    EXPECT_FALSE(report.problem) << Describe(report.problem).toStdString();
    EXPECT_EQ(report.added, 5);

    // A second download of the same memory adds only what is new.
    ArchiveDownload second = begin(QStringLiteral("kiln"));
    // The caller gave no last number: beginDownload() found it in the archive.
    EXPECT_EQ(second.last, 5);
    // Starts from the edited records, not from a fresh MadeRange(1, 5). The first five have to
    // equal the archived ones, or the store would stop with RecordDiffers.
    std::vector<Record> again = records;
    for (const Record& record : MadeRange(6, 8))
        again.push_back(record);
    report = archive->store(second, again);
    EXPECT_EQ(report.added, 3);
    EXPECT_EQ(report.alreadyThere, 5);
    // Compares whole records, so the edge values set above must have come through storage
    // unchanged.
    EXPECT_EQ(stored(QStringLiteral("kiln")), again);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM records")), 8);
    // Each download counts what it added.
    EXPECT_EQ(number(QStringLiteral("SELECT records FROM downloads WHERE id = %1").arg(first.id)),
              5);
    EXPECT_EQ(number(QStringLiteral("SELECT records FROM downloads WHERE id = %1").arg(second.id)),
              3);
}

TEST_P(ArchiveOn, KeepsARecordWhoseDateIsNoDateAsItCame) {
    ArchiveDownload download = begin(QStringLiteral("kiln"));
    Record odd = Made(1);
    odd.date = {0x26, 0x1A, 0x05, 0x09, 0x30};  // month 1A: no month
    ASSERT_EQ(archive->store(download, odd).added, 1);
    // The tail goes by number and not by date, so it finds the record that no period contains.
    auto tail = std::get<SeriesTail>(archive->tail(QStringLiteral("kiln")));
    ASSERT_TRUE(tail.lastRecord);
    // The date bytes must be the same, 1A included: a later download compares them with what the
    // recorder sends.
    EXPECT_EQ(*tail.lastRecord, odd);
    // It belongs to no period.
    EXPECT_TRUE(stored(QStringLiteral("kiln")).empty());
}

TEST_P(ArchiveOn, StopsStoringAtARecordThatWouldLeaveOneMissing) {
    ArchiveDownload download = begin(QStringLiteral("kiln"));
    // Record 3 failed to come; 4 must not be archived, or a later download would read on
    // from 4 and never fetch 3. The records before it are kept.
    std::vector<Record> read = MadeRange(1, 2);
    read.push_back(Made(4));
    StoreReport report = archive->store(download, read);
    // The call is not undone as a whole: 1 and 2 stay although the same batch failed at 4.
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.problem.kind, Kind::RecordMissing);
    // found is the number that came, known the one that should have come: 2 stored, so 3 is next.
    EXPECT_EQ(report.problem.found, 4);
    EXPECT_EQ(report.problem.known, 3);
    // Record 3 is the very one that was expected, but a download that has failed once takes
    // nothing more. It takes a new download to go on.
    EXPECT_EQ(archive->store(download, Made(3)).problem.kind, Kind::RecordMissing);
    EXPECT_EQ(stored(QStringLiteral("kiln")), MadeRange(1, 2));
    // The tail still ends at 2, so the next download asks for 3 first.
    EXPECT_EQ(std::get<SeriesTail>(archive->tail(QStringLiteral("kiln"))).last, 2);
}

TEST_P(ArchiveOn, StopsStoringAtARecordThatDiffersFromTheArchivedOne) {
    ArchiveDownload first = begin(QStringLiteral("kiln"));
    ASSERT_EQ(archive->store(first, MadeRange(1, 3)).added, 3);
    ArchiveDownload second = begin(QStringLiteral("kiln"));
    std::vector<Record> other = MadeRange(1, 4);
    // Flips the lowest bit of one value in record 2, the smallest difference there can be.
    other[1].values[5] ^= 1;
    const StoreReport report = archive->store(second, other);
    EXPECT_EQ(report.problem.kind, Kind::RecordDiffers);
    EXPECT_EQ(report.problem.found, 2);
    // Record 1 was compared and found equal before the stop at record 2.
    EXPECT_EQ(report.alreadyThere, 1);
    // Record 4 would have been new, but it comes after the difference and is not stored.
    EXPECT_EQ(stored(QStringLiteral("kiln")), MadeRange(1, 3));
}

TEST_P(ArchiveOn, AClearStartsTheNextSeriesWithItsOwnFingerprint) {
    // Later than the ten records below, which run from 08:00 to 08:09 on 1 March.
    const QDateTime later(QDate(2026, 3, 4), QTime(6, 0));
    ArchiveDownload first = begin(QStringLiteral("kiln"), 1, 2);
    ASSERT_EQ(archive->store(first, MadeRange(1, 10)).added, 10);

    // After the clear the recorder holds a first record dated after everything archived.
    RecorderTells told{2, 60, Made(1, later, 1)};
    auto check = std::get<IdentityCheck>(archive->identify(QStringLiteral("kiln"), told));
    // The first record differs from the archived one, and its date lies after the last archived
    // one. Together that reads as a clear and not as another recorder.
    EXPECT_EQ(check.kind, IdentityCheck::Kind::Cleared);
    const SeriesTail tail = std::get<SeriesTail>(archive->tail(QStringLiteral("kiln")));
    // The recorder now holds 4 records while the tail says 10 are archived. A memory that was
    // merely read further could not hold fewer, so the plan is the next series.
    const NewRecordsPlan plan = PlanNewRecords(tail, 4, 2849);
    ASSERT_EQ(plan.kind, NewRecordsPlan::Kind::NextSeries);
    ArchiveDownload second = begin(QStringLiteral("kiln"), plan.series, 2);
    // Numbering begins again at 1 in the new series, so its records 1 to 4 do not meet those of
    // series 1.
    EXPECT_EQ(second.last, 0);
    ASSERT_EQ(archive->store(second, MadeRange(1, 4, later, 1)).added, 4);

    const SeriesTail now = std::get<SeriesTail>(archive->tail(QStringLiteral("kiln")));
    EXPECT_EQ(now.series, 2);
    EXPECT_EQ(now.last, 4);
    told.first = Made(1, later, 1);
    // The same question as before the second download now gives Matches, because the first record
    // of series 2 is what it is held against.
    check = std::get<IdentityCheck>(archive->identify(QStringLiteral("kiln"), told));
    EXPECT_EQ(check.kind, IdentityCheck::Kind::Matches);
    // The match rests on a comparison of first records, not on there being nothing to compare.
    EXPECT_TRUE(check.compared);
    // Both series, in date order.
    std::vector<Record> all = MadeRange(1, 10);
    for (const Record& record : MadeRange(1, 4, later, 1))
        all.push_back(record);
    // Series 2 is dated after series 1, so appending its records already gives the date order.
    EXPECT_EQ(stored(QStringLiteral("kiln")), all);
}

TEST_P(ArchiveOn, TellsAnotherRecorderUnderTheSameNameFromAClear) {
    ArchiveDownload first = begin(QStringLiteral("kiln"), 1, 2);
    ASSERT_EQ(archive->store(first, MadeRange(1, 10)).added, 10);
    // Its first record is older than what the archive holds: no clear explains it.
    const RecorderTells other{2, 60, Made(1, QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 9)};
    // 1 February lies before the first archived record of 1 March. A cleared recorder would begin
    // later than what it had recorded, so this has to be a different one.
    EXPECT_EQ(std::get<IdentityCheck>(archive->identify(QStringLiteral("kiln"), other)).kind,
              IdentityCheck::Kind::Differs);
    // The same recorder under a name the archive does not hold is simply new.
    EXPECT_EQ(std::get<IdentityCheck>(archive->identify(QStringLiteral("press"), other)).kind,
              IdentityCheck::Kind::NewRecorder);
    // The station it answers at changed: the same recorder on another line.
    const RecorderTells moved{7, 60, Made(1)};
    const auto check = std::get<IdentityCheck>(archive->identify(QStringLiteral("kiln"), moved));
    EXPECT_EQ(check.kind, IdentityCheck::Kind::Matches);
    // The change is still reported, with the old station, so that a caller can tell the user.
    EXPECT_TRUE(check.stationChanged);
    EXPECT_EQ(check.archivedStation, 2);
}

TEST_P(ArchiveOn, GivesAPeriodsRecordsInDateOrderForOneRecorder) {
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
    ArchiveDownload kiln = begin(QStringLiteral("kiln"));
    ASSERT_EQ(archive->store(kiln, MadeRange(1, 120, start)).added, 120);
    ArchiveDownload press = begin(QStringLiteral("press"));
    // The same minutes with other values: a query that forgot the recorder would return 62 records
    // instead of 31.
    ASSERT_EQ(archive->store(press, MadeRange(1, 120, start, 5)).added, 120);

    // 08:30 to 09:00, both minutes included: records 31 to 61.
    auto period =
        archive->records(QStringLiteral("kiln"), start.addSecs(30 * 60), start.addSecs(60 * 60));
    ASSERT_TRUE(std::holds_alternative<std::vector<ArchivedRecord>>(period));
    const auto& records = std::get<std::vector<ArchivedRecord>>(period);
    // Record 1 is at 08:00, so 08:30 is record 31 and 09:00 is record 61, which makes 61 - 31 + 1
    // = 31.
    ASSERT_EQ(records.size(), 31u);
    EXPECT_EQ(records.front().record, Made(31, start));
    EXPECT_EQ(records.back().record, Made(61, start));
    EXPECT_EQ(records.front().series, 1);
    // An unknown name is a problem and not an empty period, so a mistyped one is noticed.
    auto unknown = archive->records(QStringLiteral("silo"), start, start.addDays(1));
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(unknown));
    EXPECT_EQ(std::get<ArchiveProblem>(unknown).kind, Kind::UnknownRecorder);
}

TEST_P(ArchiveOn, ListsRecordersWithTheirSeriesPeriodsAndCounts) {
    const QDateTime later(QDate(2026, 3, 4), QTime(6, 0));
    ArchiveDownload first = begin(QStringLiteral("kiln"), 1, 2);
    archive->store(first, MadeRange(1, 10));
    // Series 2 is asked for directly here, without identify() or a plan before it.
    ArchiveDownload second = begin(QStringLiteral("kiln"), 2, 2);
    archive->store(second, MadeRange(1, 4, later, 1));
    // Beginning a download is enough to make the recorder known; nothing is stored for press.
    begin(QStringLiteral("press"), 1, 3);

    const auto listing = std::get<std::vector<RecorderListing>>(archive->list());
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0].name, QStringLiteral("kiln"));
    EXPECT_EQ(listing[0].station, 2);
    // The series of the latest download, not the one with the most records.
    EXPECT_EQ(listing[0].currentSeries, 2);
    ASSERT_EQ(listing[0].series.size(), 2u);
    const SeriesListing& one = listing[0].series[0];
    EXPECT_EQ(one.records, 10);
    EXPECT_EQ(one.firstNumber, 1);
    EXPECT_EQ(one.lastNumber, 10);
    // Listings carry dates as keys, so the expected dates are turned into keys for the comparison.
    EXPECT_EQ(one.firstDate, ArchiveRow::DateKey(Made(1).date));
    EXPECT_EQ(one.lastDate, ArchiveRow::DateKey(Made(10).date));
    EXPECT_EQ(listing[0].series[1].records, 4);
    // A recorder whose download read nothing yet: its series, empty.
    ASSERT_EQ(listing[1].series.size(), 1u);
    EXPECT_EQ(listing[1].series[0].records, 0);
}

TEST_P(ArchiveOn, ImportsATextExportOnceAndNamesItsDamagedLines) {
    QByteArray file = TextExport(MadeRange(1, 30));
    // Line 3 damaged by hand, line 7 cut short.
    QList<QByteArray> lines = file.split('\n');
    lines[2].replace("2026-03-01", "2026-03-xx");
    lines[6] = lines[6].left(60);
    file = lines.join('\n');
    const ImportStart start{QStringLiteral("kiln"), QStringLiteral("recorder-cli"),
                            QStringLiteral("tester"), QStringLiteral("old.txt")};
    auto first = archive->importTextExport(start, file);
    ASSERT_TRUE(std::holds_alternative<ImportReport>(first))
        << Describe(std::get<ArchiveProblem>(first)).toStdString();
    const ImportReport report = std::get<ImportReport>(first);
    // All lines read, damaged ones included: 28 added and 2 faults make 30.
    EXPECT_EQ(report.lines, 30);
    EXPECT_EQ(report.added, 28);
    EXPECT_TRUE(report.newSeries);
    ASSERT_EQ(report.faults.size(), 2u);
    EXPECT_EQ(report.faults[0].line, 3);
    EXPECT_EQ(report.faults[1].line, 7);
    std::vector<Record> expected = MadeRange(1, 30);
    // The later index goes first; erasing index 2 before it would move record 7 to index 5.
    expected.erase(expected.begin() + 6);
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(stored(QStringLiteral("kiln")), expected);

    // The same file again, and a later export of the same memory: only what is new.
    const qint64 downloads = number(QStringLiteral("SELECT count(*) FROM downloads"));
    const ImportReport repeat = std::get<ImportReport>(archive->importTextExport(start, file));
    EXPECT_EQ(repeat.added, 0);
    // The records are recognised as those of the existing series, so no second copy is made. The
    // two damaged lines count as neither added nor already there.
    EXPECT_EQ(repeat.alreadyThere, 28);
    // An import that adds nothing leaves no entry among the downloads either.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM downloads")), downloads);
    const ImportReport later =
        std::get<ImportReport>(archive->importTextExport(start, TextExport(MadeRange(1, 40))));
    // Ten new records, 31 to 40, and the two whose lines were damaged before: 40 - 28 = 12.
    // Records 3 and 7 fit in because a damaged line still keeps its number, so those after it were
    // stored under their own.
    EXPECT_EQ(later.added, 12);
    EXPECT_EQ(later.series, report.series);
    EXPECT_FALSE(later.newSeries);
    EXPECT_EQ(stored(QStringLiteral("kiln")).size(), 40u);
}

// A record the download lacked has no piece and no line, so the numbers after it count one
// short of the memory's: what a line missing shows, the import does not guess over.
TEST_P(ArchiveOn, ImportsNoRecordWhoseNumberInTheMemoryTheFileCannotTell) {
    // Index 4 is the line of record 5. Unlike a damaged line, a line taken out leaves no trace of
    // its number.
    QList<QByteArray> lines = TextExport(MadeRange(1, 12)).split('\n');
    lines.removeAt(4);  // record 5, never read
    const ImportStart start{QStringLiteral("kiln"), QStringLiteral("recorder-cli"),
                            QStringLiteral("tester"), QStringLiteral("gap.txt")};
    const ImportReport report =
        std::get<ImportReport>(archive->importTextExport(start, lines.join('\n')));
    // Records 1 to 4 stand before the gap, so their numbers are certain.
    EXPECT_EQ(report.added, 4);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_EQ(report.faults[0].what, ImportLineFault::What::NumbersUnknown);
    EXPECT_EQ(report.faults[0].line, 5);
    // Records 6 to 12 are left out, 7 in all. Stored by their place in the file, record 6 would
    // have become number 5.
    EXPECT_EQ(report.faults[0].records, 7);
    EXPECT_EQ(stored(QStringLiteral("kiln")), MadeRange(1, 4));
    // The whole export later fills in the rest, none of it against what was stored.
    const ImportReport whole =
        std::get<ImportReport>(archive->importTextExport(start, TextExport(MadeRange(1, 12))));
    // Records 5 to 12 are added beside the four already there. Had the first import numbered them
    // one too low, this one would meet records that differ.
    EXPECT_EQ(whole.added, 8);
    EXPECT_TRUE(whole.faults.empty());
    EXPECT_EQ(stored(QStringLiteral("kiln")), MadeRange(1, 12));
}

TEST_P(ArchiveOn, ImportsAnOlderSeriesWithoutMakingItTheCurrentOne) {
    // Twenty minutes of 10 January, well before the archived records of 1 March.
    const QDateTime older(QDate(2026, 1, 10), QTime(0, 0));
    ArchiveDownload download = begin(QStringLiteral("kiln"), 1, 2);
    archive->store(download, MadeRange(1, 10));
    const ImportStart start{QStringLiteral("kiln"), QStringLiteral("recorder-cli"),
                            QStringLiteral("tester"), QStringLiteral("january.txt")};
    const ImportReport report = std::get<ImportReport>(
        archive->importTextExport(start, TextExport(MadeRange(1, 20, older, 4))));
    EXPECT_TRUE(report.newSeries);
    // Series are numbered in the order they enter the archive, so the older records get the higher
    // number.
    EXPECT_EQ(report.series, 2);
    // A download goes on with the series the recorder holds now.
    const SeriesTail tail = std::get<SeriesTail>(archive->tail(QStringLiteral("kiln")));
    // The highest series number is therefore not always the current one. A download that took
    // series 2 here would read on from record 20 of an old memory.
    EXPECT_EQ(tail.series, 1);
    EXPECT_EQ(tail.last, 10);
    EXPECT_EQ(stored(QStringLiteral("kiln")).size(), 30u);
    // Reading goes by date across series, so January comes before March although its series number
    // is higher.
    EXPECT_EQ(stored(QStringLiteral("kiln")).front(), Made(1, older, 4));
}

TEST_P(ArchiveOn, AnImportStoppedMidwayWritesNothing) {
    const ImportStart start{QStringLiteral("kiln"), QStringLiteral("recorder-cli"),
                            QStringLiteral("tester"), QStringLiteral("old.txt")};
    int calls = 0;
    auto stopped =
        archive->importTextExport(start, TextExport(MadeRange(1, 600)), [&](int done, int total) {
            EXPECT_EQ(total, 600);
            // Goes on at the first call and as long as nothing is done, then stops at the first
            // later call with records written. The stop thus falls inside the transaction.
            return ++calls < 2 || done == 0;
        });
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(stopped));
    EXPECT_EQ(std::get<ArchiveProblem>(stopped).kind, Kind::Stopped);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM records")), 0);
    // The recorder was new, so its own row has to go as well as its records.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM recorders")), 0);
}

TEST_P(ArchiveOn, RefusesAnArchiveOfANewerSchemaAndLeavesItAsItIs) {
    ArchiveDownload download = begin(QStringLiteral("kiln"));
    archive->store(download, MadeRange(1, 3));
    // 7 stands for any version above the known one; the tables themselves are unchanged.
    ASSERT_FALSE(
        archive->connection().exec(QStringLiteral("UPDATE archive_schema SET version = 7")));
    // Closes the archive, so that the new version is met by an opening from the start.
    archive.reset();
    auto opened = Archive::Open(place->settings());
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(opened));
    const ArchiveProblem problem = std::get<ArchiveProblem>(opened);
    EXPECT_EQ(problem.kind, Kind::NewerSchema);
    EXPECT_EQ(problem.found, 7);
    // The version this program knows. It has to be raised here together with the schema's.
    EXPECT_EQ(problem.known, 1);
    EXPECT_TRUE(Describe(problem).contains(place->settings().where()));
}

TEST_P(ArchiveOn, RefusesADatabaseThatIsNotAnArchive) {
    // This test works on a second place; the archive that SetUp() opened is not needed.
    archive.reset();
    ArchivePlace other(GetParam());
    ASSERT_TRUE(other.ready());
    {
        // Someone else's tables in the database the settings name.
        auto made = ArchiveConnection::Open(other.settings());
        // A bare connection creates no archive tables, which lets the test fill the database with
        // something foreign first.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ArchiveConnection>>(made));
        auto& connection = *std::get<std::unique_ptr<ArchiveConnection>>(made);
        ASSERT_FALSE(connection.exec(QStringLiteral("CREATE TABLE customers (name TEXT)")));
    }
    auto opened = Archive::Open(other.settings());
    ASSERT_TRUE(std::holds_alternative<ArchiveProblem>(opened));
    EXPECT_EQ(std::get<ArchiveProblem>(opened).kind, Kind::ForeignDatabase);
    // Looks through a bare connection again, as Archive::Open would refuse.
    auto again = ArchiveConnection::Open(other.settings());
    auto& connection = *std::get<std::unique_ptr<ArchiveConnection>>(again);
    // Each engine keeps its list of tables elsewhere. For PostgreSQL the count is limited to the
    // current schema, which leaves out the system's own tables.
    QSqlQuery tables = connection.prepare(
        connection.postgres() ? "SELECT count(*) FROM information_schema.tables "
                                "WHERE table_schema = current_schema()"
                              : "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    ASSERT_FALSE(connection.run(tables));
    ASSERT_TRUE(tables.next());
    // customers is still the one table, so the refused opening added none of its own.
    EXPECT_EQ(tables.value(0).toInt(), 1);
}

TEST_P(ArchiveOn, TwoConnectionsShareOneArchive) {
    auto second = place->open();
    ASSERT_TRUE(second);
    ArchiveDownload one = begin(QStringLiteral("kiln"));
    archive->store(one, MadeRange(1, 5));
    // The other program sees what the first stored, and adds to it.
    EXPECT_EQ(std::get<SeriesTail>(second->tail(QStringLiteral("kiln"))).last, 5);
    DownloadStart start;
    start.recorder = QStringLiteral("kiln");
    // Names the series that the first connection is writing, so both add to the same one.
    start.series = 1;
    ArchiveDownload two = std::get<ArchiveDownload>(second->beginDownload(start));
    // Records 1 to 5 came through the other connection and count as already there; 6 and 7 are
    // new.
    EXPECT_EQ(second->store(two, MadeRange(1, 7)).added, 2);
    // Read back through the first connection, which must see what the second one added.
    EXPECT_EQ(stored(QStringLiteral("kiln")).size(), 7u);
}
