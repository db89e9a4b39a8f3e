#pragma once

#include <QString>

class MessageBoxes;
struct ProgramFolder;
struct ProgramValues;

/// The main window as the program holds it after a login, with the port and the clock it
/// works on. It lives in a library of its own, opened at the first login, so that the login
/// window starts without the pages, the charts and the network. Destroying it closes the
/// windows beside it and releases the port.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;

    /// The main window's start-up (settings files, serial control, port, user table), then
    /// the window shown. False, with why in words, when it must not come up; it may be tried
    /// again then.
    virtual bool open(QString* why) = 0;
};

/// The library's one entry: a main window not yet opened on the program's folder, values
/// and messages, which must outlive it.
using MakeProgramWindow = ProgramWindow* (*)(const ProgramFolder& folder, ProgramValues& values,
                                             MessageBoxes& messages);
/// The entry's name in the library; the number changes with the entry's shape.
inline constexpr char kMakeProgramWindowName[] = "recorder_companion_program_window_1";
