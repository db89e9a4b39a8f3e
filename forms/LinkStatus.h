#pragma once

#include <QObject>
#include <QString>

/// What the status panel shows of the link: the request and reply texts, the status image in
/// front and the replies / requests counters. The presenter (StatusPresenter) fills it from
/// each transaction, the handlers set it where the window's rules say; the panels show it,
/// tests read it.
class LinkStatus : public QObject {
    Q_OBJECT
public:
    /// PortOpen: the port is open and nothing has been exchanged on it yet.
    enum class Image { Connected, Yellow, NotConnected, PortOpen };

    using QObject::QObject;

    /// The last request as hex (CommandHex), as txtCommand shows it.
    const QString& command() const { return command_; }
    void setCommand(const QString& text);
    /// The last reply as hex, as txtState shows it.
    const QString& state() const { return state_; }
    void setState(const QString& text);

    Image front() const { return front_; }
    void bringToFront(Image image);
    /// The port opened: the red lamp says a closed port, so an open one shows so until the
    /// first exchange.
    void portOpened() {
        if (front_ == Image::NotConnected) bringToFront(Image::PortOpen);
    }

    /// lblCounter: requests sent by indicator transactions.
    qint64 requests() const { return requests_; }
    /// lblRecCount: replies of at least three bytes to those requests.
    qint64 replies() const { return replies_; }
    void setRequests(qint64 value);
    void setReplies(qint64 value);
    void advanceRequests() { setRequests(requests_ + 1); }
    void advanceReplies() { setReplies(replies_ + 1); }

signals:
    void commandChanged(const QString& text);
    void stateChanged(const QString& text);
    void frontChanged(LinkStatus::Image image);
    void requestsChanged(qint64 value);
    void repliesChanged(qint64 value);

private:
    QString command_;
    QString state_;
    // The stack starts with the not-connected image on top: nothing has been exchanged yet.
    Image front_ = Image::NotConnected;
    qint64 requests_ = 0;
    qint64 replies_ = 0;
};
