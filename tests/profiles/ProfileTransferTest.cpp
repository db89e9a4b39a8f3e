// The apply of a profile on a recorder in memory and virtual time: only the rows that differ
// go out, each changed group is committed with its own coil, a refused row keeps its group
// uncommitted, and a dry run writes nothing.
#include "CommitLog.h"
#include "EngineOn.h"
#include "FakeRecorder.h"
#include "FakeSerialPort.h"
#include "LinkStatus.h"
#include "ProfileTransfer.h"
#include "RecorderMap.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Runs ProfileTransfer directly on a transaction engine, with a recorder in memory at the other
// end of the port. Recorder and wanted profile start equal; a test then changes wanted, the
// recorder's refusals or the port. An apply reads the recorder, writes the rows that differ,
// commits their groups by coil and reads back, and the tests compare frames, coils and report.
// Observers act from inside a running transfer to stop it or cut the line. The later fixtures add
// a log of parts whose commit is still open, and a baud code that is changed last.
constexpr std::uint8_t kStation = 2;

class Apply : public ::testing::Test, public EngineOnAFakePort {
public:
    FakeRecorder recorder{port};
    RecorderProfile wanted;

    void SetUp() override {
        port.forceOpen();
        // Every box is 1 on both sides, so an unchanged wanted gives no write, and a row that goes
        // out is one the test changed.
        for (int i = 0; i < kChannelBoxCount; ++i) {
            recorder.registers[ChannelRegister(i)] = 1;
            wanted.channels[std::size_t(i)] = 1;
        }
        recorder.registers[RecorderMap::kRecordInterval] = 59;
        wanted.recordInterval = 59;
    }

    ApplyReport apply(bool dryRun = false) {
        ProfileTransfer transfer(engine, kStation);
        ApplyReport report;
        ApplyOptions options;
        options.dryRun = dryRun;
        // report is filled by reference and returned on the next line, so the work has to be
        // finished when submit returns.
        engine.submit([&] { report = transfer.apply(wanted, options); });
        return report;
    }

    // The registers written by function 6, from the frame numbered from on.
    std::vector<int> written(std::size_t from = 0) const {
        std::vector<int> registers;
        const std::vector<QByteArray> sent = port.sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            const QByteArray& frame = sent[i];
            // A function 6 frame is station, 6, register high, register low, value. The bytes are
            // made unsigned before joining: 149 is 0x95 and would be negative as a signed char.
            if (frame[1] == 6)
                registers.push_back(std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]));
        }
        return registers;
    }
};

TEST_F(Apply, WritesOnlyTheRowsThatDifferAndCommitsTheirGroups) {
    wanted.channels[22] = 7;   // device address, row 3: register 46
    wanted.channels[25] = 8;   // row 6: register 49
    wanted.channels[80] = 12;  // polled devices: register 104
    wanted.channels[100] = 3;  // data length, row 20: register 149
    wanted.recordInterval = 300;
    const ApplyReport report = apply();
    // This is page order, not register order: group 1, group 4, the polled device total, then the
    // interval. Box 22 lies in register 22 + 24 = 46, and box 100, past box 80, in 100 + 49 = 149.
    EXPECT_EQ(written(), (std::vector<int>{46, 49, 149, 104, 116}));
    // Rows 3 and 6 share coil 1. The interval has no coil: it counts among the five planned rows
    // but adds nothing here.
    EXPECT_EQ(recorder.coils, (std::vector<int>{1, 6, 5})) << "one update per changed part";
    EXPECT_TRUE(report.verified());
    EXPECT_EQ(report.planned.size(), 5u);
    EXPECT_TRUE(report.remaining.empty());
    EXPECT_EQ(recorder.registers[46], 7);
    EXPECT_EQ(recorder.registers[116], 300);
}

TEST_F(Apply, ARefusedRowLeavesItsGroupUncommittedAndNamed) {
    wanted.channels[22] = 7;  // register 46, refused
    // Written although its group can no longer be committed. It reads back as wanted, which is why
    // just box 22 remains.
    wanted.channels[23] = 7;  // register 47 of the same group
    wanted.channels[60] = 4;  // multiplier, point 1: another group
    recorder.refuseWritesTo = 46;
    const ApplyReport report = apply();
    EXPECT_EQ(written(), (std::vector<int>{46, 47, 84})) << "the group's other rows still go";
    EXPECT_EQ(recorder.coils, (std::vector<int>{4})) << "only the multipliers are committed";
    EXPECT_EQ(report.uncommitted(), std::set<int>{1});
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].row.caption(), QStringLiteral("RS485轮循设备地址 第3行"));
    ASSERT_EQ(report.remaining.size(), 1u);
    EXPECT_EQ(report.remaining[0].row.box, 22);
    EXPECT_FALSE(report.verified());
    EXPECT_TRUE(ApplySummary(report).join('\n').contains(QStringLiteral("未提交")));
}

TEST_F(Apply, ADryRunSendsNoWrite) {
    wanted.channels[5] = 2;
    const ApplyReport report = apply(true);
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(recorder.coils.empty());
    // The one differing row stays open in the report, so a dry run does not count as verified.
    ASSERT_EQ(report.remaining.size(), 1u);
    EXPECT_FALSE(report.verified());
}

TEST_F(Apply, ARecorderThatAlreadyMatchesGetsNoWrite) {
    const ApplyReport report = apply();
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(report.planned.empty());
    EXPECT_EQ(ApplySummary(report),
              QStringList{QStringLiteral("设备与配置一致，没有需要写入的行。")});
}

class StopAtFirstStep : public ProfileObserver {
public:
    explicit StopAtFirstStep(ProfileTransfer& transfer) : transfer_(transfer) {}
    void step(int done, int, const QString&) override {
        // A step with done at 0 is let pass, so the first request goes out; the stop then takes
        // effect before the second.
        if (done > 0) transfer_.stop();
    }

private:
    ProfileTransfer& transfer_;
};

TEST_F(Apply, AStopEndsTheReadBeforeTheNextRequest) {
    ProfileTransfer transfer(engine, kStation);
    StopAtFirstStep stopper(transfer);
    ProfileRead read;
    engine.submit([&] { read = transfer.read(&stopper); });
    EXPECT_TRUE(read.stopped);
    // A read that was cut short gives no profile at all, so unread boxes cannot pass for values.
    EXPECT_FALSE(read.profile);
    EXPECT_EQ(port.sent().size(), 1u) << "the first group only";
}

// Closes the port when the apply comes to the step named.
class VanishAt : public ProfileObserver {
public:
    VanishAt(FakeSerialPort& port, QString what) : port_(port), what_(std::move(what)) {}
    void step(int, int, const QString& what) override {
        if (what == what_) port_.close();
    }

private:
    FakeSerialPort& port_;
    QString what_;
};

TEST_F(Apply, ALineThatVanishesMidwayLeavesTheGroupUncommittedAndReadsNothingBack) {
    wanted.channels[22] = 7;
    wanted.channels[23] = 7;
    ProfileTransfer transfer(engine, kStation);
    // The step is announced before its row is sent. Row 3 goes to register 46, the port closes at
    // the announcement of row 4, and register 47 is not written.
    VanishAt vanish(port, QStringLiteral("RS485轮循设备地址 第4行"));
    ApplyReport report;
    engine.submit([&] { report = transfer.apply(wanted, ApplyOptions{}, &vanish); });
    EXPECT_EQ(written(), (std::vector<int>{46}));
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_TRUE(report.lineLost);
    // Row 3 has reached the recorder without its coil, so group 1 counts as uncommitted.
    EXPECT_EQ(report.uncommitted(), std::set<int>{1});
    EXPECT_FALSE(report.after.profile) << "nothing was read back";
    EXPECT_TRUE(ApplySummary(report).join('\n').contains(QStringLiteral("端口已断开")));
}

TEST_F(Apply, AClosedPortSendsNothingAndSaysSo) {
    port.close();
    const ApplyReport report = apply();
    EXPECT_TRUE(port.sent().empty());
    EXPECT_TRUE(report.before.lineLost);
    EXPECT_FALSE(report.before.profile);
}

}  // namespace

// A log in memory, with every keep in order.
class MemoryCommitLog : public CommitLog {
public:
    Pending pending() override { return {parts, {}}; }
    bool keep(const std::set<int>& kept, QString*) override {
        // The set is replaced, not added to: a part that got its commit is dropped by keeping a
        // set without it.
        parts = kept;
        history.push_back(kept);
        return true;
    }

    std::set<int> parts;
    std::vector<std::set<int>> history;
};

// The commit of a part the recorder refused, or never confirmed, is not forgotten.
class Commits : public Apply {
public:
    MemoryCommitLog log;

    ApplyReport applyWith(ApplyOptions options, ProfileObserver* observer = nullptr,
                          std::optional<int> lineBaudCode = std::nullopt) {
        ProfileTransfer transfer(engine, kStation, lineBaudCode);
        // A log given by the test, such as the failing one, is left in place. options is a copy,
        // so the pointer set here does not reach the caller.
        if (!options.log) options.log = &log;
        ApplyReport report;
        engine.submit([&] { report = transfer.apply(wanted, options, observer); });
        return report;
    }
    QString summary(const ApplyReport& report) { return ApplySummary(report).join('\n'); }
};

TEST_F(Commits, ARefusedCommitWaitsAndTheNextApplyCommitsIt) {
    wanted.channels[22] = 7;  // RS485轮循设备地址, row 3; its update is coil 1
    recorder.refuseCoil = 1;
    const ApplyReport first = applyWith({});
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_FALSE(first.verified());
    // The row was accepted, so the values now match; the log is what still tells the next apply of
    // the missing commit.
    EXPECT_EQ(log.parts, std::set<int>{1});
    EXPECT_TRUE(summary(first).contains(QStringLiteral(
        "设备拒绝了“RS485轮循设备地址”的更新命令（异常应答（代码 4）），这一组未提交。")))
        << summary(first).toStdString();
    EXPECT_FALSE(summary(first).contains(QStringLiteral("没有发送更新命令")));

    recorder.refuseCoil.reset();
    // Frames of the first apply stay in the port's list, so written() must begin after them.
    const std::size_t sentBefore = port.sent().size();
    const ApplyReport again = applyWith({});
    EXPECT_TRUE(written(sentBefore).empty()) << "the rows read back equal";
    EXPECT_EQ(recorder.coils, std::vector<int>{1});
    EXPECT_TRUE(again.verified());
    EXPECT_TRUE(log.parts.empty());
    EXPECT_EQ(ApplySummary(again),
              QStringList({QStringLiteral("上次没有确认提交的组已提交：RS485轮循设备地址。"),
                           QStringLiteral("读回后设备与配置一致。")}));
}

// Stops the transfer when it comes to the step named, noting what the log held then.
class StopAt : public ProfileObserver {
public:
    // transfer is a reference to a pointer and is followed when the step arrives, so the pointer
    // has to outlive the observer and be set by then.
    StopAt(ProfileTransfer*& transfer, MemoryCommitLog& log, QString what)
        : transfer_(transfer), log_(log), what_(std::move(what)) {}
    void step(int, int, const QString& what) override {
        if (what != what_) return;
        heldThen = log_.parts;
        transfer_->stop();
    }
    std::set<int> heldThen;

private:
    ProfileTransfer*& transfer_;
    MemoryCommitLog& log_;
    QString what_;
};

TEST_F(Commits, APartIsLoggedBeforeItsFirstRowGoesOutSoAStopMidwayKeepsIt) {
    wanted.channels[22] = 7;
    wanted.channels[23] = 7;
    ProfileTransfer transfer(engine, kStation);
    ProfileTransfer* running = &transfer;
    // The stop is asked for while row 3 is announced. That row still goes out, to register 46; the
    // transfer ends before row 4, without a coil or a read back.
    StopAt stop(running, log, QStringLiteral("RS485轮循设备地址 第3行"));
    ApplyOptions options;
    options.log = &log;
    ApplyReport report;
    engine.submit([&] { report = transfer.apply(wanted, options, &stop); });
    EXPECT_EQ(stop.heldThen, std::set<int>{1}) << "kept before the row was sent";
    EXPECT_EQ(written(), std::vector<int>{46});
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_EQ(log.parts, std::set<int>{1});
    EXPECT_EQ(ApplySummary(report),
              QStringList({QStringLiteral("未提交（没有发送更新命令）：RS485轮循设备地址。"),
                           QStringLiteral("已停止：没有读回。")}));
}

TEST_F(Commits, CommitAllCommitsEveryPartThoughNothingDiffers) {
    ApplyOptions options;
    options.commitAll = true;
    const ApplyReport report = applyWith(options);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(recorder.coils, (std::vector<int>{0, 1, 2, 4, 6, 5}));
    EXPECT_TRUE(report.verified());
    EXPECT_TRUE(summary(report).contains(QStringLiteral("没有改动的组也已提交：传感器类型、")));
    EXPECT_TRUE(log.history.empty()) << "nothing waited, nothing waits";
}

class FailingLog : public CommitLog {
public:
    Pending pending() override { return {}; }
    bool keep(const std::set<int>&, QString* why) override {
        *why = QStringLiteral("磁盘已满");
        return false;
    }
};

// The log is kept before the first row goes out, so its failure ends the apply while the
// recorder's registers and coils are still unchanged.
TEST_F(Commits, ALogThatCannotBeKeptWritesNothing) {
    wanted.channels[22] = 7;
    FailingLog failing;
    ApplyOptions options;
    options.log = &failing;
    const ApplyReport report = applyWith(options);
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_FALSE(report.verified());
    EXPECT_EQ(ApplySummary(report),
              QStringList{QStringLiteral("没有写入：不能记下哪些组在等待提交（磁盘已满）。")});
}

struct BaudCase {
    const char* what;
    // Empty when no register write is refused; 46 is row 3 of group 1, and 0x0A04 is the baud
    // code's own register.
    std::optional<std::uint16_t> refusedRegister;
    std::optional<std::uint16_t> refusedCoil;
    bool tried;  // the change was sent
    // Also the expected verified(): once the baud code is asked for, matching rows alone are not
    // enough.
    bool changed;
    const char* told;
};

// Commits is already a test, so only the parameter interface is added; TestWithParam would bring
// in a second ::testing::Test base.
class BaudAfterApply : public Commits, public ::testing::WithParamInterface<BaudCase> {};

// The line is at code 4 (19200); the file asks code 2. The change goes to register 0A04.
TEST_P(BaudAfterApply, IsChangedOnlyWhenEverythingElseWasVerified) {
    wanted.channels[22] = 7;
    wanted.baudCode = 2;
    recorder.refuseWritesTo = GetParam().refusedRegister;
    recorder.refuseCoil = GetParam().refusedCoil;
    ApplyOptions options;
    options.withBaud = true;
    const ApplyReport report = applyWith(options, nullptr, 4);
    const std::vector<int> registers = written();
    // The change goes out after the rows are written, committed and read back equal. A refused row
    // or coil therefore gives 0 writes, while baud_refused gives 1 although the code was not
    // changed.
    EXPECT_EQ(std::count(registers.begin(), registers.end(), 0x0A04), GetParam().tried ? 1 : 0);
    EXPECT_EQ(report.verified(), GetParam().changed);
    EXPECT_TRUE(summary(report).contains(QString::fromUtf8(GetParam().told)))
        << summary(report).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, BaudAfterApply,
    ::testing::Values(
        BaudCase{"verified", std::nullopt, std::nullopt, true, true,
                 "已写入 1 行并提交，读回后设备与配置一致。\n记录仪的波特率代码已改为 2"},
        BaudCase{"row_refused", 46, std::nullopt, false, false, "波特率代码没有修改"},
        BaudCase{"commit_refused", std::nullopt, 1, false, false, "波特率代码没有修改"},
        BaudCase{
            "baud_refused", 0x0A04, std::nullopt, true, false,
            "已写入 1 行并提交，读回后设备与配置一致。\n设备拒绝修改波特率代码（异常应答（代码 "
            "4））：它仍以 19200 bit/s 通讯。"}),
    [](const auto& info) { return std::string(info.param.what); });
