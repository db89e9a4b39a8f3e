#pragma once

#include "AlarmWatch.h"

#include <QColor>
#include <QGroupBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

class AlarmListWindow;
class LiveValuesHub;
class Messages;
class QLabel;
class QWidget;
class ValueGroup;

/// What the window gives its alarms: the program folder (the limits file), the hub of the
/// live values, the value boxes they colour, the messages, the exports' folder (the alarm
/// log), the user logged in and the device address box (the recorder whose limits the
/// dialog shows first).
struct AlarmPanelParts {
    QString programFolder;
    LiveValuesHub& liveValues;
    ValueGroup& values;
    Messages& messages;
    std::function<QString()> logFolder;
    std::function<QString()> currentUser;
    std::function<QString()> stationText;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

/// The window's side of the alarms: the group "报警" of the live-values page with
/// "报警限值…" and "报警列表…", the count of standing alarms in the lamp area, and the value
/// boxes coloured by what their points show, each with a tip that says which limit and
/// since when. The alarm list is made when it is first opened.
class AlarmPanel : public QObject {
    Q_OBJECT
public:
    AlarmPanel(AlarmPanelParts parts, QWidget* window);
    ~AlarmPanel() override;

    AlarmWatch& watch() { return *watch_; }
    /// FrameAlarms "报警", for the live-values page.
    QGroupBox* group() const { return group_; }
    /// cmdAlarmCount "报警 N", for the lamp area; it opens the list.
    QPushButton* countButton() const { return cmdAlarmCount_; }
    QPushButton* cmdLimits() const { return cmdLimits_; }
    QPushButton* cmdAlarmList() const { return cmdAlarmList_; }
    /// The list once it was opened, else null.
    AlarmListWindow* listWindow() const;

    /// The recorder the device address box names, or the first the limits name, or 21.
    int station() const;

    void cmdLimits_Click();
    void cmdAlarmList_Click();
    /// Closes the list, as the window does when it closes.
    void closeWindows();

signals:
    /// Other limits are in use.
    void limitsChanged();

private:
    void showCount();
    void colourBoxes(int station);
    void showLimitsState();
    void showLogProblem(const QString& problem);

    AlarmPanelParts parts_;
    QWidget* window_;
    QPointer<ValueGroup> values_;
    std::unique_ptr<AlarmWatch> watch_;
    // The window's once placed in it, and gone with it.
    QPointer<QGroupBox> group_;
    QPushButton* cmdLimits_;
    QPushButton* cmdAlarmList_;
    QLabel* lblLimitsState_;
    QLabel* lblAlarmLog_;
    QPointer<QPushButton> cmdAlarmCount_;
    std::unique_ptr<AlarmListWindow> list_;
    bool logProblemTold_ = false;
    QColor defaultBase_;
    QColor defaultButtonText_;
    QColor defaultWindowText_;
};
