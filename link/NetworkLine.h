#pragma once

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
/// handed back as the unit id and PDU its framing checked.
///
/// Opening connects within a time limit of its own, keeping the window's events going
/// meanwhile. A connection that drops is a lost line, as an unplugged adapter is.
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
    QString openError() const override { return openError_; }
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
    QString where(const QString& device) const;
    void pump();
    void takeGatewayFrames();
    void onError(QAbstractSocket::SocketError error);

    DeviceResolver resolver_;
    QTcpSocket socket_;
    int portNumber_ = 1;
    qint32 baudRate_ = 9600;
    int connectLimitMs_ = kConnectLimitMs;
    bool open_ = false;
    bool connecting_ = false;
    QString openError_;
    QString openDevice_;
    NetworkAddress address_;
    LineFramingObserver* framing_ = nullptr;
    /// Bytes off the socket not yet a whole gateway frame.
    QByteArray stream_;
    /// The RTU bytes the engine takes.
    QByteArray input_;
    quint16 transaction_ = 0;
    /// The transaction and unit id of the request out, while there is one.
    struct Asked {
        quint16 transaction;
        quint8 unit;
    };
    std::optional<Asked> asked_;
};
