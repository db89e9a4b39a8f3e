#pragma once

#include "MbapStream.h"
#include "NetworkAddress.h"
#include "SerialPort.h"

#include <QTcpSocket>

#include <functional>
#include <optional>

/// A recorder's line behind the network: RTU over TCP (a serial device server that passes
/// the bytes through) or a Modbus TCP gateway. Through a device server the engine sends and
/// takes RTU frames as on a serial line; to a gateway it hands the station and PDU without a
/// CRC, which go out behind an MBAP header with a transaction id of its own and the station
/// as unit id, and a reply counts only with the transaction and unit id of the request out,
/// handed back as the unit id and PDU its framing checked. Discarding the input before the
/// next request drops a gateway frame still half in as well.
///
/// Opening connects within a time limit of its own, keeping the window's events going
/// meanwhile. A connection that drops is a lost line, as an unplugged adapter is; what came
/// whole before it dropped is still there to be taken.
class NetworkLine : public SerialPort {
public:
    using DeviceResolver = std::function<QString(int portNumber)>;
    /// The longest a connect may take before the port gives up on it.
    static constexpr int kConnectLimitMs = 5000;

    explicit NetworkLine(DeviceResolver resolver);
    ~NetworkLine() override;

    void setPortNumber(int portNumber) override { portNumber_ = portNumber; }
    int portNumber() const override { return portNumber_; }
    /// Only the quiet times follow it: the line's own rate is the device server's.
    void setBaudRate(qint32 baudRate) override { baudRate_ = baudRate; }
    qint32 baudRate() const override { return baudRate_; }
    QString deviceFor(int portNumber) const override;

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    PortProblem openError() const override { return openError_; }
    QString openDevice() const override { return open_ ? openDevice_ : QString(); }

    void discardInput() override;
    bool send(const QByteArray& bytes) override;
    QByteArray takeInput() override;
    QByteArray peekInput() override;
    /// Only a connect tells whether the far end is there.
    bool deviceIsPresent() const override { return true; }
    bool isNetworkLine() const override { return true; }
    FrameCheck frameCheck() const override {
        return address_.framing == NetworkAddress::Framing::ModbusTcp ? FrameCheck::Line
                                                                      : FrameCheck::Crc;
    }
    void setFramingObserver(LineFramingObserver* observer) override { framing_ = observer; }

    void setConnectLimitMs(int ms) { connectLimitMs_ = ms; }
    int connectLimitMs() const { return connectLimitMs_; }

private:
    void pump();
    /// Replies into the engine's input, refused bytes to the monitor.
    void report(const std::vector<Mbap::Stream::Piece>& pieces);
    /// Closes the connection, leaving what was taken in for the engine to take.
    void hangUp();
    void onError(QAbstractSocket::SocketError error);

    DeviceResolver resolver_;
    QTcpSocket socket_;
    int portNumber_ = 1;
    qint32 baudRate_ = 9600;
    int connectLimitMs_ = kConnectLimitMs;
    bool open_ = false;
    bool connecting_ = false;
    PortProblem openError_;
    QString openDevice_;
    NetworkAddress address_;
    LineFramingObserver* framing_ = nullptr;
    /// What a gateway sends, cut into frames.
    Mbap::Stream stream_;
    /// The RTU bytes the engine takes.
    QByteArray input_;
    quint16 transaction_ = 0;
};
