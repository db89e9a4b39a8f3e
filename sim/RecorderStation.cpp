/*
 * Plays one recorder around a libmodbus mapping that holds its registers, coils and record memory.
 * A request goes through refusal first, libmodbus then carries it out on the mapping, and apply
 * follows with the effects of a write. The record count, the clock offset and the baud code live
 * in members; refresh copies them into the registers, so it has to run before a read is answered.
 * Records are added from index 0 up, by tick as the interval passes or by preload in one go.
 */
#include "RecorderStation.h"

#include "LiveValues.h"
#include "RegisterMap.h"

#include <algorithm>
#include <new>

using namespace RegisterMap;

namespace {

std::uint8_t Byte(const QByteArray& frame, int index) {
    return static_cast<std::uint8_t>(frame[index]);
}

// Modbus sends the high byte first: 0x01 0x2C is 300. The index is not checked, so the frame must
// be long enough.
int Word(const QByteArray& frame, int index) {
    return Byte(frame, index) << 8 | Byte(frame, index + 1);
}

bool IsBaudRegister(int reg) {
    return reg >= kBaudFirst && reg <= kBaudLast;
}

bool IsValidBaudCode(int code) {
    return code >= 1 && code <= 5;
}

// The clock's read side, the record count and the storage monitor are computed on each
// read; the live values are measured. A master cannot write any of them.
bool IsComputed(int reg) {
    return (reg >= kClockRead && reg <= kRecordCount) || reg == kMonitorRecords ||
           reg == kMonitorMinutes;
}

// Writable are 24 to 149 without 117 to 120, 124 and 125, and the five baud registers. The live
// values and the zeros at 20 to 23 lie below kChannelFirst.
bool IsWritable(int reg) {
    if (IsBaudRegister(reg)) return true;
    if (reg < kChannelFirst || reg >= kChannelEnd) return false;
    // The record count itself is written (0 before clearing), unlike the other computed ones.
    return reg == kRecordCount || !IsComputed(reg);
}

// One register that cannot be written refuses the whole block: 116 with a count of 2 fails on 117.
bool AreWritable(int start, int count) {
    for (int reg = start; reg < start + count; ++reg) {
        if (!IsWritable(reg)) return false;
    }
    return true;
}

// 0 to 149 read as one block (20 to 23 read as zeros), and the baud-rate registers apart.
bool AreReadable(int start, int count) {
    // The end is one past the last register, so start 140 may take a count of 10 but not 11.
    const int end = start + count;
    return end <= kChannelEnd || (start >= kBaudFirst && end <= kBaudLast + 1);
}

}  // namespace

RecorderStation::RecorderStation(int address, qint64 startMs, const QDateTime& startWall)
    : address_(address),
      mapping_(modbus_mapping_new(kCoilCount, 0, kHoldingCount, kInputCount)),
      startMs_(startMs) {
    // A throw here skips the destructor, but then there is no mapping to free.
    if (mapping_ == nullptr) throw std::bad_alloc();
    setDefaults();
    // This reads the interval register, so the defaults have to be in place.
    scheduleFrom(startMs);
    refresh(startMs, startWall);
}

RecorderStation::~RecorderStation() {
    // Copying is deleted, so one station owns the mapping and frees it once.
    modbus_mapping_free(mapping_);
}

void RecorderStation::setDefaults() {
    // Register 136 is also point 7's data length and gets 1 in this loop; the sensor total has to
    // be written after it.
    for (int point = 0; point < kPointCount; ++point) {
        holding(kSensorTypeFirst + point) = 1;
        holding(kDeviceAddressFirst + point) = static_cast<std::uint16_t>(point + 1);
        holding(kRegisterStartFirst + point) = 0;
        holding(kMultiplierFirst + point) = 1;
        holding(kDataLengthFirst + point) = 1;
    }
    holding(kPolledDevices) = kPointCount;
    // The register holds one second less than the period, so 59 stores a record once a minute.
    holding(kRecordInterval) = 59;
    // The recorder reads the sensor total from the data length register of point 7.
    holding(kSensorTotal) = kPointCount;
}

// Only reads and compares, so a refused write leaves the station as it was. Byte 1 is the
// function, bytes 2 and 3 the address, bytes 4 and 5 the value or the count.
int RecorderStation::refusal(const QByteArray& request) const {
    switch (Byte(request, 1)) {
        case MODBUS_FC_READ_HOLDING_REGISTERS: {
            const int count = Word(request, 4);
            // A count out of range is libmodbus's to refuse (illegal data value).
            if (count < 1 || count > MODBUS_MAX_READ_REGISTERS) return 0;
            return AreReadable(Word(request, 2), count) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
        }
        case MODBUS_FC_READ_INPUT_REGISTERS:
            return 0;
        case MODBUS_FC_WRITE_SINGLE_COIL: {
            const int coil = Word(request, 2);
            if (coil == kCoilMissing) return MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
            // The four staged registers must name a real moment before the coil may be switched
            // on. Any other coil value skips the test, and apply does nothing for it either.
            if (coil == kCoilSetClock && Word(request, 4) == 0xFF00) {
                const RecorderClock::Registers set{holding(kClockSet), holding(kClockSet + 1),
                                                   holding(kClockSet + 2), holding(kClockSet + 3)};
                if (!RecorderClock::Decode(set)) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            }
            return 0;
        }
        case MODBUS_FC_WRITE_SINGLE_REGISTER: {
            const int reg = Word(request, 2);
            if (!IsWritable(reg)) return MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
            if (IsBaudRegister(reg) && !IsValidBaudCode(Word(request, 4))) {
                return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
            }
            return 0;
        }
        case MODBUS_FC_WRITE_MULTIPLE_REGISTERS: {
            const int start = Word(request, 2);
            const int count = Word(request, 4);
            // A byte count that does not match, such as 4 for three registers, goes to libmodbus
            // and not into the loop below, which reads count words from byte 7 on.
            if (count < 1 || count > MODBUS_MAX_WRITE_REGISTERS || Byte(request, 6) != 2 * count) {
                return 0;
            }
            if (!AreWritable(start, count)) return MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
            // All baud values are tested before libmodbus stores the block, so a bad code keeps
            // the other registers from being written too.
            for (int i = 0; i < count; ++i) {
                if (IsBaudRegister(start + i) && !IsValidBaudCode(Word(request, 7 + 2 * i))) {
                    return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
                }
            }
            return 0;
        }
        default:
            return MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
    }
}

void RecorderStation::refresh(qint64 nowMs, const QDateTime& wall) {
    const qint64 wallMs = wall.toMSecsSinceEpoch();
    for (int point = 0; point < kPointCount; ++point) {
        // A value pinned by setRegister wins over the computed one on each refresh.
        holding(kLiveFirst + point) = pinned_[point].value_or(LiveValue(address_, point, wallMs));
    }
    for (int reg = kPointCount; reg < kChannelFirst; ++reg)
        holding(reg) = 0;
    const RecorderClock::Registers clock = RecorderClock::Encode(clock_.now(wall));
    std::copy(clock.begin(), clock.end(), &holding(kClockRead));
    // This also replaces a 0 that a master wrote here; the fact that it was written lives on in
    // clearArmed_.
    holding(kRecordCount) = static_cast<std::uint16_t>(recordCount_);
    holding(kMonitorRecords) = static_cast<std::uint16_t>(std::min(recordedSinceStart_, 0xFFFF));
    // Whole minutes only: 119999 ms gives 1. Both monitor values stop at 65535 instead of wrapping
    // to 0.
    holding(kMonitorMinutes) =
        static_cast<std::uint16_t>(std::min<qint64>((nowMs - startMs_) / 60000, 0xFFFF));
    // There is one baud code, so a write to one of the five registers shows in all of them.
    for (int reg = kBaudFirst; reg <= kBaudLast; ++reg)
        holding(reg) = baudCode_;
}

// Expects the written values to be in the mapping already, because a new interval is read back
// from its register.
void RecorderStation::apply(const QByteArray& request, qint64 nowMs, const QDateTime& wall) {
    switch (Byte(request, 1)) {
        case MODBUS_FC_WRITE_SINGLE_REGISTER:
            wrote(Word(request, 2), static_cast<std::uint16_t>(Word(request, 4)), nowMs);
            break;
        case MODBUS_FC_WRITE_MULTIPLE_REGISTERS: {
            const int start = Word(request, 2);
            for (int i = 0; i < Word(request, 4); ++i) {
                wrote(start + i, static_cast<std::uint16_t>(Word(request, 7 + 2 * i)), nowMs);
            }
            break;
        }
        case MODBUS_FC_WRITE_SINGLE_COIL: {
            if (Word(request, 4) != 0xFF00) break;
            const int coil = Word(request, 2);
            // Without a 0 written to the count beforehand, the coil leaves the records alone.
            if (coil == kCoilClearRecords && clearArmed_) clearRecords();
            if (coil == kCoilSetClock) {
                const auto target =
                    RecorderClock::Decode({holding(kClockSet), holding(kClockSet + 1),
                                           holding(kClockSet + 2), holding(kClockSet + 3)});
                // The offset is taken against the time of this request, so the clock shows the
                // target now and runs on from there.
                if (target) clock_.setTo(*target, wall);
            }
            break;
        }
        default:
            break;
    }
}

void RecorderStation::wrote(int reg, std::uint16_t value, qint64 nowMs) {
    // A new interval starts the wait afresh, even when a record was almost due.
    if (reg == kRecordInterval) scheduleFrom(nowMs);
    // Clearing takes two steps: the count written 0, then coil 3.
    if (reg == kRecordCount) clearArmed_ = value == 0;
    if (IsBaudRegister(reg)) baudCode_ = value;
}

void RecorderStation::scheduleFrom(qint64 nowMs) {
    // A register value of 59 gives 60000 ms. A value of 0 sets a time as well, but tick and
    // nextRecordMs test the register first and ignore it.
    nextRecordMs_ = nowMs + (static_cast<qint64>(holding(kRecordInterval)) + 1) * 1000;
}

std::optional<qint64> RecorderStation::nextRecordMs() const {
    if (holding(kRecordInterval) == 0) return std::nullopt;
    return nextRecordMs_;
}

void RecorderStation::tick(qint64 nowMs, const QDateTime& wall) {
    if (holding(kRecordInterval) == 0 || nowMs < nextRecordMs_) return;
    // The result is dropped: with a full memory the schedule runs on and nothing is stored.
    storeRecord(wall);
    const qint64 period = (static_cast<qint64>(holding(kRecordInterval)) + 1) * 1000;
    // Counting from the due time keeps the pace: with a 60 s period, a record due at 60000 and
    // stored at 60150 puts the next at 120000. Stored only at 200000, the next would be due at
    // 260000.
    nextRecordMs_ += period;
    // After a long stall, go on from now instead of catching up in a burst.
    if (nextRecordMs_ <= nowMs) nextRecordMs_ = nowMs + period;
}

bool RecorderStation::storeRecord(const QDateTime& wall) {
    // A full memory turns new records away instead of overwriting the oldest.
    if (recordCount_ >= kMaxRecords) return false;
    // The date follows the recorder's clock but the values follow the system time, so setting the
    // clock shifts the dates and not the values.
    writeRecord(recordCount_, clock_.now(wall), wall.toMSecsSinceEpoch());
    ++recordCount_;
    ++recordedSinceStart_;
    // The pointer counts the input registers in use, which is also where the next record starts.
    // It is split over two 16-bit registers.
    const int pointer = recordCount_ * kRecordRegisters;
    holding(kPointerHigh) = static_cast<std::uint16_t>(pointer >> 16);
    holding(kPointerLow) = static_cast<std::uint16_t>(pointer & 0xFFFF);
    return true;
}

void RecorderStation::preload(int count, const QDateTime& wall) {
    const qint64 spacing = static_cast<qint64>(holding(kRecordInterval)) + 1;
    const QDateTime now = clock_.now(wall);
    for (int index = 0; index < count && index < kMaxRecords; ++index) {
        // Three records at an interval register of 59 lie 120, 60 and 0 seconds back.
        const qint64 back = (count - 1 - index) * spacing;
        writeRecord(index, now.addSecs(-back), wall.toMSecsSinceEpoch() - back * 1000);
    }
    // recordedSinceStart_ stays as it is, so the monitor does not count preloaded records.
    recordCount_ = std::min(count, kMaxRecords);
    const int pointer = recordCount_ * kRecordRegisters;
    holding(kPointerHigh) = static_cast<std::uint16_t>(pointer >> 16);
    holding(kPointerLow) = static_cast<std::uint16_t>(pointer & 0xFFFF);
}

void RecorderStation::writeRecord(int index, const QDateTime& date, qint64 valuesAtMs) {
    const auto ToBcd = RecorderClock::ToBcd;
    std::uint16_t* record = mapping_->tab_input_registers + index * kRecordRegisters;
    const QDate day = date.date();
    const QTime time = date.time();
    // For 17 May 2024, 09:30 the low byte here is 0x24 and the next two words are 0x0517 and
    // 0x0930. Seconds are not kept, so records less than a minute apart can carry the same date.
    record[0] = static_cast<std::uint16_t>(kRecordMarker << 8 | ToBcd(day.year() % 100));
    record[1] = static_cast<std::uint16_t>(ToBcd(day.month()) << 8 | ToBcd(day.day()));
    record[2] = static_cast<std::uint16_t>(ToBcd(time.hour()) << 8 | ToBcd(time.minute()));
    for (int point = 0; point < kPointCount; ++point) {
        record[3 + point] = pinned_[point].value_or(LiveValue(address_, point, valuesAtMs));
    }
}

void RecorderStation::clearRecords() {
    // The length comes from recordCount_, so the memory has to be zeroed before the count is.
    std::fill_n(mapping_->tab_input_registers, recordCount_ * kRecordRegisters, 0);
    recordCount_ = 0;
    holding(kPointerHigh) = 0;
    holding(kPointerLow) = 0;
    // The next clearing needs a new 0 written to the count.
    clearArmed_ = false;
}

std::optional<QString> RecorderStation::setRegister(int reg, std::uint16_t value, qint64 nowMs) {
    if (reg >= kLiveFirst && reg < kLiveFirst + kPointCount) {
        // The pin outlasts refresh and also goes into the records written from now on.
        pinned_[reg - kLiveFirst] = value;
        holding(reg) = value;
        return std::nullopt;
    }
    // This has to come before the IsWritable test, which lets the record count through for a
    // master's write.
    if (reg == kRecordCount || IsComputed(reg)) {
        return QStringLiteral("register %1 is computed by the recorder").arg(reg);
    }
    if (!IsWritable(reg))
        return QStringLiteral("register %1 is not in the recorder's map").arg(reg);
    // The value is stored first because wrote reads a new interval back from the register.
    holding(reg) = value;
    wrote(reg, value, nowMs);
    return std::nullopt;
}
