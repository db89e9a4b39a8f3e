#pragma once

#include "Clock.h"
#include "MainWindow.h"
#include "Messages.h"
#include "PortLine.h"
#include "PortTable.h"
#include "ProgramValues.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include <memory>

/// A modal box would stop a benchmark where nobody can close it: each message is printed.
class PrintedMessages : public Messages {
public:
    void show(const Message& message) override;
    int count = 0;
};

/// The real main window on the real serial port, in a program folder of its own whose port 1
/// is the simulator's link at 19200, as the program's own start-up builds it after a login.
/// Driven through its own controls, found by name.
class WindowOnSimulator {
public:
    /// Writes the settings files into folder (the device address is the window's station)
    /// and starts the window up. False, with why, when it does not come up.
    bool start(const QString& folder, const QString& link, int station, QString* why);

    MainWindow& window() { return *window_; }
    PortLine& port() { return port_; }
    EventLoopClock& clock() { return clock_; }
    PrintedMessages& messages() { return messages_; }

    /// The control of that name; the program ends with a message when the window has none.
    template <typename T>
    T* find(const char* name) {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (!found) missing(name);
        return found;
    }
    void type(const char* box, const QString& text) { find<QLineEdit>(box)->setText(text); }
    void click(const char* button) { find<QAbstractButton>(button)->click(); }
    /// Turns the reply-complete option on or off through its check box.
    void setWholeReply(bool on);

private:
    [[noreturn]] static void missing(const char* name);

    QString folder_;
    ProgramValues values_;
    PrintedMessages messages_;
    // Read again when the window starts on its folder.
    std::unique_ptr<PortTable> portTable_ = std::make_unique<PortTable>(QString());
    PortLine port_{[this](int portNumber) { return portTable_->deviceFor(portNumber); }};
    EventLoopClock clock_;
    // Last, so that it goes before the port and the clock it uses.
    std::unique_ptr<MainWindow> window_;
};

/// Without an X display, starts this program again under xvfb-run (a private display, so the
/// window is drawn as on a desktop); false when that could not be started. With one, true.
bool RunOnAnXDisplay(int argc, char** argv);
