#pragma once

#include "RecorderStation.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <modbus/modbus.h>

#include <memory>
#include <optional>
#include <vector>

/// The stations of the line behind one libmodbus RTU slave. Each frame goes through a
/// socketpair into a libmodbus context set to the station the frame names, so that libmodbus
/// checks the frame and its CRC and makes the reply; the reply comes back out of the pair.
class ModbusSlave {
public:
    /// A frame that libmodbus took: right CRC, for a station of this line.
    struct Request {
        RecorderStation* station = nullptr;
        QByteArray frame;
    };

    ModbusSlave(const std::vector<int>& stations, qint64 startMs, const QDateTime& startWall);
    ~ModbusSlave();
    ModbusSlave(const ModbusSlave&) = delete;
    ModbusSlave& operator=(const ModbusSlave&) = delete;

    /// Empty when the slave is ready, else why it is not.
    const QString& failure() const { return failure_; }

    /// The request in a frame from the line, or nothing when the recorder ignores the frame.
    std::optional<Request> accept(const QByteArray& frame);
    /// The recorder's reply to a request; its effects take place.
    QByteArray reply(const Request& request, qint64 nowMs, const QDateTime& wall);
    /// An exception reply with the given code (1 to 11); the request has no effect.
    QByteArray replyException(const Request& request, int code);

    const std::vector<std::unique_ptr<RecorderStation>>& stations() const { return stations_; }

private:
    RecorderStation* station(int address) const;
    QByteArray takeReply();
    void drainContextSide();

    std::vector<std::unique_ptr<RecorderStation>> stations_;
    modbus_t* context_ = nullptr;
    int contextSide_ = -1;  // the socket libmodbus reads and writes
    int lineSide_ = -1;     // the socket this class writes frames into and reads replies from
    QString failure_;
};
