// The profile buttons of the window on a recorder in memory: the file chosen, the rows shown
// before they are written, a refused file that sends nothing.
#include "AnsweringFileChooser.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "ProfileFile.h"
#include "ProfileGroup.h"
#include "ProfilePanel.h"
#include "ProfileView.h"
#include "RecorderMap.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Presses the profile buttons and lets the panel act on a recorder that lives in memory. A test
// first sets what the file chooser and the questions will answer, then clicks; the panel goes
// through the station, the file and the line, while the answering classes record what they were
// asked. The checks then look at the frames sent on the port, the recorder's registers and coils,
// and the messages shown. A step that is refused or cancelled must leave the later ones empty.
class AnsweringProfileQuestions : public ProfileQuestions {
public:
    bool confirmApply(const ProfileView& view) override {
        shown.push_back(view);
        return confirm;
    }
    void showDifferences(const ProfileView& view) override { shown.push_back(view); }

    bool confirm = true;
    std::vector<ProfileView> shown;
};

class ProfileButtons : public ::testing::Test, public EngineOnAFakePort {
protected:
    ProfileButtons() {
        port.forceOpen();
        // Box i holds i % 7, so box 3 holds 3 and box 23 holds 2. held() repeats the same values,
        // so a file made from it matches the recorder until a test changes a row.
        for (int i = 0; i < kChannelBoxCount; ++i)
            recorder.registers[ChannelRegister(i)] = std::uint16_t(i % 7);
        recorder.registers[RecorderMap::kRecordInterval] = 59;
        panel.connectGroup(&group);
    }

    RecorderProfile held() const {
        RecorderProfile profile;
        profile.station = 2;
        profile.readAt = QDateTime::currentDateTime();
        for (int i = 0; i < kChannelBoxCount; ++i)
            profile.channels[std::size_t(i)] = std::uint16_t(i % 7);
        profile.recordInterval = 59;
        return profile;
    }
    // Puts the text on disk and makes it the chooser's answer. A test that sets no answer gets a
    // cancelled dialog.
    QString file(const QByteArray& text) {
        const QString path = folder.filePath(QStringLiteral("b.json"));
        folder.write(QStringLiteral("b.json"), text);
        files.answer = path;
        return path;
    }
    std::vector<int> functionsSent() const {
        // Byte 0 of a frame is the station and byte 1 the Modbus function: 3 reads registers, 5
        // sets a coil, 6 writes one register.
        std::vector<int> functions;
        for (const QByteArray& frame : port.sent())
            functions.push_back(frame[1]);
        return functions;
    }

    FakeRecorder recorder{port};
    RecordingMessages messages;
    AnsweringFileChooser files;
    AnsweringProfileQuestions questions;
    TempProgramFolder folder;
    // Declared after folder, whose path() is called while the panel is built, and after the other
    // members handed to it, so that they are destroyed later than the panel.
    ProfilePanel panel{ProfilePanelParts{engine, messages, files, questions, folder.path(),
                                         [] { return QStringLiteral("2"); }, nullptr}};
    ProfileGroup group;
};

TEST_F(ProfileButtons, SaveReadsTheRecorderIntoTheFileChosen) {
    files.answer = folder.filePath(QStringLiteral("a.json"));
    QTest::mouseClick(group.cmdSaveProfile(), Qt::LeftButton);
    ASSERT_EQ(files.titles(), QStringList{QStringLiteral("保存配置")});
    EXPECT_TRUE(files.saving.front());
    const auto loaded = ProfileFile::Load(*files.answer);
    ASSERT_TRUE(std::holds_alternative<RecorderProfile>(loaded));
    const RecorderProfile saved = std::get<RecorderProfile>(loaded);
    EXPECT_EQ(saved.channels, held().channels);
    EXPECT_EQ(saved.recordInterval, 59);
    EXPECT_EQ(saved.station, 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("已保存")))
        << messages.shown[0].text.toStdString();
}

// No answer is set, so the chooser reports a cancel. The empty port shows that the file is asked
// for before the recorder is read.
TEST_F(ProfileButtons, SaveCancelledInTheFileDialogSendsNothing) {
    QTest::mouseClick(group.cmdSaveProfile(), Qt::LeftButton);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProfileButtons, ApplyShowsTheRowsOldAndNewAndWritesThemOnConfirmation) {
    RecorderProfile wanted = held();
    wanted.channels[3] = 40;   // sensor type, point 4
    wanted.channels[90] = 41;  // data length, row 10
    file(ProfileFile::Text(wanted));
    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    ASSERT_EQ(questions.shown.size(), 1u);
    const auto& differences = questions.shown[0].differences;
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].row.caption(), QStringLiteral("传感器类型 测点4"));
    EXPECT_EQ(differences[0].held, 3);
    EXPECT_EQ(differences[0].wanted, 40);
    // Box 3 lies in register 3 + 24 = 27. From box 81 on the offset is 49, so box 90 lies in 90 +
    // 49 = 139.
    EXPECT_EQ(recorder.registers[27], 40);
    EXPECT_EQ(recorder.registers[139], 41);
    // Group 0 is committed by coil 0 and group 4 by coil 6; the groups without a change get no
    // coil.
    EXPECT_EQ(recorder.coils, (std::vector<int>{0, 6}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("读回后设备与配置一致")))
        << messages.shown[0].text.toStdString();
}

TEST_F(ProfileButtons, ApplyDeclinedWritesNothing) {
    RecorderProfile wanted = held();
    wanted.channels[3] = 40;
    file(ProfileFile::Text(wanted));
    questions.confirm = false;
    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    ASSERT_EQ(questions.shown.size(), 1u);
    // The recorder is read before the question, since the rows shown need its values. A 5 or 6
    // here would mean that a commit or a write went out although the user declined.
    for (const int function : functionsSent())
        EXPECT_EQ(function, 3) << "reads only";
    EXPECT_EQ(recorder.registers[27], 3);
}

TEST_F(ProfileButtons, CompareShowsTheDifferencesWithoutWriting) {
    RecorderProfile wanted = held();
    wanted.recordInterval = 300;
    file(ProfileFile::Text(wanted));
    QTest::mouseClick(group.cmdCompareProfile(), Qt::LeftButton);
    ASSERT_EQ(questions.shown.size(), 1u);
    ASSERT_EQ(questions.shown[0].differences.size(), 1u);
    EXPECT_EQ(questions.shown[0].differences[0].row.caption(), QStringLiteral("记录时间间隔"));
    for (const int function : functionsSent())
        EXPECT_EQ(function, 3) << "reads only";
}

TEST_F(ProfileButtons, AFileWithARowOutOfRangeIsRefusedBeforeAnythingIsSent) {
    QByteArray text = ProfileFile::Text(held());
    const qsizetype group1 = text.indexOf("\"group\": 1");
    // Row 4 of group 1 is box 23, and 23 % 7 = 2. The comma is searched for but not replaced: six
    // characters end at the 2, so the JSON stays whole and just the value is wrong.
    text.replace(text.indexOf("\"4\": 2,", group1), 6, "\"4\": -3");
    file(text);
    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(questions.shown.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("RS485轮循设备地址 第4行")))
        << messages.shown[0].text.toStdString();
}

TEST_F(ProfileButtons, AGroupWhoseCommitWasRefusedIsCommittedByTheNextApply) {
    RecorderProfile wanted = held();
    wanted.channels[22] = 40;  // RS485轮循设备地址, row 3; its update is coil 1
    file(ProfileFile::Text(wanted));
    // The row itself is still written; only its update is refused. That is why the next comparison
    // finds no difference, and why the group must be remembered apart from the values.
    recorder.refuseCoil = 1;
    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString first = messages.shown[0].text;
    EXPECT_TRUE(first.contains(QStringLiteral("设备拒绝了“RS485轮循设备地址”的更新命令")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("再次对设备 2 应用这个配置文件会重新发送")));
    EXPECT_FALSE(first.contains(QStringLiteral("没有发送更新命令")));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Exclamation);

    recorder.refuseCoil.reset();
    QTest::mouseClick(group.cmdCompareProfile(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(
        QStringLiteral("设备 2 的值与配置文件一致，但这些组上次没有确认提交：RS485轮循设备地址。")))
        << messages.shown[1].text.toStdString();
    EXPECT_EQ(questions.shown.size(), 1u) << "nothing differs to show";

    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    ASSERT_EQ(questions.shown.size(), 2u) << "the commit is asked for, though no row differs";
    EXPECT_TRUE(questions.shown[1].differences.empty());
    EXPECT_EQ(questions.shown[1].waiting, std::set<int>{1});
    // The refused attempt is not in this list; the single entry comes from the second apply.
    EXPECT_EQ(recorder.coils, std::vector<int>{1});
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(
        messages.shown[2].text,
        QStringLiteral("上次没有确认提交的组已提交：RS485轮循设备地址。\n读回后设备与配置一致。"));
    EXPECT_EQ(messages.shown[2].icon, Message::Icon::Information);
}

TEST_F(ProfileButtons, TheCommitAllBoxCommitsEveryGroupOfAMatchingRecorder) {
    file(ProfileFile::Text(held()));
    group.chkCommitAllGroups()->setChecked(true);
    QTest::mouseClick(group.cmdApplyProfile(), Qt::LeftButton);
    ASSERT_EQ(questions.shown.size(), 1u);
    EXPECT_TRUE(questions.shown[0].commitAll);
    // The groups come in page order, then coil 5 for the polled device total, which belongs to no
    // group.
    EXPECT_EQ(recorder.coils, (std::vector<int>{0, 1, 2, 4, 6, 5}));
    for (const int function : functionsSent())
        EXPECT_NE(function, 6) << "no row is written";
}

TEST_F(ProfileButtons, ABadStationBoxSendsNothingAndSaysWhy) {
    ProfilePanel bad{ProfilePanelParts{engine, messages, files, questions, folder.path(),
                                       [] { return QStringLiteral("x"); }, nullptr}};
    // Called directly because this second panel is not connected to the buttons. The station is
    // checked before the chooser opens, so files.asked stays empty too.
    bad.cmdCompareProfile_Click();
    EXPECT_TRUE(files.asked.empty());
    EXPECT_TRUE(port.sent().empty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
