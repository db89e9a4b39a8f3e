#pragma once

#include "ChannelParameters.h"
#include "RequestOutcome.h"
#include "TransactionEngine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// The channel parameters as operations with results: a register, a group of 20, its update
/// coil, and all 101 boxes at once. Each runs its requests on the engine: called from a
/// command it is part of that command; the long ones (a group write, all 101) called with the
/// engine idle make themselves a command. No widgets: the window's handlers and the command
/// line both drive them.

/// The 16-bit register values of the 101 channel boxes, by box index, as they travel.
using ParameterValues = std::array<std::uint16_t, kChannelBoxCount>;
/// The 20 values of one group, row 1 first.
using GroupValues = std::array<std::uint16_t, kGroupSize>;

/// "读参数": one plain read of 200 ms.
TransactionSpec ParameterReadSpec();
/// "读所有": the indicator cycle of 100 and 500 ms; txtState is left to the caller.
TransactionSpec GroupReadSpec();

/// Box i's register (function 3, one register).
RegistersRead ReadParameter(TransactionEngine& engine, std::uint8_t station, int i);
/// Box i's register := wire (function 6).
RequestOutcome WriteParameter(TransactionEngine& engine, std::uint8_t station, int i,
                              std::uint16_t wire);
/// The 20 registers of group g (function 3).
RegistersRead ReadGroup(TransactionEngine& engine, std::uint8_t station, int g);
/// The update coil of cmdWriteEEp(u) switched on: the recorder takes up what was written.
RequestOutcome UpdateParameters(TransactionEngine& engine, std::uint8_t station, int u);

/// Box 80, the number of polled devices, its write and its update coil 5.
RegistersRead ReadPolledDevices(TransactionEngine& engine, std::uint8_t station);
RequestOutcome WritePolledDevices(TransactionEngine& engine, std::uint8_t station,
                                  std::uint16_t count);
RequestOutcome UpdatePolledDevices(TransactionEngine& engine, std::uint8_t station);

/// Told which row of a group write goes out next.
class GroupWriteObserver {
public:
    virtual ~GroupWriteObserver() = default;
    /// Row k (0 to 19) of the group is about to be written.
    virtual void writingRow(int k) = 0;
};

/// What a group write did.
struct GroupWriteReport {
    int group = 0;
    int written = 0;        ///< rows sent, from row 1 on
    bool stopped = false;   ///< the stop flag (or the program ending) kept the next row back
    bool lineLost = false;  ///< the next row could not go out: the port was closed or gone
    std::vector<RequestOutcome> rows;      ///< the rows sent, in order
    std::optional<RequestOutcome> update;  ///< the update coil, when asked for and sent

    bool complete() const { return written == kGroupSize; }
    /// The rows (1 to 20) sent whose echo did not come back.
    std::vector<int> unconfirmed() const;
    /// The first request that did not come back as asked (a row, then the update), if any.
    const RequestOutcome* firstFailure() const;
};

/// Writes the 20 values of group g one row after the other (function 6), as "写所有" does.
/// *stop is looked at before each row; true keeps the rest back. With update, the group's
/// update coil follows, but only when all 20 rows came back as their echo: it would commit
/// a table half old and half new.
GroupWriteReport WriteGroup(TransactionEngine& engine, std::uint8_t station, int g,
                            const GroupValues& values, const bool* stop = nullptr,
                            GroupWriteObserver* observer = nullptr, bool update = false);

/// Told how a read or write of all 101 parameters goes.
class ParametersObserver {
public:
    virtual ~ParametersObserver() = default;
    /// done of total boxes are through; called before each request and once at the end.
    virtual void progress(int done, int total) = 0;
};

/// What a read of all 101 parameters gave.
struct ParametersRead {
    ParameterValues values{};  ///< by box; only the first `read` boxes are the recorder's
    int read = 0;              ///< boxes read, in box order from box 0
    bool stopped = false;      ///< the stop flag ended it
    std::optional<RequestOutcome> failure;  ///< the request that ended it, unanswered

    bool complete() const { return read == kChannelBoxCount; }
};

/// What a write of all 101 parameters did.
struct ParametersWrite {
    int written = 0;  ///< boxes written and taken up by their update coil, in box order
    bool stopped = false;
    std::optional<RequestOutcome> failure;  ///< the request that ended it, unconfirmed

    bool complete() const { return written == kChannelBoxCount; }
};

/// Reads the 101 boxes: groups 0 to 3, box 80, group 4, each group in one request, so that
/// the boxes come in their order. The first part that does not come whole ends the read;
/// *stop is looked at before each part.
ParametersRead ReadAllParameters(TransactionEngine& engine, std::uint8_t station,
                                 const bool* stop = nullptr,
                                 ParametersObserver* observer = nullptr);

/// Writes the 101 boxes in the same order, each group row by row followed by its update
/// coil, box 80 followed by coil 5. The first request that is not confirmed ends the write
/// before the part's update coil, so that nothing half written is taken up; *stop is looked at
/// before each row.
ParametersWrite WriteAllParameters(TransactionEngine& engine, std::uint8_t station,
                                   const ParameterValues& values, const bool* stop = nullptr,
                                   ParametersObserver* observer = nullptr);
