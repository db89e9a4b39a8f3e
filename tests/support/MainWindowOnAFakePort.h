#pragma once

#include "FakeSerialPort.h"
#include "MainWindow.h"
#include "ProgramValues.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "VirtualClock.h"

/// The main window on a fake port and virtual time, in a program folder holding the
/// delivered settings files (port 4 at 19200, device address 21). Its start-up is left to
/// the test.
struct MainWindowOnAFakePort {
    MainWindowOnAFakePort() {
        folder.write(QStringLiteral("comm.set"), "4,19200\r\n");
        folder.write(QStringLiteral("ModSet.set"), "1,21,20,1\r\n");
    }

    TempProgramFolder folder;
    VirtualClock clock;
    FakeSerialPort port{clock};
    ProgramValues values;
    RecordingMessages messages;
    MainWindow window{folder.path(), values, port, clock, messages, [] {}};
};
