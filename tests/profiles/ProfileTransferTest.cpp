// The apply of a profile on a recorder in memory and virtual time: only the rows that differ
// go out, each changed group is committed with its own coil, a refused row keeps its group
// uncommitted, and a dry run writes nothing.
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

constexpr std::uint8_t kStation = 2;

class Apply : public ::testing::Test, public EngineOnAFakePort {
public:
    FakeRecorder recorder{port};
    RecorderProfile wanted;

    void SetUp() override {
        port.forceOpen();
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
        engine.submit([&] { report = transfer.apply(wanted, dryRun, false); });
        return report;
    }

    std::vector<int> written() const {
        std::vector<int> registers;
        for (const QByteArray& frame : port.sent()) {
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
    EXPECT_EQ(written(), (std::vector<int>{46, 49, 149, 104, 116}));
    EXPECT_EQ(recorder.coils, (std::vector<int>{1, 6, 5})) << "one update per changed part";
    EXPECT_TRUE(report.verified());
    EXPECT_EQ(report.planned.size(), 5u);
    EXPECT_TRUE(report.remaining.empty());
    EXPECT_EQ(recorder.registers[46], 7);
    EXPECT_EQ(recorder.registers[116], 300);
}

TEST_F(Apply, ARefusedRowLeavesItsGroupUncommittedAndNamed) {
    wanted.channels[22] = 7;  // register 46, refused
    wanted.channels[23] = 7;  // register 47 of the same group
    wanted.channels[60] = 4;  // multiplier, point 1: another group
    recorder.refuseWritesTo = 46;
    const ApplyReport report = apply();
    EXPECT_EQ(written(), (std::vector<int>{46, 47, 84})) << "the group's other rows still go";
    EXPECT_EQ(recorder.coils, (std::vector<int>{4})) << "only the multipliers are committed";
    EXPECT_EQ(report.uncommitted, QStringList{QStringLiteral("RS485轮循设备地址")});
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
    VanishAt vanish(port, QStringLiteral("RS485轮循设备地址 第4行"));
    ApplyReport report;
    engine.submit([&] { report = transfer.apply(wanted, false, false, &vanish); });
    EXPECT_EQ(written(), (std::vector<int>{46}));
    EXPECT_TRUE(recorder.coils.empty());
    EXPECT_TRUE(report.lineLost);
    EXPECT_EQ(report.uncommitted, QStringList{QStringLiteral("RS485轮循设备地址")});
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
