/*
 * Checks the option that ends a transaction once the reply is whole: how it is read from
 * replyend.set at setUp(), and how a change reaches the engine and the file. Each test builds its
 * own PortSettings on the fixture's engine, because the folder or its contents must be settled
 * first. The engine's setting is checked along with the file, as the two can part when a write
 * fails.
 */
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

/// "应答完整即结束" as the port group keeps it: in replyend.set, read at start-up.
class WholeReplyOption : public ::testing::Test, public EngineOnAFakePort {
protected:
    TempProgramFolder folder;
    ProgramValues values;
    RecordingMessages messages;
};

struct FileCase {
    const char* name;
    const char* content;  // nullptr: no file
    bool on;
};

// Takes the fixture's engine and folder and adds the file's content as the parameter.
class OptionFile : public WholeReplyOption, public ::testing::WithParamInterface<FileCase> {};

TEST_P(OptionFile, IsOnOnlyWhenTheFileSaysSo) {
    // Written before setUp(), which reads the option. Content that is not understood, such as "yes
    // please", leaves it off without a message.
    if (GetParam().content) folder.write(QStringLiteral("replyend.set"), GetParam().content);
    PortSettings settings{engine, status, values, messages, folder.path()};
    settings.setUp();
    EXPECT_EQ(engine.endOnWholeReply(), GetParam().on);
    EXPECT_EQ(settings.endOnWholeReply(), GetParam().on);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Contents, OptionFile,
                         ::testing::Values(FileCase{"NoFile", nullptr, false},
                                           FileCase{"On", "1\r\n", true},
                                           FileCase{"Off", "0\r\n", false},
                                           FileCase{"Noise", "yes please\r\n", false},
                                           FileCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched on and then off, so the second write must replace "1" with "0" and not add a line. The
// engine follows within the call, without another setUp().
TEST_F(WholeReplyOption, IsRememberedWholeAndTakesEffectAtOnce) {
    PortSettings settings{engine, status, values, messages, folder.path()};
    settings.setEndOnWholeReply(true);
    EXPECT_TRUE(engine.endOnWholeReply());
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("1\r\n"));
    settings.setEndOnWholeReply(false);
    EXPECT_FALSE(engine.endOnWholeReply());
    EXPECT_EQ(folder.read(QStringLiteral("replyend.set")), QByteArray("0\r\n"));
    EXPECT_TRUE(messages.shown.empty());
}

// The engine is switched even though the file cannot be written, so the choice lasts for this run
// but is not remembered; the Critical message names replyend.set.
TEST_F(WholeReplyOption, AFileThatCannotBeWrittenIsReportedWithTheReason) {
    PortSettings nowhere{engine, status, values, messages,
                         folder.filePath(QStringLiteral("no-such-folder"))};
    nowhere.setEndOnWholeReply(true);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("replyend.set")));
    EXPECT_EQ(messages.shown[0].icon, Message::Icon::Critical);
    EXPECT_TRUE(engine.endOnWholeReply()) << "it holds for this run all the same";
}

}  // namespace
