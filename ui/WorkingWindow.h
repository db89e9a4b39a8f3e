#pragma once

#include "Clock.h"
#include "PortLine.h"
#include "PortTable.h"
#include "ProgramFolder.h"
#include "ProgramWindow.h"

#include <memory>

class MainWindow;

/// frmMain with everything it works on, as a login opens it: ports.set read again, the port,
/// the clock, and the window itself, made afresh at every attempt.
class WorkingWindow : public ProgramWindow {
public:
    WorkingWindow(ProgramFolder folder, ProgramValues& values, MessageBoxes& messages);
    ~WorkingWindow() override;
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

    bool open(QString* why) override;

    /// The window once open() made it; null before and after a failed start-up.
    MainWindow* mainWindow() const { return mainWindow_.get(); }

private:
    ProgramFolder folder_;
    ProgramValues& values_;
    MessageBoxes& messages_;
    PortTable portTable_;
    PortLine port_;
    EventLoopClock clock_;
    // Last, so that it goes before the port and the clock it uses.
    std::unique_ptr<MainWindow> mainWindow_;
};
