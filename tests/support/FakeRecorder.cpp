/*
 * Answers Modbus RTU frames from memory so that a test can talk to a recorder without a device.
 * Each frame goes through answer(), which drops what a real line would leave unanswered and then
 * chooses by function code; record reads go on to record(), which builds a correct reply first and
 * spoils it afterwards if a fault is aimed at that record. Reads and writes share the registers
 * map, so a written value is read back later.
 */
#include "FakeRecorder.h"

#include "Frames.h"

namespace {

int Word(const QByteArray& frame, int index) {
    return std::uint8_t(frame[index]) << 8 | std::uint8_t(frame[index + 1]);
}

// One record of 20 values: the marker, the date and 20 registers, 23 registers in all.
constexpr int kRecordRegisters = 23;
// Record replies take this long whatever delayMs_ says; delayMs_ covers the other replies,
// exceptions to a record read included.
constexpr qint64 kRecordDelayMs = 60;

}  // namespace

// The port keeps a pointer to this object, so the recorder has to stay alive and in place while
// frames are sent on the port.
FakeRecorder::FakeRecorder(FakeSerialPort& port, qint64 delayMs) : delayMs_(delayMs) {
    port.setResponder([this](const QByteArray& frame) { return answer(frame); });
}

FakeRecorder::FakeRecorder(int records, int station)
    : delayMs_(30), records_(records), station_(station) {
    // Only the value a master reads as the count; records_ still decides where the record memory
    // ends, so the two can be made to differ.
    registers[kCountRegister] = std::uint16_t(records);
}

QByteArray FakeRecorder::RecordData(int number) {
    QByteArray data;
    data.append(char(0x5B)).append(char(0x26)).append(char(0x12)).append(char(0x05));
    // The minute in BCD: record 37 gives 3 * 16 + 7 = 0x37, and record 60 starts again at 0.
    data.append(char(0x09)).append(char(number % 60 / 10 * 16 + number % 10));
    for (int p = 0; p < 20; ++p) {
        // Record 7, point 3 holds 703, sent as 02 BF; only the low 16 bits go out, so values stay
        // distinct up to record 655.
        const int value = number * 100 + p;
        data.append(char(value >> 8)).append(char(value & 0xFF));
    }
    return data;
}

std::vector<FakeSerialPort::Arrival> FakeRecorder::answer(const QByteArray& frame) {
    // Eight bytes hold station, function, two words and the CRC, so the reads of both words below
    // stay inside the frame.
    if (frame.size() < 8 || !HasValidCrc(frame)) return {};
    if (station_ && std::uint8_t(frame[0]) != *station_) return {};
    const int function = std::uint8_t(frame[1]);
    const int address = Word(frame, 2);
    const auto exception = [&] {
        QByteArray head = frame.left(2);
        head[1] = char(function | 0x80);
        head.append(char(4));
        return std::vector<FakeSerialPort::Arrival>{{delayMs_, WithCrc(head)}};
    };
    switch (function) {
        case 3: {
            const int count = Word(frame, 4);
            QByteArray head = frame.left(2);
            head.append(char(2 * count));
            for (int k = 0; k < count; ++k) {
                const auto found = registers.find(std::uint16_t(address + k));
                const int value = found == registers.end() ? 0 : found->second;
                head.append(char(value >> 8)).append(char(value & 0xFF));
            }
            return {{delayMs_, WithCrc(head)}};
        }
        case 4:
            if (Word(frame, 4) != kRecordRegisters) return exception();
            return record(frame, address);
        case 5:
            // An unset refuseCoil equals no address. The test comes before the value, so switching
            // the coil off is refused as well.
            if (refuseCoil == address) return exception();
            if (Word(frame, 4) == 0xFF00) coils.push_back(address);
            return {{delayMs_, frame}};
        case 6:
            if (refuseWritesTo == address) return exception();
            registers[std::uint16_t(address)] = std::uint16_t(Word(frame, 4));
            return {{delayMs_, frame}};
        case 16: {
            const int count = Word(frame, 4);
            for (int k = 0; k < count; ++k)
                registers[std::uint16_t(address + k)] = std::uint16_t(Word(frame, 7 + 2 * k));
            // The values started at byte 7, after the byte count; the reply repeats only station,
            // function, start and count, under a new CRC.
            return {{delayMs_, WithCrc(frame.left(6))}};
        }
        default:
            return exception();
    }
}

std::vector<FakeSerialPort::Arrival> FakeRecorder::record(const QByteArray& frame, int start) {
    // Records lie 23 registers apart from address 0: start 46 gives 46 / 23 + 1 = record 3.
    const int number = start / kRecordRegisters + 1;
    asked.push_back(number);
    QByteArray head = frame.left(2);
    head.append(char(2 * kRecordRegisters));
    // Memory beyond the count reads as erased flash.
    head.append(number <= records_ ? RecordData(number) : QByteArray(46, char(0xFF)));
    QByteArray reply = WithCrc(head);
    auto aimed = faults_.find(number);
    if (aimed != faults_.end() && aimed->second.times != 0) {
        // A count of 2 spoils two replies and then rests at 0, which means no fault; a negative
        // count is never lowered and so lasts.
        if (aimed->second.times > 0) --aimed->second.times;
        switch (aimed->second.kind) {
            case Fault::BadCrc:
                reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0xFF);
                break;
            case Fault::Silent:
                return {};
            case Fault::Exception: {
                QByteArray exception;
                exception.append(frame[0]).append(char(0x84)).append(char(2));
                reply = WithCrc(exception);
                break;
            }
            case Fault::NoMarker:
                // Byte 3 is the first data byte, after station, function and byte count. The CRC
                // is made anew so that only the marker is wrong.
                head[3] = char(0x00);
                reply = WithCrc(head);
                break;
            case Fault::Short:
                reply = reply.left(20);
                break;
        }
    }
    return {{kRecordDelayMs, reply}};
}
