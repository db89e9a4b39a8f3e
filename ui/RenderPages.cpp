// render-pages: draws each page of the main window, as the program builds it, into a PNG, so
// the README's pictures come from the real window; also the download's progress box, the
// windows beside the main window, the device dialog, the difference view of a profile, the
// limits dialog and the record chart shading a time outside the limits. Runs on any Qt
// platform, offscreen too.
//
// usage: render-pages [--lang en|zh] PROGRAM_FOLDER OUT_FOLDER
// In English every picture's name ends in "-en" (page-0-realtime-en.png), beside the Chinese.
// The program folder holds comm.set, ModSet.set and a ports.set that maps the saved port to a
// recorder (scripts/render-pages.sh starts the simulator for it, with point 4 held at 31.50).
#include "AlarmPanel.h"
#include "Clock.h"
#include "Language.h"
#include "LimitsFile.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PicCounter.h"
#include "PortDevicesDialog.h"
#include "PortLine.h"
#include "PortPanel.h"
#include "PortTable.h"
#include "ProfileFile.h"
#include "ProgramValues.h"
#include "RecordChartPanel.h"
#include "RecordChartWindow.h"
#include "RecordDecode.h"
#include "RuntimeFolder.h"
#include "SerialDevices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// Lets the window run its transactions for a while, as a user waiting would.
void Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Clicks a button by its name if the window has it, so each page shows live content.
void Click(QWidget& window, const char* name, int settleMs) {
    if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name))) {
        button->click();
        Settle(settleMs);
    }
}

// Writes the picture of a widget as it is drawn now; false when the file cannot be written.
bool Save(QWidget& widget, const QString& outFolder, QString file) {
    if (Languages::Current() == Language::English)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("-en"));
    const QString path = QDir(outFolder).filePath(file);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "render-pages: could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The limits the pictures show: point 4 above 30.00 (the simulator holds it at 31.50), the
// missing sensor of point 1, and the communication alarm.
AlarmLimits PictureLimits() {
    AlarmLimits limits;
    StationLimits& station = limits.stations[21];
    station.commsAfter = 3;
    station.points[0] = PointLimits{.low = 500};
    station.points[3] = PointLimits{.high = 3000, .hysteresis = 100, .delay = 2};
    station.points[4] = PointLimits{.low = 2000, .high = 2900, .hysteresis = 50, .delay = 3};
    return limits;
}

// A text export of four hours of records every five minutes in which point 4 rises above
// 30.00 for a while and comes back, as "导出数据为记事本TXT" writes them.
QByteArray ExcursionExport() {
    QByteArray text;
    const QDateTime start(QDate(2026, 12, 5), QTime(8, 0));
    for (int i = 0; i < 48; ++i) {
        QString line = QStringLiteral("\"%1  ").arg(
            start.addSecs(i * 300).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        for (int point = 0; point < 20; ++point) {
            double value = 22.0 + point * 0.3 + 0.6 * std::sin((i + point * 3) / 5.0);
            if (point == 3) value = 26.0 + 6.5 * std::exp(-std::pow((i - 24) / 5.0, 2));
            line += FormatHundredths(qint64(std::lround(value * 100))) + QLatin1Char(' ');
        }
        text += (line + QStringLiteral("@%1\"\r\n").arg(i + 1)).toUtf8();
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    QString badLanguage;
    const QString language = Languages::TakeOption(argc, argv, &badLanguage);
    QApplication app(argc, argv);
    if (argc != 3 || !badLanguage.isEmpty()) {
        std::fputs("usage: render-pages [--lang en|zh] PROGRAM_FOLDER OUT_FOLDER\n", stderr);
        return 2;
    }
    QString missing;
    if (!Languages::Install(Languages::FromCode(language).value_or(Language::Chinese), &missing)) {
        std::fprintf(stderr, "render-pages: %s\n", qPrintable(missing));
        return 1;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString outFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outFolder);

    if (const auto problem = LimitsFile::Save(LimitsFile::PathIn(programFolder), PictureLimits())) {
        std::fprintf(stderr, "render-pages: %s\n", qPrintable(problem->reason));
        return 1;
    }
    QString problems;
    PortTable portTable(programFolder);
    portTable.reload(&problems);
    ProgramValues values;
    values.CurrentUser = QStringLiteral("admin");
    MessageBoxes messages;
    PortLine port(portTable.resolver());
    EventLoopClock clock;
    MainWindow window(programFolder, values, port, clock, messages, [] {});
    messages.setParent(&window);
    window.portPanel().setPortTable(SerialDevices::Present, [&] { portTable.reload(); });
    QString why;
    if (!window.startUp(&why)) {
        std::fprintf(stderr, "render-pages: the window did not start: %s\n", qPrintable(why));
        return 1;
    }
    window.show();
    Settle(300);

    // What each page shows: its own reads against the recorder, then the picture.
    struct Shot {
        int page;
        const char* file;
        std::vector<std::pair<const char*, int>> clicks;
    };
    const std::vector<Shot> shots{
        {0,
         "page-0-realtime.png",
         {{"comDoOnce", 900}, {"comDoOnce", 900}, {"cmdStartMonitor", 600}}},
        {1,
         "page-1-settings.png",
         {{"cmdReadAlarm(1)", 900}, {"cmdTimeRead", 900}, {"cmdReadInterv", 900}}},
        {2, "page-2-extended.png", {{"cmdReadAlarm(0)", 900}, {"cmdReadAlarm(3)", 900}}},
        {3, "page-3-records.png", {{"cmdPoint", 600}, {"cmdRedall", 4000}}},
    };
    int status = 0;
    // The download's progress box over the record page, once a third of the read-all is done.
    QTimer duringDownload;
    duringDownload.setInterval(20);
    QObject::connect(&duringDownload, &QTimer::timeout, [&] {
        const auto* counter = window.findChild<PicCounter*>(QStringLiteral("PicCounter"));
        if (!counter || !counter->isVisible() || !counter->progressShown()) return;
        const QProgressBar* bar = counter->progressBar();
        if (bar->value() * 3 < bar->maximum()) return;
        duringDownload.stop();
        if (!Save(window, outFolder, QStringLiteral("page-3-download.png"))) status = 1;
    });
    duringDownload.start();
    for (const Shot& shot : shots) {
        window.SSTab1()->setCurrentIndex(shot.page);
        Settle(100);
        for (const auto& [name, ms] : shot.clicks)
            Click(window, name, ms);
        if (!Save(window, outFolder, QString::fromLatin1(shot.file))) status = 1;
    }
    // "记录曲线" of the records just downloaded, while the record page is still in front.
    Click(window, "cmdRecordChart", 300);
    if (duringDownload.isActive()) {
        std::fputs("render-pages: the download's progress box never showed\n", stderr);
        status = 1;
    }
    // The windows beside the main window: the record chart of the download, the trend chart
    // after a minute of the timed loop at one read a second, and the traffic monitor of all
    // that went over the line.
    window.SSTab1()->setCurrentIndex(0);
    Click(window, "cmdTrend", 200);
    if (auto* interval = window.findChild<QLineEdit*>(QStringLiteral("txtTimerSet(0)"))) {
        interval->setText(QStringLiteral("500"));
    }
    Click(window, "cmdOneM", 12000);
    Click(window, "cmdStopOnce", 600);
    Click(window, "cmdMonitor", 300);
    // The alarm list: point 4 above its high since the first reads, acknowledged, beside the
    // missing sensor of point 1.
    Click(window, "cmdAlarmCount", 300);
    window.alarms().watch().acknowledge(21, 4, AlarmLimit::High);
    Settle(400);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QString name = top->objectName();
        if (!top->isVisible() || top == &window || name.isEmpty()) continue;
        if (!Save(*top, outFolder, QStringLiteral("window-%1.png").arg(name))) status = 1;
    }
    // The record chart of a text export in which point 4 was above 30.00 for a while, shaded
    // by recorder 21's limits.
    if (RecordChartWindow* chart = window.recordChartPanel()->chartWindow()) {
        const QString excursion = QDir(programFolder).filePath(QStringLiteral("excursion.txt"));
        QFile file(excursion);
        if (!file.open(QIODevice::WriteOnly) || file.write(ExcursionExport()) < 0) return 1;
        file.close();
        chart->openFile(excursion);
        chart->showPoints({0, 2, 3, 7, 11});
        Settle(200);
        if (!Save(*chart, outFolder, QStringLiteral("window-frmRecordChart-limits.png")))
            status = 1;
    }
    // "报警限值…" on the recorder of the device address box.
    bool limitsShown = false;
    QTimer duringLimits;
    duringLimits.setInterval(50);
    QObject::connect(&duringLimits, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("frmLimits")) return;
        duringLimits.stop();
        Settle(100);
        if (!Save(*modal, outFolder, QStringLiteral("window-frmLimits.png"))) status = 1;
        limitsShown = true;
        static_cast<QDialog*>(modal)->reject();
    });
    duringLimits.start();
    window.SSTab1()->setCurrentIndex(0);
    Click(window, "cmdLimits", 300);
    if (!limitsShown) {
        std::fputs("render-pages: the limits dialog never showed\n", stderr);
        status = 1;
    }
    // "比较配置…" with a profile of the simulator's factory set-up that a technician changed in
    // five rows: the file dialog answered, then the difference view once the read is done.
    RecorderProfile changed;
    changed.station = 21;
    changed.readAt = QDateTime::currentDateTime().addDays(-3);
    // Typed by the technician, in the technician's language.
    const bool english = Languages::Current() == Language::English;
    changed.description = english ? QStringLiteral("Line 3 spare") : QStringLiteral("3 号线备用");
    for (int k = 0; k < kGroupSize; ++k) {
        changed.channels[std::size_t(k)] = 1;
        changed.channels[std::size_t(20 + k)] = std::uint16_t(k + 1);
        changed.channels[std::size_t(60 + k)] = 1;
        changed.channels[std::size_t(81 + k)] = 1;
    }
    changed.channels[87] = 20;
    changed.channels[kPolledDevicesBox] = 20;
    changed.recordInterval = 300;
    changed.baudCode = 4;
    for (const auto& [box, value] : {std::pair{2, 2}, {3, 2}, {24, 9}, {62, 10}, {80, 12}})
        changed.channels[std::size_t(box)] = std::uint16_t(value);
    const QString profilePath = QDir(programFolder)
                                    .filePath(english ? QStringLiteral("line-3-spare.json")
                                                      : QStringLiteral("3号线备用.json"));
    QString saveWhy;
    if (!ProfileFile::Save(profilePath, changed, &saveWhy)) {
        std::fprintf(stderr, "render-pages: %s\n", qPrintable(saveWhy));
        return 1;
    }
    bool viewShown = false;
    QTimer duringCompare;
    duringCompare.setInterval(50);
    QObject::connect(&duringCompare, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // As a user types the name: the dialog's own name box, then its accept.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(profilePath);
            }
            static_cast<QDialog*>(files)->accept();
            return;
        }
        if (!modal || modal->objectName() != QLatin1String("frmProfileDifference")) return;
        duringCompare.stop();
        Settle(100);
        if (!Save(*modal, outFolder, QStringLiteral("window-frmProfileDifference.png"))) status = 1;
        viewShown = true;
        static_cast<QDialog*>(modal)->reject();
    });
    duringCompare.start();
    window.SSTab1()->setCurrentIndex(2);
    Click(window, "cmdCompareProfile", 300);
    if (!viewShown) {
        std::fputs("render-pages: the difference view never showed\n", stderr);
        status = 1;
    }
    // "设备…" of the port group, which opens with the row of the device in use chosen.
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<PortDevicesDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fputs("render-pages: the device dialog did not open\n", stderr);
            status = 1;
            return;
        }
        Settle(100);
        if (!Save(*dialog, outFolder, QStringLiteral("window-frmPortDevices.png"))) status = 1;
        dialog->reject();
    });
    window.portPanel().portDevicesClicked();
    return status;
}
