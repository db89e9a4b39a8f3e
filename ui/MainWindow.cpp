/*
 * Builds the working window and wires its panels to one serial link. The panels' requests share a
 * single TransactionEngine working on the port; a presenter built on LinkStatus watches that
 * engine, and the status and command panels are built on the same LinkStatus. Real-time values
 * reach the alarms through the shared LiveValuesHub. Construction order matters: later parts take
 * references to earlier ones, and the lambdas that name a part made further down count on being
 * called only afterwards. startUp() runs once everything is built, and the destructor unhooks
 * observers and hub users before the members go.
 */
#include "MainWindow.h"

#include "AlarmPanel.h"
#include "CommandPanel.h"
#include "CounterGroup.h"
#include "DeferredMessages.h"
#include "DesktopServices.h"
#include "DialogFileChooser.h"
#include "ExportPanel.h"
#include "Language.h"
#include "LanguageChoice.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "MonitorGroup.h"
#include "PaintPacer.h"
#include "PortPanel.h"
#include "PortSettings.h"
#include "ProfileDifferenceDialog.h"
#include "ProfileGroup.h"
#include "ProfilePanel.h"
#include "ProgramIcon.h"
#include "ProgramValues.h"
#include "RealTimePage.h"
#include "RecordArchivePanel.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordCommands.h"
#include "RecordPage.h"
#include "RequestBoxes.h"
#include "SettingsPages.h"
#include "Startup.h"
#include "StatusPanel.h"
#include "StatusPresenter.h"
#include "TrafficLog.h"
#include "TrafficMonitorWindow.h"
#include "TransactionEngine.h"
#include "TrendWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// 16080 x 10950 twips at 15 twips a pixel.
constexpr QSize kClientSize(1072, 730);
// Twenty paints a second at most while the line is busy: during a fast download or polling
// at 1 ms the boxes change far more often than anyone can read them, and each paint holds the
// window's events up.
constexpr int kPaintEveryMs = 50;

}  // namespace

// Members are initialised in the order the header declares them, and this list relies on it:
// presenter_ needs status_, panelMessages_ needs the engine, and portSettings_ needs the engine,
// the status and panelMessages_. Moving one of those declarations could hand out a reference to an
// object that does not exist yet.
MainWindow::MainWindow(QString programFolder, ProgramValues& values, SerialPort& port, Clock& clock,
                       Messages& messages, std::function<void()> loadUserTable, QWidget* parent)
    : QWidget(parent),
      programFolder_(std::move(programFolder)),
      values_(values),
      port_(port),
      clock_(clock),
      messages_(messages),
      loadUserTable_(std::move(loadUserTable)),
      status_(std::make_unique<LinkStatus>()),
      presenter_(std::make_unique<StatusPresenter>(*status_)),
      engine_(std::make_unique<TransactionEngine>(port_, clock_)),
      liveValues_(std::make_unique<LiveValuesHub>()),
      panelMessages_(std::make_unique<DeferredMessages>(messages_, *engine_)),
      portSettings_(std::make_unique<PortSettings>(*engine_, *status_, values_, *panelMessages_,
                                                   programFolder_)) {
    setObjectName(QStringLiteral("frmMain"));
    // presenter_ is declared before engine_, so it is destroyed after it and this pointer needs no
    // detaching in the destructor.
    engine_->setWatcher(presenter_.get());
    // Only while a transaction waits on the line: what changes then changes with the traffic.
    paintPacer_ =
        std::make_unique<PaintPacer>(this, kPaintEveryMs, [this] { return engine_->waiting(); });
    setWindowTitle(tr("KV5086T智能RS485动态水分记录仪随机软件V14.12.10"));
    setWindowIcon(ProgramIcon());
    resize(kClientSize);

    // The panels get no parent here; the layouts and the tab widget adopt them later. Qt therefore
    // deletes them in the QWidget destructor, after the unique_ptr members have already gone.
    requestBoxes_ = new RequestBoxes;
    portPanel_ = new PortPanel(*portSettings_, port_);
    statusPanel_ = new StatusPanel(*status_);
    commandPanel_ = new CommandPanel(*status_);
    trafficLog_ = std::make_unique<TrafficLog>();
    // One log listens at two levels, the engine's transactions and the port's framing. Both hold a
    // plain pointer to it, which the destructor has to clear.
    engine_->setObserver(trafficLog_.get());
    port_.setFramingObserver(trafficLog_.get());
    connect(commandPanel_->cmdMonitor(), &QPushButton::clicked, this, [this] {
        // The window is made on the first click and reused afterwards. fileChooser_ is still null
        // when this lambda is connected, but it is read only on a click, by which time the
        // constructor has filled it.
        if (!trafficWindow_) {
            trafficWindow_ =
                std::make_unique<TrafficMonitorWindow>(*trafficLog_, messages_, fileChooser_.get());
        }
        trafficWindow_->showBeside(this);
    });

    auto* topRow = new QHBoxLayout;
    // The port group takes the width that is left, so the row fills the window.
    topRow->addWidget(requestBoxes_);
    topRow->addWidget(portPanel_, 1);
    topRow->addWidget(statusPanel_);

    SSTab1_ = new QTabWidget;
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    realTimePage_ = new RealTimePage(
        *engine_, *status_, *liveValues_, requestBoxes_, *panelMessages_,
        [this] { return portSettings_->PortIsOpen(); }, clock_);
    realTimePage_->setObjectName(QStringLiteral("SSTab1(0)"));
    recordPage_ = new RecordPage;
    recordPage_->setObjectName(QStringLiteral("SSTab1(3)"));
    recordCommands_ = new RecordCommands(*engine_, *status_, requestBoxes_, *panelMessages_,
                                         recordPage_, recordPage_);
    // Frame8 is made by the record commands yet shown on the real-time page, so recordCommands_
    // has to exist before this call.
    realTimePage_->addStorageMonitor(recordCommands_->Frame8());
    fileChooser_ = std::make_unique<DialogFileChooser>();
    // The panel's constructor already asks for the station and the port number, so requestBoxes_
    // must be ready. The last lambda names exportPanel_, which is made further down; it is called
    // only when a report is saved.
    recordArchive_ = std::make_unique<RecordArchivePanel>(RecordArchiveParts{
        programFolder_, *recordCommands_->FrameArchive(), recordCommands_->download(),
        [this] { return requestBoxes_->txtStationID()->text(); },
        [this] { return int(values_.PortNumber); }, [this] { return values_.CurrentUser; }, this,
        nullptr, panelMessages_.get(), fileChooser_.get(),
        [this] { return exportPanel_->exportFolder(); }});
    // The default recorder name contains the station, so each edit of the address box has to
    // rebuild it.
    connect(requestBoxes_->txtStationID(), &QLineEdit::textChanged, recordArchive_.get(),
            &RecordArchivePanel::refresh);
    launcher_ = std::make_unique<DesktopLauncher>();
    ExportPanelParts exportParts{
        programFolder_, *panelMessages_,
        clock_,         *fileChooser_,
        *launcher_,     [this] { return recordCommands_->Frame14()->txtRecord()->text(); }};
    // An export clicked during a download waits for it, like any command.
    exportParts.inTurn = [this](std::function<void()> command) {
        // submit() leaves it to the engine when the command runs, so an export does not read
        // records that a download is still adding to.
        engine_->submit(std::move(command));
    };
    exportParts.downloadedRecords = [this] { return &recordCommands_->downloadedRecords(); };
    exportPanel_ = new ExportPanel(*recordPage_, std::move(exportParts));
    // The export buttons stand before "清空数据区", as on the original page.
    recordPage_->buttonRow()->insertWidget(1, exportPanel_);
    // The source is a lambda so that the chart gets the page's text and the downloaded records as
    // they are when it asks, not as they were at construction.
    recordChartPanel_ = new RecordChartPanel(
        [this] {
            return RecordTextSource(recordPage_->recordText(),
                                    &recordCommands_->downloadedRecords());
        },
        *panelMessages_, *fileChooser_);
    // Index 2 is right only because the export panel already went in at 1. Inserted in the
    // opposite order, the export panel would push the chart panel on to 3.
    recordPage_->buttonRow()->insertWidget(2, recordChartPanel_);
    recordChartPanel_->setArchive(programFolder_,
                                  [this] { return recordArchive_->recorderName(); });
    SSTab1_->addTab(realTimePage_, tr("实时数据"));
    // Made after the page, so that its boxes hold a read's values before they are coloured.
    alarmPanel_ = std::make_unique<AlarmPanel>(
        AlarmPanelParts{programFolder_, *liveValues_, *realTimePage_->Frame2(), *panelMessages_,
                        [this] { return exportPanel_->exportFolder(); },
                        [this] { return values_.CurrentUser; },
                        [this] { return requestBoxes_->txtStationID()->text(); }},
        this);
    realTimePage_->addAlarmGroup(alarmPanel_->group());
    statusPanel_->addIndicator(alarmPanel_->countButton());
    // The limits are passed as functions, so a report or chart made after the user edits them uses
    // the new ones. These calls have to follow the creation of alarmPanel_.
    recordArchive_->setLimits([this] { return alarmPanel_->watch().limits(); });
    recordChartPanel_->setLimits([this] { return alarmPanel_->watch().limits(); },
                                 [this] { return alarmPanel_->station(); });
    connect(alarmPanel_.get(), &AlarmPanel::limitsChanged, recordChartPanel_,
            &RecordChartPanel::limitsChanged);
    settingsPages_ = new SettingsPages(*engine_, *status_, requestBoxes_, *panelMessages_, this);
    profileQuestions_ = std::make_unique<DialogProfileQuestions>(this);
    profilePanel_ = new ProfilePanel(
        ProfilePanelParts{*engine_, *panelMessages_, *fileChooser_, *profileQuestions_,
                          programFolder_, [this] { return requestBoxes_->txtStationID()->text(); },
                          this},
        this);
    auto* profileGroup = new ProfileGroup;
    profilePanel_->connectGroup(profileGroup);
    settingsPages_->addPageGroup(profileGroup, [this] { profilePanel_->stop(); });
    SSTab1_->addTab(settingsPages_->page1(), tr("仪器设置"));
    SSTab1_->addTab(settingsPages_->page2(), tr("扩展设置"));
    SSTab1_->addTab(recordPage_, tr("记录操作"));
    // The tabs were added in the order real-time 0, settings 1, extended settings 2, records 3, so
    // the window opens on the record page. Adding a tab before it means changing this number.
    SSTab1_->setCurrentIndex(3);
    // Beside the tabs, where the pages keep all their room.
    languageChoice_ = new LanguageChoice(programFolder_, Languages::Current(), *panelMessages_);
    SSTab1_->setCornerWidget(languageChoice_, Qt::TopRightCorner);

    auto* column = new QVBoxLayout(this);
    column->addLayout(topRow);
    // Only the tabs have a stretch factor, so extra height goes to them and not to the rows above
    // and below.
    column->addWidget(SSTab1_, 1);
    column->addWidget(commandPanel_);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kClientSize);
        // The available area leaves out task bars. With an area of 1920 x 1040 at the origin the
        // centre is (959, 519), which puts the top left corner at (424, 155). Without a screen the
        // position is left to the window system.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

MainWindow::~MainWindow() {
    // The port belongs to the caller and outlives this window, and trafficLog_ is destroyed before
    // engine_ because it is declared later. Both pointers would dangle if they were not cleared
    // here.
    engine_->setObserver(nullptr);
    port_.setFramingObserver(nullptr);
    // The alarms, the page, its polling and its chart leave the hub before it goes with the
    // members.
    alarmPanel_.reset();
    // Deleting the page by hand also removes it from its parent, so the QWidget destructor does
    // not delete it a second time.
    delete realTimePage_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // These windows are created on demand, so each pointer may still be null. closed() is emitted
    // last, when the windows beside this one have been told to close.
    if (trafficWindow_) trafficWindow_->close();
    if (RecordChartWindow* chart = recordChartPanel_->chartWindow()) chart->close();
    if (TrendWindow* trend = realTimePage_->trendWindow()) trend->close();
    alarmPanel_->closeWindows();
    QWidget::closeEvent(event);
    emit closed();
}

// Call it after construction, since it hands the finished panels and port settings to RunStartup.
// PointCount starts at 0 and is meaningful only once this has succeeded.
bool MainWindow::startUp(QString* why) {
    StartupParts parts{programFolder_, values_,    *requestBoxes_, *portPanel_,
                       *portSettings_, PointCount, loadUserTable_};
    return RunStartup(parts, why);
}
