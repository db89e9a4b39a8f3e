#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LinkStatus;
class Messages;
class PortRecovery;
class TransactionEngine;
struct ProgramValues;

/// The entries of the port list (Combo1) and the rate list (Combo2).
namespace PortLists {
constexpr int kPortEntries = 25;
/// "COM1" to "COM25"; position 0 is port 1.
QString PortEntry(int position);
/// The rates of the list, slowest first.
constexpr qint32 kRates[] = {4800, 9600, 14400, 19200, 38400};
constexpr int kRateEntries = 5;
/// The position of the entry "COM" + port number, if the list has one.
std::optional<int> PortPosition(int portNumber);
/// The position of the entry for the rate, if the list has one.
std::optional<int> RatePosition(qint32 rate);
}  // namespace PortLists

/// The handlers of the port group: choose a port, open, close, save. Each one runs as a
/// command of the transaction engine, so it never closes or reopens the port while a
/// transaction waits for its reply. PortIsOpen lives here.
class PortSettings {
public:
    /// Tells the window what the port now is: the device and, when it did not open, why.
    using StatusListener = std::function<void()>;

    PortSettings(TransactionEngine& engine, LinkStatus& status, ProgramValues& values,
                 Messages& messages, QString programFolder);
    ~PortSettings();

    /// The main-window flag the polling modes read.
    bool PortIsOpen() const { return portIsOpen_; }

    /// Start-up: the serial control set up without opening it, from PortNumber and BaudRate.
    void setUp();
    /// An entry of the port list was chosen (by the user or by the start-up).
    void portChosen(int position);
    /// The Open button, with the chosen entries of the two lists (none chosen: nullopt).
    void openClicked(std::optional<int> portPosition, std::optional<int> ratePosition);
    void closeClicked();
    /// The Save button: opens with the chosen settings and writes comm.set.
    void saveClicked(std::optional<int> portPosition, std::optional<int> ratePosition);

    /// The end of the start-up: PortIsOpen follows whether the port really opened, and a
    /// port that did not is reported. Returns whether it is open.
    bool finishStartup();

    /// The reply-complete option ("应答完整即结束"): off unless replyend.set says on.
    bool endOnWholeReply() const;
    /// Turns the option on or off for every transaction and remembers it in replyend.set; a
    /// file that cannot be written is reported, and the option holds for this run all the same.
    void setEndOnWholeReply(bool on);

    /// Why the port did not open the last time it was tried; empty once it is open.
    const QString& openProblem() const { return openProblem_; }
    /// The reason the port did not open, as long as it still holds for this port number and
    /// device: a reason about another device is no longer true.
    QString openProblemFor(int portNumber, const QString& device) const;
    /// What became of a device that went away while the port was open: the loss, or that
    /// it came back and the port was opened again; empty otherwise.
    const PortRecovery& recovery() const { return *recovery_; }
    const QString& programFolder() const { return programFolder_; }
    Messages& messages() { return messages_; }
    /// ports.set now gives the port number another device. When it is the port in use, the
    /// port is opened again on the new device, so requests go where the port group says;
    /// when the new device does not open, the port stays closed and the user is told.
    void portTableChanged(int portNumber);
    void setStatusListener(StatusListener listener) { statusListener_ = std::move(listener); }

private:
    void applyChosen(int portPosition, std::optional<int> ratePosition);
    void closeForReopen();
    void openPort();
    void statusChanged();

    TransactionEngine& engine_;
    LinkStatus& status_;
    ProgramValues& values_;
    Messages& messages_;
    QString programFolder_;
    bool portIsOpen_ = false;
    QString openProblem_;
    int problemPort_ = 0;
    QString problemDevice_;
    StatusListener statusListener_;
    std::unique_ptr<PortRecovery> recovery_;
};
