/*
 * Tests a register read from both ends: how the text of the input boxes becomes a request, and how
 * a request runs over a fake serial port. One fixture drives a whole exchange on a virtual clock
 * and checks the bytes, the finishing time and the indicator images on the way. A table of box
 * readers then goes through shared range checks, before the readings are combined into a request
 * or a list of problems.
 */
#include "AcquisitionBoxesForTests.h"
#include "BoxReadings.h"
#include "EngineOn.h"
#include "FakeSerialPort.h"
#include "Frames.h"
#include "Hex.h"
#include "LinkStatus.h"
#include "RealTimeRead.h"
#include "TransactionEngine.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Event = FakeSerialPort::Event;

// Register 255 goes out as 00 FF, high byte first. The extra parentheses keep the commas inside
// the braces from splitting the macro's arguments.
TEST(RealTimeRequest, PlacesTheFiveBytesAsTheFrameWantsThem) {
    // 02 03 00 00 00 14: station 2, function 3, register 0, 20 registers
    EXPECT_EQ((RealTimeRequest{2, 3, 0, 20}.read().head()), Hex("020300000014"));
    // 15 04 00 FF 00 FF: station 21, function 4, register 255, 255 registers
    EXPECT_EQ((RealTimeRequest{21, 4, 255, 255}.read().head()), Hex("150400FF00FF"));
}

class ReadModule : public ::testing::Test, public EngineOnAFakePort {};

TEST_F(ReadModule, RunsTheIndicatorCycleWithWaitsOf200And300Ms) {
    port.forceOpen();
    // 02 03 28 + 20 registers holding 0 + CRC: the whole answer
    const QByteArray reply = WithCrc(Hex("020328") + QByteArray(40, '\0'));
    port.replyWith(reply, 40);
    std::vector<LinkStatus::Image> fronts;
    QObject::connect(&status, &LinkStatus::frontChanged,
                     [&](LinkStatus::Image image) { fronts.push_back(image); });
    // Probes a millisecond either side of the 200 ms wait. They are booked before the submit,
    // since the clock has passed both times once it returns.
    clock.at(199, [&] { EXPECT_EQ(status.front(), LinkStatus::Image::Yellow); });
    clock.at(201, [&] { EXPECT_EQ(status.front(), LinkStatus::Image::Connected); });

    RequestOutcome result;
    // The leading :: picks the function under test; a plain ReadModule here would name the fixture
    // class.
    engine.submit([&] { result = ::ReadModule(engine, {2, 3, 0, 20}); });

    EXPECT_EQ(port.sent(), (std::vector<QByteArray>{Hex("02030000001445F6")}));
    EXPECT_EQ(result.reply, reply);
    EXPECT_EQ(port.events().back().kind, Event::Kind::Take);
    // The two waits add up: 200 + 300 = 500 ms when the reply is taken.
    EXPECT_EQ(port.events().back().timeMs, 500);
    EXPECT_EQ(fronts, (std::vector<LinkStatus::Image>{LinkStatus::Image::Yellow,
                                                      LinkStatus::Image::Connected}));
    EXPECT_EQ(status.requests(), 1);
    EXPECT_EQ(status.replies(), 1);
}

struct Reader {
    const char* caption;
    std::function<BoxNumber(const QString&)> read;
    qint64 low;
    qint64 high;
};

class BoxRange : public ::testing::TestWithParam<Reader> {};

TEST_P(BoxRange, TakesTheWholePartWithinItsRangeAndNamesTheBox) {
    const Reader& reader = GetParam();
    const QString caption = QString::fromUtf8(reader.caption);
    EXPECT_EQ(reader.read(QString::number(reader.low)).value(), reader.low);
    // The .9 tells truncation from rounding: 255.9 must read as 255, where rounding would give
    // 256, out of range.
    EXPECT_EQ(reader.read(QString::number(reader.high) + QStringLiteral(".9")).value(),
              reader.high);
    for (const QString& bad : {QString::number(reader.low - 1), QString::number(reader.high + 1),
                               QStringLiteral("abc"), QString()}) {
        const BoxNumber number = reader.read(bad);
        EXPECT_FALSE(number.ok()) << reader.caption << " " << bad.toStdString();
        EXPECT_TRUE(number.problem().contains(caption)) << number.problem().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxRange,
    ::testing::Values(Reader{"设备地址", StationBox, 0, 255},
                      Reader{"功能号", BoxReadings::Function, 0, 255},
                      Reader{"起始地址", BoxReadings::Start, 1, 256},
                      Reader{"数据长度", BoxReadings::Count, 0, 255},
                      Reader{"定时(ms)", BoxReadings::Interval, 1, 65535},
                      Reader{"超始设备地址", BoxReadings::FirstAddress, 0, 255},
                      Reader{"终止设备地址", BoxReadings::LastAddress, 0, 255}));

// The box counts registers from 1 and the frame from 0, so 256 is sent as 255 and 1 as 0.
TEST(ReadRequestBoxes, SendsTheStartRegisterLessOne) {
    AcquisitionBoxesForTests boxes;
    boxes.station = "21";
    boxes.function = "4.7";
    boxes.start = "256";
    boxes.count = "255";
    EXPECT_EQ(ReadRequestBoxes(boxes).request, (RealTimeRequest{21, 4, 255, 255}));
    boxes.start = "1";
    EXPECT_EQ(ReadRequestBoxes(boxes).request, (RealTimeRequest{21, 4, 0, 255}));
}

TEST(ReadRequestBoxes, NamesEveryBadBox) {
    AcquisitionBoxesForTests boxes;
    boxes.station = "x";
    boxes.start = "0";
    const RealTimeReading reading = ReadRequestBoxes(boxes);
    EXPECT_FALSE(reading.request);
    // Both problems are gathered in one pass, station first; the boxes left at their defaults add
    // none.
    ASSERT_EQ(reading.problems.size(), 2);
    EXPECT_TRUE(reading.problems[0].contains(QStringLiteral("设备地址")));
    EXPECT_TRUE(reading.problems[1].contains(QStringLiteral("起始地址")));
}

TEST(ReadRequestBoxes, GivenAStationLeavesTheStationBoxAlone) {
    AcquisitionBoxesForTests boxes;
    boxes.station = "not read";
    EXPECT_EQ(ReadRequestBoxes(boxes, 7).request, (RealTimeRequest{7, 3, 0, 20}));
}

}  // namespace
