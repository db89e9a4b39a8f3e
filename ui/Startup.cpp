/*
 * Fills the shared values and request boxes from the two settings files, then brings up the serial
 * side. Both files are read before any serial set-up, so a failed read stops before the port is
 * touched, though comm.set's values may already be stored.
 */
#include "Startup.h"

#include "PortPanel.h"
#include "PortSettings.h"
#include "ProgramValues.h"
#include "RecorderModel.h"
#include "RequestBoxes.h"
#include "SettingsFiles.h"

#include <QLineEdit>

bool RunStartup(const StartupParts& parts, QString* why) {
    const std::optional<CommSettings> comm = SettingsFiles::ReadComm(parts.programFolder, why);
    if (!comm) return false;
    parts.values.PortNumber = comm->PortNumber;
    parts.values.BaudRate = comm->BaudRate;

    const std::optional<ModSettings> mod = SettingsFiles::ReadModSet(parts.programFolder, why);
    if (!mod) return false;
    parts.requestBoxes.txtStationID()->setText(QString::number(mod->defaultStation()));
    parts.PointCount = kBuiltRecorder.points;
    parts.requestBoxes.txtDataLength()->setText(QString::number(kBuiltRecorder.points));

    parts.portSettings.setUp();
    // Choosing the port opens it, so the rate must be in place first.
    parts.portPanel.selectRate(parts.values.BaudRate);
    parts.portPanel.selectPort(parts.values.PortNumber);
    if (parts.loadUserTable) parts.loadUserTable();
    parts.portSettings.finishStartup();
    return true;
}
