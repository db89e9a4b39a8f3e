#pragma once

#include <QString>

#include <functional>

class PortPanel;
class PortSettings;
class RequestBoxes;
struct ProgramValues;

/// What the main window's start-up works on.
struct StartupParts {
    QString programFolder;
    ProgramValues& values;
    RequestBoxes& requestBoxes;
    PortPanel& portPanel;
    PortSettings& portSettings;
    /// Number of measuring points per record, set to the built recorder's.
    int& PointCount;
    /// Reads login.set into the user table again.
    std::function<void()> loadUserTable;
};

/// The main window's Load handler: comm.set, ModSet.set, the serial control, the choice in
/// the rate list and then the port list (which opens the port), the user table, and the
/// port message. False, with why in words, when a settings file is missing, cannot be read
/// or holds a field that is not a number; the window must not come up then.
bool RunStartup(const StartupParts& parts, QString* why);
