/*
 * Ties an AlarmWatch, which the panel owns, to the controls of a window. Results of the watch
 * arrive as signals: a judged read recolours the value boxes, a change of alarms updates the
 * count, and other limits or a log problem update their labels. Clicks go the other way, to the
 * limits dialog, which saves through the watch, and to the list window, which reads from it. The
 * group and the count button are made without a parent for the window to place, so the panel
 * deletes only those that were not placed.
 */
#include "AlarmPanel.h"

#include "AlarmListWindow.h"
#include "AlarmTexts.h"
#include "LimitsDialog.h"
#include "LimitsFile.h"
#include "Messages.h"
#include "ValueDecoder.h"
#include "ValueGroup.h"
#include "WidgetNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor kOutside(255, 190, 190);
const QColor kNoSensor(255, 236, 179);
const QColor kSilent(210, 210, 210);

// What a watched point's limits are, for the tip of a box that shows no alarm.
QString LimitsSummary(const PointLimits& limits) {
    QStringList parts;
    if (limits.low)
        parts << QCoreApplication::translate("AlarmPanel", "下限 %1").arg(LimitText(*limits.low));
    if (limits.high)
        parts << QCoreApplication::translate("AlarmPanel", "上限 %1").arg(LimitText(*limits.high));
    // A point can be watched with neither a low nor a high limit, and the tip then says that only
    // its sensor is monitored.
    if (parts.isEmpty()) parts << QCoreApplication::translate("AlarmPanel", "只监视传感器");
    return parts.join(QCoreApplication::translate("AlarmPanel", "，"));
}

}  // namespace

// The argument is moved into parts_, the first member, so the later members must be built from
// parts_ and not from the emptied argument. The watch loads its limits file while it is being
// constructed here.
AlarmPanel::AlarmPanel(AlarmPanelParts parts, QWidget* window)
    : parts_(std::move(parts)),
      window_(window),
      values_(&parts_.values),
      watch_(std::make_unique<AlarmWatch>(AlarmWatchParts{parts_.programFolder, parts_.liveValues,
                                                          parts_.logFolder, parts_.currentUser,
                                                          parts_.now})),
      group_(Named(new QGroupBox(tr("报警")), QStringLiteral("FrameAlarms"))),
      cmdLimits_(Named(new QPushButton(tr("报警限值…")), QStringLiteral("cmdLimits"))),
      cmdAlarmList_(Named(new QPushButton(tr("报警列表…")), QStringLiteral("cmdAlarmList"))),
      lblLimitsState_(Named(new QLabel, QStringLiteral("lblLimitsState"))),
      lblAlarmLog_(Named(new QLabel, QStringLiteral("lblAlarmLog"))),
      cmdAlarmCount_(Named(new QPushButton, QStringLiteral("cmdAlarmCount"))) {
    auto* grid = new QGridLayout(group_);
    grid->addWidget(cmdLimits_, 0, 0);
    grid->addWidget(cmdAlarmList_, 0, 1);
    grid->addWidget(lblLimitsState_, 0, 2);
    grid->addWidget(lblAlarmLog_, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    lblAlarmLog_->setWordWrap(true);
    lblAlarmLog_->setStyleSheet(QStringLiteral("color: #a00000"));
    lblAlarmLog_->hide();
    // The normal colours are read before anything is coloured, since later a box might already
    // show an alarm. The first box stands for them all.
    defaultBase_ = parts_.values.txtValue1(0)->palette().color(QPalette::Base);
    defaultButtonText_ = cmdAlarmCount_->palette().color(QPalette::ButtonText);
    defaultWindowText_ = lblLimitsState_->palette().color(QPalette::WindowText);
    cmdAlarmCount_->setFlat(true);
    cmdAlarmCount_->setToolTip(tr("正在报警的数目；点击打开报警列表"));

    connect(cmdLimits_, &QPushButton::clicked, this, &AlarmPanel::cmdLimits_Click);
    connect(cmdAlarmList_, &QPushButton::clicked, this, &AlarmPanel::cmdAlarmList_Click);
    connect(cmdAlarmCount_, &QPushButton::clicked, this, &AlarmPanel::cmdAlarmList_Click);
    connect(watch_.get(), &AlarmWatch::judged, this, &AlarmPanel::colourBoxes);
    connect(watch_.get(), &AlarmWatch::alarmsChanged, this, &AlarmPanel::showCount);
    // The label is brought up to date before the signal is passed on, so whoever receives it finds
    // the panel showing the new limits.
    connect(watch_.get(), &AlarmWatch::limitsChanged, this, [this] {
        showLimitsState();
        emit limitsChanged();
    });
    connect(watch_.get(), &AlarmWatch::logProblemChanged, this, &AlarmPanel::showLogProblem);
    // The watch read its file before these connections were made, so the first state has to be
    // fetched by hand.
    showCount();
    showLimitsState();
}

AlarmPanel::~AlarmPanel() {
    // The list window holds a reference to the watch and must go before it.
    list_.reset();
    // The watch writes what waits for the log as it goes, and must not tell a panel that is
    // going too.
    watch_->disconnect(this);
    watch_.reset();
    // Placed in the window they are the window's; a panel never placed takes them along.
    if (group_ && !group_->parent()) delete group_;
    // The pointer is null when the window has already deleted the button, and a button with a
    // parent is left to that parent.
    if (cmdAlarmCount_ && !cmdAlarmCount_->parent()) delete cmdAlarmCount_;
}

AlarmListWindow* AlarmPanel::listWindow() const {
    return list_.get();
}

// An empty text, one that is no number or an address out of range falls through to the limits, as
// does a missing stationText, because ok then stays false. Blanks around the number do no harm.
int AlarmPanel::station() const {
    bool ok = false;
    const int typed = parts_.stationText ? parts_.stationText().trimmed().toInt(&ok) : 0;
    if (ok && typed >= LimitRange::kFirstStation && typed <= LimitRange::kLastStation) return typed;
    const AlarmLimits& limits = watch_->limits();
    return limits.stations.empty() ? 21 : limits.stations.begin()->first;
}

void AlarmPanel::showCount() {
    const int count = watch_->activeCount();
    cmdAlarmCount_->setText(tr("报警 %1").arg(count));
    QPalette palette = cmdAlarmCount_->palette();
    // Colour and weight are set on every call, so the button returns to its normal look when the
    // count falls to 0.
    palette.setColor(QPalette::ButtonText, count > 0 ? QColor(200, 0, 0) : defaultButtonText_);
    cmdAlarmCount_->setPalette(palette);
    QFont font = cmdAlarmCount_->font();
    font.setBold(count > 0);
    cmdAlarmCount_->setFont(font);
}

// Runs for every judged read and sets all the boxes for that one station, so they follow whichever
// station was judged last. Points count from 1 and boxes from 0.
void AlarmPanel::colourBoxes(int station) {
    // The value boxes belong to the window and may be gone before the panel.
    if (!values_) return;
    // Null when the station has no limits; its points then get a tip only if they carry an alarm.
    const StationLimits* limits = watch_->limits().station(station);
    for (int point = 1; point <= kValueBoxCount; ++point) {
        QLineEdit* box = values_->txtValue1(point - 1);
        const PointChange shown = watch_->shown(station, point);
        QColor colour = defaultBase_;
        QString tip;
        switch (shown.state) {
            case PointState::High:
            case PointState::Low:
                colour = kOutside;
                break;
            case PointState::NoSensor:
                colour = kNoSensor;
                break;
            case PointState::Comms:
                colour = kSilent;
                break;
            // These two keep the default colour, which also wipes the colour of an alarm that has
            // ended.
            case PointState::Inside:
            case PointState::Unknown:
                break;
        }
        // A standing alarm's text goes before the summary of the limits. With neither, the tip
        // stays empty and clears what an earlier read left there.
        if (shown.alarm) {
            tip = AlarmTip(*shown.alarm);
            if (shown.alarm->acknowledged())
                tip += tr("\n%1 已于 %2 确认")
                           .arg(shown.alarm->acknowledgedBy,
                                shown.alarm->acknowledgedAt.toString(
                                    QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else if (const PointLimits* own = limits ? limits->point(point) : nullptr) {
            tip = tr("设备 %1：%2（%3）")
                      .arg(station)
                      .arg(PointStateName(shown.state), LimitsSummary(*own));
        }
        QPalette palette = box->palette();
        // The palette and the tip are set only when they differ, which spares the boxes needless
        // updates while reads keep coming.
        if (palette.color(QPalette::Base) != colour) {
            palette.setColor(QPalette::Base, colour);
            box->setPalette(palette);
        }
        if (box->toolTip() != tip) box->setToolTip(tip);
    }
}

void AlarmPanel::showLimitsState() {
    const AlarmLimits& limits = watch_->limits();
    const QString path = QDir::toNativeSeparators(watch_->limitsPath());
    QPalette palette = lblLimitsState_->palette();
    palette.setColor(QPalette::WindowText, defaultWindowText_);
    // Asked before the empty case: a refused file leaves no limits in use either, and would
    // otherwise look as if none had been set.
    if (!watch_->fileProblems().empty()) {
        lblLimitsState_->setText(tr("限值文件有误，未启用"));
        lblLimitsState_->setToolTip(path + QLatin1Char('\n') +
                                    LimitsProblemsText(watch_->fileProblems()));
        palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    } else if (limits.stations.empty()) {
        lblLimitsState_->setText(tr("未设报警限值"));
        lblLimitsState_->setToolTip(path);
    } else {
        // Two stations with 3 and 4 watched points are shown as 2 stations and 7 points; a single
        // station is named by its address instead.
        int points = 0;
        for (const auto& [address, station] : limits.stations)
            for (int point = 1; point <= station.pointCount(); ++point)
                points += station.watches(point) ? 1 : 0;
        lblLimitsState_->setText(
            limits.stations.size() == 1
                ? tr("设备 %1：%2 个测点").arg(limits.stations.begin()->first).arg(points)
                : tr("%1 台设备，%2 个测点").arg(limits.stations.size()).arg(points));
        lblLimitsState_->setToolTip(path);
    }
    lblLimitsState_->setPalette(palette);
}

// The watch signals only when the reason changes, and an empty reason means that the log is
// written again. A first failure shows the label and a message, a second reason changes only the
// label, and success hides it and lets the next failure give a message again.
void AlarmPanel::showLogProblem(const QString& problem) {
    if (problem.isEmpty()) {
        lblAlarmLog_->hide();
        lblAlarmLog_->clear();
        logProblemTold_ = false;
        return;
    }
    // In one pass: a folder's name may hold a "%2" of its own.
    const QString text = tr("报警记录没有写入“%1”（%2）：%3；稍后再试。")
                             .arg(QDir::toNativeSeparators(watch_->logPath()),
                                  QString::number(watch_->logWaiting()), problem);
    lblAlarmLog_->setText(text);
    lblAlarmLog_->show();
    // Said once until it writes again; the label stays meanwhile.
    if (!logProblemTold_) {
        // Set before the message is shown, so that a further problem signalled in the meantime
        // does not open a second one.
        logProblemTold_ = true;
        parts_.messages.show({text, tr("报警"), Message::Icon::Warning});
    }
}

void AlarmPanel::cmdLimits_Click() {
    LimitsDialog dialog(
        watch_->limits(), watch_->fileProblems(), station(),
        [this](const AlarmLimits& limits) -> std::optional<QString> {
            if (auto problem = watch_->saveLimits(limits)) return LimitsProblemText(*problem);
            return std::nullopt;
        },
        window_);
    dialog.exec();
}

void AlarmPanel::cmdAlarmList_Click() {
    if (!list_) list_ = std::make_unique<AlarmListWindow>(*watch_, parts_.messages);
    // Only a list that is not on show is placed; one already open stays where the user put it.
    if (window_ && !list_->isVisible()) {
        // Below the main window where the screen has room, else where the system puts it.
        const QRect main = window_->frameGeometry();
        const QRect screen = window_->screen()->availableGeometry();
        // On a screen whose bottom is 1079, with a list 420 high, a main window ending at 600
        // gives 1028 and the list goes to 608. One ending at 700 gives 1128, and the place is left
        // to the system.
        if (main.bottom() + 8 + list_->height() <= screen.bottom())
            list_->move(main.left(), main.bottom() + 8);
    }
    list_->show();
    // Brings a list that is already open, but covered by other windows, to the front.
    list_->raise();
    list_->activateWindow();
}

void AlarmPanel::closeWindows() {
    // Closing only hides the window. The panel keeps the object, and the next click shows the same
    // one again.
    if (list_) list_->close();
}
