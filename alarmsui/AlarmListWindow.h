#pragma once

#include "AlarmWatch.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class Messages;

/// "报警列表": the alarms that stand, then those that ended lately, one a row: its state,
/// station, point, kind of limit, the limit, the value furthest beyond it, when it was
/// raised and cleared, and who acknowledged it when. "确认报警" acknowledges the standing
/// alarms chosen as the user logged in; they stand on until their values clear them.
class AlarmListWindow : public QWidget {
    Q_OBJECT
public:
    enum Column {
        State,
        Station,
        Point,
        Limit,
        LimitValue,
        Value,
        RaisedAt,
        ClearedAt,
        AcknowledgedBy,
        AcknowledgedAt,
        Columns
    };

    AlarmListWindow(AlarmWatch& watch, Messages& messages, QWidget* parent = nullptr);

    /// Fills the table from the alarms as they are now; the window does so shortly after
    /// every read while it is open.
    void refresh();
    /// The alarm of a row, as listed at the last refresh.
    const ListedAlarm& alarmAt(int row) const { return listed_.at(size_t(row)); }

    void cmdAcknowledge_Click();

    QTableWidget* tblAlarms() const { return tblAlarms_; }
    QPushButton* cmdAcknowledge() const { return cmdAcknowledge_; }
    QLabel* lblAlarmSummary() const { return lblAlarmSummary_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectionChanged();
    void refreshSoon();

    AlarmWatch& watch_;
    Messages& messages_;
    std::vector<ListedAlarm> listed_;
    QTableWidget* tblAlarms_;
    QPushButton* cmdAcknowledge_;
    QLabel* lblAlarmSummary_;
    QTimer* refreshTimer_;
};
