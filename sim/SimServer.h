#pragma once

#include "FaultPlan.h"
#include "SettingsState.h"
#include "SimCommand.h"
#include "SimSettingsCommand.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <random>
#include <vector>

class ModbusSlave;
class RecorderStation;
class SimLine;
struct SimRequest;

/// The simulator's one loop: frames from the line to the stations and their replies back
/// (through the fault mode), commands from standard input, and the recording timers.
class SimServer {
public:
    /// stopFd becomes readable when the simulator is to end (the signal handler writes it).
    /// Every line serves the same stations; a reply goes back on the line its request came on.
    SimServer(std::vector<SimLine*> lines, ModbusSlave& slave, bool trace, int stopFd);

    /// Replies take the line's time from now on (see SimOptions::lineTime).
    void takeLineTime(int turnaroundMs) {
        lineTime_ = true;
        turnaroundMs_ = turnaroundMs;
    }

    /// Serves until stopFd becomes readable.
    void run();

    /// Writes one line to standard output and flushes it.
    static void PrintLine(const QString& line);

private:
    struct LateReply {
        qint64 dueMs;
        QByteArray bytes;
        SimLine* line;
        quint16 transaction;
    };

    static qint64 NowMs();
    int pollTimeout(qint64 nowMs) const;
    void handleFrame(const SimRequest& request, SimLine& line, qint64 nowMs);
    void readInput(qint64 nowMs);
    void runCommand(const QString& line, qint64 nowMs);
    void sendDueReplies(qint64 nowMs);
    void tickStations(qint64 nowMs);
    SettingsState& stateOf(const RecorderStation* station);
    /// The station of an address, the line's first one for none; null when the line has none.
    RecorderStation* stationAt(std::optional<int> address) const;
    void runSettingsCommand(const SimSettingsCommand& command, const QString& line, qint64 nowMs);
    /// A reply to a request of requestBytes: at once, or taking the line's time.
    void reply(const QByteArray& bytes, int requestBytes, SimLine& line, quint16 transaction);

    std::vector<SimLine*> lines_;
    ModbusSlave& slave_;
    bool trace_;
    int stopFd_;
    FaultPlan faults_;
    std::vector<std::unique_ptr<SettingsState>> states_;  // one per station, in their order
    std::mt19937 random_{std::random_device{}()};
    std::vector<LateReply> late_;
    QByteArray input_;
    bool inputOpen_ = true;
    bool lineTime_ = false;
    int turnaroundMs_ = 0;
};
