// What the reply-complete option buys on a line that takes its time: record reads of one
// record (function 4, 23 registers) and single-register writes of the 101 channel
// parameters, against the simulator sending at the port's rate, with the option off and on.
#include "Frames.h"
#include "SimulatedLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStation = 2;
constexpr int kRecordRegisters = 23;
// Register addresses are 16 bits, so only whole records below 65536 count: 65536 / 23 gives 2849,
// and the last one starts at 2848 * 23 = 65504 and ends at 65526. Within this bound the cast of i
// * kRecordRegisters to 16 bits loses nothing.
constexpr int kMaxRecords = 65536 / kRecordRegisters;

// msPerItem is a mean over the whole timed loop, bad replies included, so it means little unless
// good equals the number of items asked for.
struct Figures {
    double msPerItem = 0;
    int good = 0;
};

Figures ReadRecords(TransactionEngine& engine, int records) {
    TransactionSpec spec = TransactionSpec::plain(300);
    spec.keepState = true;
    spec.reply = TransactionSpec::Reply::ShowIfIntact;
    spec.extraEventPass = true;
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    // The body fills locals by reference and the timer is read right after, so this relies on
    // submit returning only once the body has run. The caller must ask for at least one record, as
    // the time is divided by their number.
    engine.submit([&] {
        for (int i = 0; i < records; ++i) {
            const QByteArray reply =
                engine
                    .transact(ReadInputRegisters(kStation, std::uint16_t(i * kRecordRegisters),
                                                 kRecordRegisters),
                              spec)
                    .reply;
            // 51 bytes are 3 of header, 23 * 2 = 46 of data and 2 of CRC. The size is tested
            // first, so reply[3], the first data byte, is not touched in a shorter reply. The
            // whole condition adds 0 or 1.
            figures.good += reply.size() == 51 && HasValidCrc(reply) && reply[3] == 0x5B;
        }
    });
    figures.msPerItem = double(timer.nsecsElapsed()) / 1e6 / records;
    return figures;
}

/// The channel parameters: registers 24 to 104 and the data lengths 130 to 149, written
/// back with the values they hold, each by function 6 with the 500 ms pause after it.
Figures WriteParameters(TransactionEngine& engine, int writes) {
    std::vector<std::pair<int, int>> registers;
    engine.submit([&] {
        const auto readBlock = [&](int first, int count) {
            const QByteArray reply =
                engine
                    .transact(
                        ReadHoldingRegisters(kStation, std::uint16_t(first), std::uint16_t(count)),
                        TransactionSpec::plain(400))
                    .reply;
            // Register k lies at bytes 3 + 2k and 4 + 2k, high byte first; the second test ends
            // the loop where a short or empty reply does.
            for (int k = 0; k < count && 3 + 2 * k + 1 < reply.size(); ++k) {
                registers.emplace_back(first + k, (std::uint8_t(reply[3 + 2 * k]) << 8) |
                                                      std::uint8_t(reply[4 + 2 * k]));
            }
        };
        readBlock(24, 81);
        readBlock(130, 20);
    });
    // The two blocks give 81 + 20 = 101 registers, read before the timer starts. If fewer came,
    // fewer are written, but main subtracts good from the number it asked for, so the missing ones
    // count as failures.
    writes = std::min<int>(writes, int(registers.size()));
    TransactionSpec spec = TransactionSpec::plain(300);
    spec.secondWaitMs = 500;
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    engine.submit([&] {
        for (int i = 0; i < writes; ++i) {
            const WriteRegister write{kStation, std::uint16_t(registers[i].first),
                                      std::uint16_t(registers[i].second)};
            // A device answers function 6 by echoing the request, so a good reply equals the sent
            // frame byte for byte.
            figures.good += engine.transact(write, spec).reply == write.frame();
        }
    });
    // With nothing to write the divisor becomes 1, not 0.
    figures.msPerItem = double(timer.nsecsElapsed()) / 1e6 / std::max(1, writes);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rate = argc > 1 ? atoi(argv[1]) : 19200;
    // atoi gives 0 for text that is no number, which the clamp raises to 1 record; for the writes
    // below, 0 stays and skips that part.
    const int records = argc > 2 ? std::clamp(atoi(argv[2]), 1, kMaxRecords) : 100;
    const int writes = argc > 3 ? std::clamp(atoi(argv[3]), 0, 101) : 101;

    SimulatedLine line;
    QString why;
    const QStringList arguments = SimulatedLine::Stations({kStation})
                                  << QStringLiteral("--line-time") << QStringLiteral("--records")
                                  << QString::number(kMaxRecords);
    if (!line.start(arguments, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    line.port.setBaudRate(rate);

    // 8-byte request and 51-byte reply at 10 bits a byte, and two silences of 3.5 bytes.
    const double byteMs = 10000.0 / rate;
    // At 19200 bit/s a byte takes 0.52 ms, so 59 bytes take 30.7 ms and the silences 3.6 ms, 34.4
    // ms in all. The turnaround is not in this limit.
    const double limitMs = (8 + 51) * byteMs + 2 * 3.5 * byteMs;
    std::printf("line at %d bit/s, simulator with the line's time (turnaround 3 ms)\n", rate);
    std::printf("record read: line limit %.1f ms (request + reply %.1f ms + two silences)\n",
                limitMs, (8 + 51) * byteMs);
    int failures = 0;
    for (const bool fast : {false, true}) {
        line.engine.setEndOnWholeReply(fast);
        const Figures read = ReadRecords(line.engine, records);
        std::printf(
            "  option %-3s: %d records, %.1f ms a record = %.2f x the limit; whole memory of "
            "%d records in %.0f s (%d good)\n",
            fast ? "on" : "off", records, read.msPerItem, read.msPerItem / limitMs, kMaxRecords,
            read.msPerItem * kMaxRecords / 1000.0, read.good);
        failures += records - read.good;
    }
    if (writes > 0) {
        std::printf("single-register writes of the channel parameters (300 ms wait + 500 ms):\n");
        for (const bool fast : {false, true}) {
            line.engine.setEndOnWholeReply(fast);
            const Figures write = WriteParameters(line.engine, writes);
            std::printf("  option %-3s: %d writes, %.1f ms a write; all 101 in %.1f s (%d good)\n",
                        fast ? "on" : "off", writes, write.msPerItem,
                        write.msPerItem * 101 / 1000.0, write.good);
            failures += writes - write.good;
        }
    }
    // 2 tells bad replies or missing writes, in either setting of the option, from the 1 of a line
    // that did not start.
    return failures == 0 ? 0 : 2;
}
