#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class AlarmPanel;
class Clock;
class CommandPanel;
class DeferredMessages;
class DesktopLauncher;
class ExportPanel;
class FileChooser;
class LanguageChoice;
class LinkStatus;
class LiveValuesHub;
class Messages;
class PaintPacer;
class PortPanel;
class ProfilePanel;
class ProfileQuestions;
class PortSettings;
class QTabWidget;
class RealTimePage;
class RecordArchivePanel;
class RecordChartPanel;
class RecordCommands;
class RecordPage;
class RequestBoxes;
class SerialPort;
class SettingsPages;
class StatusPanel;
class StatusPresenter;
class TrafficLog;
class TrafficMonitorWindow;
class TransactionEngine;
struct ProgramValues;

/// frmMain: the one working window. It puts the panels in their places and owns the link
/// that every panel's requests go through.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    /// The port, the clock and the messages come from outside so tests can give fakes;
    /// loadUserTable reads login.set into the user table at start-up.
    MainWindow(QString programFolder, ProgramValues& values, SerialPort& port, Clock& clock,
               Messages& messages, std::function<void()> loadUserTable, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The Load handler: settings files, serial control, port, user table. False, with why,
    /// when the window must not come up.
    bool startUp(QString* why);

    /// Number of measuring points per record; the built recorder's after start-up.
    int PointCount = 0;

    TransactionEngine& engine() { return *engine_; }
    /// The program's one live-values hub: every real-time read is published here.
    LiveValuesHub& liveValues() { return *liveValues_; }
    LinkStatus& linkStatus() { return *status_; }
    PortSettings& portSettings() { return *portSettings_; }
    QTabWidget* SSTab1() const { return SSTab1_; }
    ExportPanel* exportPanel() const { return exportPanel_; }
    RecordChartPanel* recordChartPanel() const { return recordChartPanel_; }
    TrafficLog& trafficLog() { return *trafficLog_; }
    PortPanel& portPanel() { return *portPanel_; }
    /// The traffic monitor, once "通讯监视" has opened it.
    TrafficMonitorWindow* trafficWindow() const { return trafficWindow_.get(); }
    /// The alarms: the limits, the colours of the value boxes, the count and the list.
    AlarmPanel& alarms() { return *alarmPanel_; }
    /// The language of the window, beside the page tabs.
    LanguageChoice* languageChoice() const { return languageChoice_; }

signals:
    /// The window was closed: the program ends.
    void closed();

protected:
    /// Closes the windows beside it too, so that none of them keeps the program running.
    void closeEvent(QCloseEvent* event) override;

private:
    QString programFolder_;
    ProgramValues& values_;
    SerialPort& port_;
    Clock& clock_;
    Messages& messages_;
    std::function<void()> loadUserTable_;
    std::unique_ptr<LinkStatus> status_;
    std::unique_ptr<StatusPresenter> presenter_;
    std::unique_ptr<TransactionEngine> engine_;
    std::unique_ptr<LiveValuesHub> liveValues_;
    std::unique_ptr<DeferredMessages> panelMessages_;
    std::unique_ptr<PortSettings> portSettings_;
    // It asks the engine whether to hold a paint back, so it goes before the engine.
    std::unique_ptr<PaintPacer> paintPacer_;
    RequestBoxes* requestBoxes_;
    PortPanel* portPanel_;
    StatusPanel* statusPanel_;
    CommandPanel* commandPanel_;
    QTabWidget* SSTab1_;
    LanguageChoice* languageChoice_;
    RealTimePage* realTimePage_;
    RecordPage* recordPage_;
    RecordCommands* recordCommands_;
    std::unique_ptr<RecordArchivePanel> recordArchive_;
    std::unique_ptr<FileChooser> fileChooser_;
    std::unique_ptr<DesktopLauncher> launcher_;
    ExportPanel* exportPanel_;
    RecordChartPanel* recordChartPanel_;
    SettingsPages* settingsPages_;
    std::unique_ptr<ProfileQuestions> profileQuestions_;
    ProfilePanel* profilePanel_;
    std::unique_ptr<TrafficLog> trafficLog_;
    std::unique_ptr<TrafficMonitorWindow> trafficWindow_;
    // It hears the hub, so it goes before it.
    std::unique_ptr<AlarmPanel> alarmPanel_;
};
