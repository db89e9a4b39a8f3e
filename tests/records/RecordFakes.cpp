/*
 * Plays the recorder's side of the line: it takes a request frame apart and returns the reply with
 * its delay, or nothing for silence. It answers the record count and whole records of 20 values,
 * whose bytes follow from the record number, and spoils the replies a test has chosen.
 */
#include "RecordFakes.h"

#include "Frames.h"

// The minute is BCD and repeats after 60 records; the values tell records apart. Record 5 has
// minute 05 and values from 500, that is 01 F4.
QByteArray FakeRecorder::RecordData(int number) {
    QByteArray data;
    data.append(char(0x5B)).append(char(0x26)).append(char(0x12)).append(char(0x05));
    data.append(char(0x09)).append(char(number % 60 / 10 * 16 + number % 10));
    for (int p = 0; p < 20; ++p) {
        const int value = number * 100 + p;
        data.append(char(value >> 8)).append(char(value & 0xFF));
    }
    return data;
}

std::vector<FakeSerialPort::Arrival> FakeRecorder::operator()(const QByteArray& frame) {
    if (std::uint8_t(frame[0]) != station_) return {};
    const int function = std::uint8_t(frame[1]);
    const int start = std::uint8_t(frame[2]) << 8 | std::uint8_t(frame[3]);
    const int count = std::uint8_t(frame[4]) << 8 | std::uint8_t(frame[5]);
    QByteArray head;
    head.append(frame[0]).append(frame[1]);
    if (function == 3 && start == 0x79 && count == 1) {
        const int value = countRegister_ >= 0 ? countRegister_ : records_;
        head.append(char(2)).append(char(value >> 8)).append(char(value & 0xFF));
        return {{30, WithCrc(head)}};
    }
    if (function != 4 || count != 23) return {};
    const int number = start / 23 + 1;
    // Noted before any fault is applied, so asked also lists the tries that get no answer.
    asked.push_back(number);
    head.append(char(46));
    // Memory beyond the count reads as erased flash.
    head.append(number <= records_ ? RecordData(number) : QByteArray(46, char(0xFF)));
    QByteArray reply = WithCrc(head);
    auto aimed = faults_.find(number);
    // A positive count is used up by one per request and 0 means spent; a negative one does not
    // run out.
    if (aimed != faults_.end() && aimed->second.times != 0) {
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
                // Index 3 is the first data byte. The CRC is made anew, so only the marker is
                // wrong.
                head[3] = char(0x00);
                reply = WithCrc(head);
                break;
            case Fault::Short:
                reply = reply.left(20);
                break;
        }
    }
    return {{60, reply}};
}
