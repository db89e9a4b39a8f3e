/*
 * Reads and writes the channel registers through the transaction engine, from a single box up to
 * all 101, and switches the update coils. The larger operations are built from the smaller:
 * WriteGroup sends its rows through WriteParameter, and the operations on all boxes walk kParts
 * and hand each part to the group or polled devices functions. A long operation runs as one engine
 * command, looks for a stop between its steps, and returns a report of how far it came and what
 * ended it.
 */
#include "ChannelOperations.h"

#include "ModbusRequests.h"
#include "RecorderMap.h"
#include "RegisterWrites.h"

namespace {

// A long operation runs inside the command that calls it, or is a command of its own.
template <typename Report, typename Work>
Report AsCommand(TransactionEngine& engine, Work work) {
    // Submitted from inside a running command, the work would wait behind that command and an
    // empty report would be returned. A caller outside any command must therefore find the engine
    // idle, where submit runs the work before it returns; the lambda below refers to locals and
    // relies on that.
    if (engine.busy()) return work();
    Report report;
    engine.submit([&] { report = work(); });
    return report;
}

// stop may be null. The flag is read anew at each call, so it can be set while an operation runs.
// An engine that is no longer live counts as a stop too.
bool Stopped(TransactionEngine& engine, const bool* stop) {
    return (stop && *stop) || !engine.live();
}

// The parts of all 101 boxes in box order: a group by its number, or box 80 on its own.
struct Part {
    int group;  // -1 for box 80
    int firstBox;
    int boxes;
};
constexpr RecorderModel kModel = kBuiltRecorder;
// Box 80 stands between groups 3 and 4, so the boxes done after each part are 20, 40, 60, 80, 81
// and 101. The order matters: a count of boxes done is also the number of the next box.
constexpr std::array<Part, 6> kParts{Part{0, kModel.groupFirstBox(0), kGroupSize},
                                     Part{1, kModel.groupFirstBox(1), kGroupSize},
                                     Part{2, kModel.groupFirstBox(2), kGroupSize},
                                     Part{3, kModel.groupFirstBox(3), kGroupSize},
                                     Part{-1, kPolledDevicesBox, 1},
                                     Part{4, kModel.groupFirstBox(4), kGroupSize}};

// A group write's rows as the boxes of all 101.
class RowsAsBoxes : public GroupWriteObserver {
public:
    // done is the number of boxes finished before this group: in group 4, which follows 81 boxes,
    // row 3 is reported as 84 of 101. The observer may be null.
    RowsAsBoxes(ParametersObserver* observer, int done) : observer_(observer), done_(done) {}
    void writingRow(int k) override {
        if (observer_) observer_->progress(done_ + k, kChannelBoxCount);
    }

private:
    ParametersObserver* observer_;
    int done_;
};

}  // namespace

TransactionSpec ParameterReadSpec() {
    return TransactionSpec::plain(200);
}

TransactionSpec GroupReadSpec() {
    TransactionSpec spec = TransactionSpec::indicator(100, 500);
    spec.keepState = true;
    spec.reply = TransactionSpec::Reply::Return;
    return spec;
}

RegistersRead ReadParameter(TransactionEngine& engine, std::uint8_t station, int i) {
    return RegistersOf(
        engine.transact(ReadHoldingRegisters(station, ChannelRegister(i), 1), ParameterReadSpec()));
}

RequestOutcome WriteParameter(TransactionEngine& engine, std::uint8_t station, int i,
                              std::uint16_t wire) {
    return ModbusSetReg(engine, station, ChannelRegister(i), wire);
}

RegistersRead ReadGroup(TransactionEngine& engine, std::uint8_t station, int g) {
    const ParameterGroup& group = ParameterGroups()[std::size_t(g)];
    return RegistersOf(
        engine.transact(ReadHoldingRegisters(station, group.start, kGroupSize), GroupReadSpec()));
}

RequestOutcome UpdateParameters(TransactionEngine& engine, std::uint8_t station, int u) {
    return ModbusSetCoil(engine, station, UpdateCoil(u), true);
}

RegistersRead ReadPolledDevices(TransactionEngine& engine, std::uint8_t station) {
    return ReadParameter(engine, station, kPolledDevicesBox);
}

RequestOutcome WritePolledDevices(TransactionEngine& engine, std::uint8_t station,
                                  std::uint16_t count) {
    return WriteParameter(engine, station, kPolledDevicesBox, count);
}

RequestOutcome UpdatePolledDevices(TransactionEngine& engine, std::uint8_t station) {
    // The polled devices own the last update button, so a button added for a group must not take
    // the last index.
    return UpdateParameters(engine, station, kUpdateButtonCount - 1);
}

// Gives row numbers counted from 1: a failure in rows[4] is returned as 5. Rows that were not sent
// have no entry and are not listed.
std::vector<int> GroupWriteReport::unconfirmed() const {
    std::vector<int> rows;
    for (std::size_t k = 0; k < this->rows.size(); ++k) {
        if (!this->rows[k].ok()) rows.push_back(int(k) + 1);
    }
    return rows;
}

// Rows come before the update, in the order of sending. The pointer leads into this report and is
// valid only as long as the report is. A lost line has no outcome of its own and gives null here,
// so callers check lineLost separately.
const RequestOutcome* GroupWriteReport::firstFailure() const {
    for (const RequestOutcome& row : rows) {
        if (!row.ok()) return &row;
    }
    if (update && !update->ok()) return &*update;
    return nullptr;
}

GroupWriteReport WriteGroup(TransactionEngine& engine, std::uint8_t station, int g,
                            const GroupValues& values, const bool* stop,
                            GroupWriteObserver* observer, bool update) {
    return AsCommand<GroupWriteReport>(engine, [&] {
        const ParameterGroup& group = ParameterGroups()[std::size_t(g)];
        GroupWriteReport report;
        report.group = g;
        for (int k = 0; k < kGroupSize; ++k) {
            // Checked before the row goes out, so a stop leaves whole rows behind and written
            // tells how many.
            if (Stopped(engine, stop)) {
                report.stopped = true;
                break;
            }
            if (observer) observer->writingRow(k);
            RequestOutcome row =
                WriteParameter(engine, station, group.firstBox + k, values[std::size_t(k)]);
            // Not sent means the port is closed, and further rows would fare no better. A row that
            // was sent but not confirmed is counted, and the write goes on to the next.
            if (!row.sent) {
                report.lineLost = true;
                break;
            }
            ++report.written;
            report.rows.push_back(std::move(row));
        }
        // The coil commits the group, so all 20 rows must be sent and confirmed first. The stop is
        // checked again because it may have come during the last row; the report is then complete
        // but has no update.
        if (update && report.complete() && report.unconfirmed().empty() && !Stopped(engine, stop)) {
            RequestOutcome coil = UpdateParameters(engine, station, group.updateIndex);
            if (coil.sent) {
                report.update = std::move(coil);
            } else {
                report.lineLost = true;
            }
        }
        return report;
    });
}

ParametersRead ReadAllParameters(TransactionEngine& engine, std::uint8_t station, const bool* stop,
                                 ParametersObserver* observer) {
    return AsCommand<ParametersRead>(engine, [&] {
        ParametersRead result;
        for (const Part& part : kParts) {
            if (observer) observer->progress(result.read, kChannelBoxCount);
            if (Stopped(engine, stop)) {
                result.stopped = true;
                return result;
            }
            RegistersRead read = part.group < 0 ? ReadPolledDevices(engine, station)
                                                : ReadGroup(engine, station, part.group);
            // A reply with another number of registers than the part has boxes ends the read, as
            // the values could not be assigned to boxes. result.read tells how many boxes from 0
            // on were filled by then.
            if (!read.ok() || int(read.values.size()) != part.boxes) {
                result.failure = std::move(read.request);
                return result;
            }
            for (int k = 0; k < part.boxes; ++k)
                result.values[std::size_t(part.firstBox + k)] = read.values[std::size_t(k)];
            result.read += part.boxes;
        }
        // The loop reports at the start of a part, so the final 101 of 101 is reported here.
        if (observer) observer->progress(result.read, kChannelBoxCount);
        return result;
    });
}

ParametersWrite WriteAllParameters(TransactionEngine& engine, std::uint8_t station,
                                   const ParameterValues& values, const bool* stop,
                                   ParametersObserver* observer) {
    return AsCommand<ParametersWrite>(engine, [&] {
        ParametersWrite result;
        for (const Part& part : kParts) {
            if (part.group < 0) {
                if (observer) observer->progress(result.written, kChannelBoxCount);
                if (Stopped(engine, stop)) {
                    result.stopped = true;
                    return result;
                }
                RequestOutcome write =
                    WritePolledDevices(engine, station, values[std::size_t(part.firstBox)]);
                // The coil follows only a confirmed write, with no stop check between the two.
                // write then holds the coil's outcome, so the failure below is that of the request
                // that went wrong.
                if (write.ok()) write = UpdatePolledDevices(engine, station);
                if (!write.ok()) {
                    result.failure = std::move(write);
                    return result;
                }
                result.written += part.boxes;
                continue;
            }
            GroupValues rows{};
            for (int k = 0; k < kGroupSize; ++k)
                rows[std::size_t(k)] = values[std::size_t(part.firstBox + k)];
            RowsAsBoxes rowObserver(observer, result.written);
            const GroupWriteReport report =
                WriteGroup(engine, station, part.group, rows, stop, &rowObserver, true);
            // Looked at before lineLost: WriteGroup goes on after an unconfirmed row, so the port
            // may have closed later, and the earlier failure is the one reported.
            if (const RequestOutcome* failure = report.firstFailure()) {
                result.failure = *failure;
                return result;
            }
            if (report.lineLost) {
                // The row or the update that found the port closed; nothing of it went out.
                RequestOutcome unsent;
                // If all rows went out, the update was the request left unsent. Otherwise it was
                // the row after the last written: with 6 written, that is firstBox + 6, the
                // seventh row.
                unsent.address =
                    report.complete()
                        ? UpdateCoil(ParameterGroups()[std::size_t(part.group)].updateIndex)
                        : ChannelRegister(part.firstBox + report.written);
                result.failure = unsent;
                return result;
            }
            // A stop after the last row leaves report.stopped false and shows only in the absent
            // update. The rows are then written but not committed, and the part is not added to
            // result.written.
            if (report.stopped || !report.update) {
                result.stopped = true;
                return result;
            }
            result.written += part.boxes;
        }
        if (observer) observer->progress(result.written, kChannelBoxCount);
        return result;
    });
}
