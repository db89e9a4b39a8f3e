/*
 * Holds a constant table of register blocks and coils, each with the buttons that read or write
 * it, and looks addresses up in it. Find() scans the rows from the top, and Table() gives a view
 * of the same rows. Nothing changes at run time, so the calls need no order and a row's pointer
 * stays valid throughout.
 */
#include "RecorderMap.h"

#include <array>

namespace RecorderMap {

namespace {

using Kind = Entry::Kind;

constexpr int kPoints = kBuiltRecorder.points;

// Rows of one kind must not overlap, since Find() stops at the first match: a row for 0088 placed
// below the data lengths would never be found. The number passed to cmdWriteEEp is not the coil
// address: cmdWriteEEp(3) goes with coil 4 and cmdWriteEEp(4) with coil 6.
constexpr std::array kTable{
    Entry{Kind::Holding, kSensorTypes, kPoints, "cmdReadP(0..19), cmdReadAlarm(0)",
          "cmdWriteP(0..19), cmdSetAll(0)", "sensor type of points 1 to 20"},
    Entry{Kind::Holding, kDeviceAddresses, kPoints, "cmdReadP(20..39), cmdReadAlarm(1)",
          "cmdWriteP(20..39), cmdSetAll(1)", "RS-485 polling device address of points 1 to 20"},
    Entry{Kind::Holding, kRegisterStarts, kPoints, "cmdReadP(40..59), cmdReadAlarm(2)",
          "cmdWriteP(40..59), cmdSetAll(2)", "RS-485 polling register start of points 1 to 20"},
    Entry{Kind::Holding, kMultipliers, kPoints, "cmdReadP(60..79), cmdReadAlarm(3)",
          "cmdWriteP(60..79), cmdSetAll(3)", "data multiplier of points 1 to 20"},
    Entry{Kind::Holding, kPolledDevices, 1, "cmdReadP(80)", "cmdWriteP(80)",
          "number of polled RS-485 devices"},
    Entry{Kind::Holding, kRecordInterval, 1, "cmdReadInterv", "cmdSetRecInt", "record interval"},
    Entry{Kind::Holding, kClockRead, 4, "cmdTimeRead", "", "recorder clock, read side"},
    Entry{Kind::Holding, kRecordCount, 1, "cmdPoint", "cmdClearRecCount (function 16)",
          "number of stored records"},
    Entry{Kind::Holding, kRecordPointer, 2, "", "cmdWriteREC (function 16)", "record pointer"},
    Entry{Kind::Holding, kStorageMonitor, 2, "cmdStartMonitor", "", "storage state monitor"},
    Entry{Kind::Holding, kClockSetSecond, 4, "",
          "cmdTimeWrite (in the order 0081, 0080, 007F, 007E)", "recorder clock, set side"},
    Entry{Kind::Holding, kDataLengths, kPoints,
          "cmdReadP(81..100), cmdReadAlarm(4), cmdReadSensorS", "cmdWriteP(81..100), cmdSetAll(4)",
          "RS-485 polling data length of points 1 to 20; 0088 is also the sensor total"},
    Entry{Kind::Holding, kBaudChange + 1, 5, "", "cmdBuadRate (0A00 + the current code)",
          "baud-rate change"},
    Entry{Kind::Coil, kCoilSensorTypes, 1, "", "cmdWriteEEp(0)", "update the sensor types"},
    Entry{Kind::Coil, kCoilDeviceAddresses, 1, "", "cmdWriteEEp(1)",
          "update the polling device addresses"},
    Entry{Kind::Coil, kCoilRegisterStarts, 1, "", "cmdWriteEEp(2)",
          "update the polling register starts"},
    Entry{Kind::Coil, kCoilClearRecords, 1, "", "cmdClearRecCount",
          "clear the records, after register 0079 was zeroed"},
    Entry{Kind::Coil, kCoilMultipliers, 1, "", "cmdWriteEEp(3)", "update the multipliers"},
    Entry{Kind::Coil, kCoilPolledDevices, 1, "", "cmdWriteEEp(5)",
          "update the number of polled devices"},
    Entry{Kind::Coil, kCoilDataLengths, 1, "", "cmdWriteEEp(4)", "update the polling data lengths"},
    Entry{Kind::Coil, kCoilSetClock, 1, "", "cmdTimeWrite",
          "commit the clock, after the four set registers were written"},
};

}  // namespace

std::span<const Entry> Table() {
    return kTable;
}

const Entry* Find(Entry::Kind kind, std::uint16_t address) {
    for (const Entry& entry : kTable) {
        // Coils and registers number their addresses separately, so the kind must match too. The
        // end is exclusive: register 123 falls in the record pointer's row (122 + 2 = 124), while
        // 124 belongs to the storage monitor. The sum is an int and cannot wrap at 65536.
        if (entry.kind == kind && address >= entry.first && address < entry.first + entry.count) {
            return &entry;
        }
    }
    // Gaps between rows end here, such as coil 7, or register 0A00, as the baud-rate row starts at
    // 0A01.
    return nullptr;
}

}  // namespace RecorderMap
