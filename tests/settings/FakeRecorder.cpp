/*
 * Answers request frames from a map of registers, so that code above the serial port can be tested
 * without a device. The constructor hooks answer() into the port; answer() checks the frame,
 * changes registers or coils and returns the reply with its delay.
 */
#include "FakeRecorder.h"

#include "Frames.h"

namespace {

int Word(const QByteArray& frame, int index) {
    return std::uint8_t(frame[index]) << 8 | std::uint8_t(frame[index + 1]);
}

}  // namespace

FakeRecorder::FakeRecorder(FakeSerialPort& port, qint64 delayMs) : delayMs_(delayMs) {
    // The port keeps a pointer to this object, so the recorder must stay at its address for as
    // long as the port may send.
    port.setResponder([this](const QByteArray& frame) { return answer(frame); });
}

std::vector<FakeSerialPort::Arrival> FakeRecorder::answer(const QByteArray& frame) {
    // A short or damaged frame gets silence, not an exception; the length check also covers the
    // fixed fields read below.
    if (frame.size() < 8 || !HasValidCrc(frame)) return {};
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
        case 5:
            if (refuseCoil == address) return exception();
            // Only FF 00 counts as switching on; other values are echoed but not recorded.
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
            return {{delayMs_, WithCrc(frame.left(6))}};
        }
        default:
            return exception();
    }
}
