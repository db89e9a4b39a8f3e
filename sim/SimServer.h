#pragma once

#include "FaultMode.h"
#include "FrameSplitter.h"
#include "RecordFaults.h"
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
class PtyLink;
class RecorderStation;

/// The simulator's one loop: frames from the line to the stations and their replies back
/// (through the fault mode), commands from standard input, and the recording timers.
class SimServer {
public:
    /// stopFd becomes readable when the simulator is to end (the signal handler writes it).
    SimServer(PtyLink& link, ModbusSlave& slave, bool trace, int stopFd);

    /// Serves until stopFd becomes readable.
    void run();

    /// Writes one line to standard output and flushes it.
    static void PrintLine(const QString& line);

private:
    struct LateReply {
        qint64 dueMs;
        QByteArray bytes;
    };

    static qint64 NowMs();
    int pollTimeout(qint64 nowMs) const;
    void readLine(qint64 nowMs);
    void handleFrame(const QByteArray& frame, qint64 nowMs);
    void readInput(qint64 nowMs);
    void runCommand(const QString& line, qint64 nowMs);
    void sendDueReplies(qint64 nowMs);
    void tickStations(qint64 nowMs);
    void send(const QByteArray& bytes);
    /// The mode for the request at hand: a spoil under way, else the lasting mode.
    FaultMode takeMode();
    FaultMode modeFor(const QByteArray& frame);
    SettingsState& stateOf(const RecorderStation* station);
    void runSettingsCommand(const SimSettingsCommand& command, const QString& line, qint64 nowMs);

    PtyLink& link_;
    ModbusSlave& slave_;
    bool trace_;
    int stopFd_;
    FrameSplitter splitter_;
    FaultMode mode_;
    SimCommand::Spoil spoil_{FaultMode{}, 0, 0};
    RecordFaults recordFaults_;
    std::optional<AimedFault> aimed_;
    std::vector<std::unique_ptr<SettingsState>> states_;  // one per station, in their order
    std::mt19937 random_{std::random_device{}()};
    std::vector<LateReply> late_;
    QByteArray input_;
    bool inputOpen_ = true;
};
