// The record page's downloads into the archive on a fake recorder and virtual time: what is
// read, what the box and the archive hold, and what the user is told or asked.
#include "ArchiveFixtures.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FullFileSystem.h"
#include "RecordArchivePage.h"

#include <QFile>

namespace {

const QString kDefaultName = QStringLiteral("COM4-21");

class RecordArchive : public ::testing::Test, public EngineOnAFakePort {
protected:
    void SetUp() override {
        port.forceOpen();
        use(4);
    }
    /// A recorder of that many records at station 21; the records' bytes tell their numbers,
    /// so a recorder of more records holds the same ones first.
    void use(int records) {
        recorder = std::make_unique<FakeRecorder>(records, 21);
        port.setResponder([this](const QByteArray& frame) { return (*recorder)(frame); });
    }

    std::unique_ptr<FakeRecorder> recorder;
    RecordArchivePage page{engine, status};
};

TEST_F(RecordArchive, ReadNewReadsOnlyWhatTheArchiveLacksIntoTheBox) {
    EXPECT_EQ(page.commands.FrameArchive()->txtRecorderName()->placeholderText(), kDefaultName);
    page.readNew();
    EXPECT_EQ(recorder->asked, Numbers(1, 4));
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 4));
    EXPECT_TRUE(page.status().contains(QStringLiteral("新增 4 条"))) << page.status().toStdString();
    EXPECT_TRUE(page.messages.shown.empty()) << page.said().toStdString();

    use(6);
    page.readNew();
    // Record 1 against the archive's, record 4 again, then only 5 and 6.
    EXPECT_EQ(recorder->asked, (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(page.inTheBox(), Numbers(5, 6));
    EXPECT_EQ(page.commands.Frame14()->txtRecord()->text(), QStringLiteral("6"));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 6));

    // Nothing new: said, and the box keeps what it holds.
    page.readNew();
    EXPECT_EQ(page.inTheBox(), Numbers(5, 6));
    ASSERT_EQ(page.messages.shown.size(), 1u);
    EXPECT_TRUE(page.said().contains(QStringLiteral("没有新记录"))) << page.said().toStdString();
    EXPECT_EQ(page.messages.shown.front().icon, Message::Icon::Information);
}

TEST_F(RecordArchive, AReadAllFillsTheArchiveAndARepeatAddsNothing) {
    page.readAll(4);
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 4));
    page.readAll(4);
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 4));
    EXPECT_TRUE(page.status().contains(QStringLiteral("另有 4 条档案中已有")))
        << page.status().toStdString();
    EXPECT_TRUE(page.messages.shown.empty()) << page.said().toStdString();
}

TEST_F(RecordArchive, TheNameTypedIsTheArchivesAndIsKeptForTheNextStart) {
    page.commands.FrameArchive()->txtRecorderName()->setText(QStringLiteral("烘箱 1"));
    page.readNew();
    EXPECT_EQ(page.archived(QStringLiteral("烘箱 1")), Numbers(1, 4));
    EXPECT_TRUE(page.archived(kDefaultName).empty());
    page.commands.FrameArchive()->txtRecorderName()->clear();
    page.makePanel();
    EXPECT_EQ(page.commands.FrameArchive()->txtRecorderName()->text(), QStringLiteral("烘箱 1"));
}

// The archive holds other records under the name, made after every record of this recorder:
// no clear explains it.
TEST_F(RecordArchive, AnotherRecorderUnderTheNameIsAddedOnlyWhenTheUserSaysSo) {
    {
        auto archive = page.archive();
        ASSERT_TRUE(archive);
        DownloadStart start;
        start.recorder = kDefaultName;
        start.station = 21;
        auto began = archive->beginDownload(start);
        ASSERT_TRUE(std::holds_alternative<ArchiveDownload>(began));
        ArchiveDownload download = std::get<ArchiveDownload>(began);
        EXPECT_FALSE(archive->store(download, ArchiveFixtures::MadeRange(
                                                  1, 3, QDateTime(QDate(2027, 1, 1), QTime(8, 0))))
                         .problem);
    }
    page.readNew();
    ASSERT_EQ(page.questions.asked.size(), 1u);
    EXPECT_TRUE(page.questions.asked.front().text.contains(QStringLiteral("可能是另一台记录仪")))
        << page.questions.asked.front().text.toStdString();
    EXPECT_EQ(recorder->asked, (std::vector<int>{1}));
    EXPECT_TRUE(page.inTheBox().empty());
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 3));
    EXPECT_TRUE(page.said().contains(QStringLiteral("记录没有存入档案"))) << page.said().toStdString();

    page.questions.answer = true;
    page.readNew();
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_EQ(page.archived(kDefaultName, 1), Numbers(1, 3));
    EXPECT_EQ(page.archived(kDefaultName, 2), Numbers(1, 4));
}

TEST_F(RecordArchive, AnArchiveThatCannotBeOpenedCostsNoRecordOfAReadAll) {
    page.folder.write(QStringLiteral("archive.json"), "{\"sqlite\": ");
    page.readAll(4);
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_TRUE(page.said().contains(QStringLiteral("archive.json"))) << page.said().toStdString();
    page.messages.shown.clear();
    recorder->asked.clear();
    page.readNew();
    EXPECT_TRUE(recorder->asked.empty());
    EXPECT_EQ(page.inTheBox(), Numbers(1, 4));
    EXPECT_TRUE(page.said().contains(QStringLiteral("没有读取新记录"))) << page.said().toStdString();
}

TEST_F(RecordArchive, ARecordThatDoesNotComeEndsTheArchivedRunAndIsReadNextTime) {
    recorder->fault(2, FakeRecorder::Fault::Silent);
    page.readAll(4);
    EXPECT_EQ(page.inTheBox(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 1));
    EXPECT_TRUE(page.said().contains(QStringLiteral("下次“读取新记录”从第 2 条读起")))
        << page.said().toStdString();
    use(4);
    page.readNew();
    EXPECT_EQ(recorder->asked, Numbers(1, 4));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 4));
}

// The disk under the archive fills during a download; it has room, once free again, for the
// write-ahead log to grow to its checkpoint (about 4 MB).
TEST_F(RecordArchive, AFullDiskKeepsTheRecordsInTheBoxAndLosesNothingArchived) {
    FullFileSystem disk(16384);
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    page.folder.write(QStringLiteral("archive.json"),
                      QStringLiteral("{\"sqlite\": \"%1\"}")
                          .arg(disk.filePath(QStringLiteral("archive.sqlite")))
                          .toUtf8());
    page.readNew();
    ASSERT_EQ(page.archived(kDefaultName), Numbers(1, 4));
    use(400);
    bool filled = false;
    port.setResponder([&](const QByteArray& frame) {
        if (recorder->asked.size() == 20 && !filled) {
            disk.fill();
            filled = true;
        }
        return (*recorder)(frame);
    });
    page.readNew();
    EXPECT_EQ(page.inTheBox(), Numbers(5, 400));
    EXPECT_TRUE(page.said().contains(QStringLiteral("磁盘已满"))) << page.said().toStdString();
    // Room again: every record archived before is there, once and without a hole.
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral(".filler"))));
    const std::vector<int> kept = page.archived(kDefaultName);
    ASSERT_GE(kept.size(), 20u);
    ASSERT_LT(kept.size(), 400u);
    EXPECT_EQ(kept, Numbers(1, int(kept.size())));
    recorder->asked.clear();
    page.readNew();
    EXPECT_EQ(recorder->asked, Numbers(int(kept.size()) + 1, 400, {1, int(kept.size())}));
    EXPECT_EQ(page.archived(kDefaultName), Numbers(1, 400)) << page.said().toStdString();
}

}  // namespace
