/*
 * Shows the alarms of an AlarmWatch as table rows and lets the user acknowledge the standing ones.
 * Signals from the watch start a short timer, and its timeout runs refresh(), which takes a fresh
 * copy of the list into listed_ and rewrites the cells from it. Row n of the table is listed_[n].
 * The selection handlers look alarms up by row number, so the table and listed_ must change
 * together. An acknowledgement goes to the watch, and the table is then read back from there.
 */
#include "AlarmListWindow.h"

#include "AlarmTexts.h"
#include "Messages.h"
#include "WidgetNames.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <set>
#include <tuple>

namespace {

const QColor kStanding(255, 200, 200);
// A little after a read, so that a fast loop refills the table a few times a second at most.
constexpr int kRefreshAfterMs = 200;

// An invalid time becomes an empty string, so its cell stays blank.
QString Time(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

using Key = std::tuple<int, int, int, qint64>;

// Recognises an alarm after a refresh, when its row number may have moved. The time of raising
// tells apart two alarms of the same limit at the same point. Acknowledgement is left out of the
// key, so an alarm keeps its key when it is acknowledged.
Key KeyOf(const Alarm& alarm) {
    return {alarm.station, alarm.point, int(alarm.limit), alarm.raisedAt.toMSecsSinceEpoch()};
}

}  // namespace

AlarmListWindow::AlarmListWindow(AlarmWatch& watch, Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window),
      watch_(watch),
      messages_(messages),
      tblAlarms_(Named(new QTableWidget(0, Columns), QStringLiteral("tblAlarms"))),
      cmdAcknowledge_(Named(new QPushButton(tr("确认报警")), QStringLiteral("cmdAcknowledge"))),
      lblAlarmSummary_(Named(new QLabel, QStringLiteral("lblAlarmSummary"))),
      refreshTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmAlarms"));
    setWindowTitle(tr("报警列表"));
    // The labels stand in the order of the Column enum, as do the texts in refresh(); a new column
    // needs its place in all three.
    tblAlarms_->setHorizontalHeaderLabels({tr("状态"), tr("设备地址"), tr("测点"), tr("报警类型"),
                                           tr("限值"), tr("数值"), tr("报警时间"), tr("恢复时间"),
                                           tr("确认人"), tr("确认时间")});
    // The header item exists only once the labels are set, so this must follow them.
    tblAlarms_->horizontalHeaderItem(Value)->setToolTip(tr("报警期间离限值最远的数值"));
    tblAlarms_->verticalHeader()->hide();
    tblAlarms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblAlarms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblAlarms_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblAlarms_->horizontalHeader()->setStretchLastSection(true);
    cmdAcknowledge_->setToolTip(tr("以当前登录的用户确认选中的报警；报警在数值恢复前一直保持"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblAlarmSummary_, 1);
    buttons->addWidget(cmdAcknowledge_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tblAlarms_, 1);
    column->addLayout(buttons);
    resize(960, 420);

    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kRefreshAfterMs);
    connect(refreshTimer_, &QTimer::timeout, this, &AlarmListWindow::refresh);
    // A read may bring no event, and an acknowledgement comes without a read, so both signals are
    // needed. When one read sends both, they share one run of the timer.
    connect(&watch_, &AlarmWatch::judged, this, &AlarmListWindow::refreshSoon);
    connect(&watch_, &AlarmWatch::alarmsChanged, this, &AlarmListWindow::refreshSoon);
    connect(tblAlarms_, &QTableWidget::itemSelectionChanged, this,
            &AlarmListWindow::selectionChanged);
    connect(cmdAcknowledge_, &QPushButton::clicked, this, &AlarmListWindow::cmdAcknowledge_Click);
    refresh();
}

void AlarmListWindow::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

// A running timer is left alone: signals at 0, 50 and 100 ms give one refresh at about 200 ms.
// Restarting it each time would put the refresh off for as long as signals kept coming faster than
// that.
void AlarmListWindow::refreshSoon() {
    // Closed, it costs nothing; it is filled again when it shows.
    if (isVisible() && !refreshTimer_->isActive()) refreshTimer_->start();
}

void AlarmListWindow::refresh() {
    // This refresh also serves any that was still waiting.
    refreshTimer_->stop();
    std::set<Key> chosen;
    for (const QModelIndex& index : tblAlarms_->selectionModel()->selectedRows())
        if (size_t(index.row()) < listed_.size())
            chosen.insert(KeyOf(listed_[size_t(index.row())].alarm));
    // The selected rows were turned into keys above, while listed_ still matched the table; from
    // here on the old row numbers mean nothing.
    listed_ = watch_.listed();
    // Keeps selectionChanged() from running while the rows are half rewritten; it is called once
    // at the end instead.
    const QSignalBlocker blocker(tblAlarms_);
    tblAlarms_->setUpdatesEnabled(false);
    tblAlarms_->clearSelection();
    tblAlarms_->setRowCount(int(listed_.size()));
    int standing = 0;
    for (int row = 0; row < int(listed_.size()); ++row) {
        const ListedAlarm& listed = listed_[size_t(row)];
        const Alarm& alarm = listed.alarm;
        // A withdrawn alarm ended without a clear, so active() alone does not settle whether it
        // still stands.
        const bool active = alarm.active() && !listed.withdrawn;
        if (active) ++standing;
        QString state = active ? tr("报警中") : tr("已恢复");
        if (listed.withdrawn) state = tr("已撤销（限值已删除）");
        if (active && alarm.acknowledged()) state = tr("报警中（已确认）");
        const QString texts[Columns] = {
            state,
            QString::number(alarm.station),
            alarm.limit == AlarmLimit::Comms ? tr("全部") : QStringLiteral("%1#").arg(alarm.point),
            AlarmLimitName(alarm.limit),
            AlarmLimitValueText(alarm),
            AlarmExtremeText(alarm),
            Time(alarm.raisedAt),
            listed.withdrawn ? Time(listed.withdrawnAt) : Time(alarm.clearedAt),
            alarm.acknowledgedBy,
            Time(alarm.acknowledgedAt)};
        for (int column = 0; column < Columns; ++column) {
            // Cells are reused from one refresh to the next; only rows that are new get items,
            // which the table then owns.
            QTableWidgetItem* item = tblAlarms_->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                tblAlarms_->setItem(row, column, item);
            }
            item->setText(texts[column]);
            // The empty brush takes away the colour a reused cell may have from a standing alarm
            // that was in this row before.
            item->setBackground(active ? QBrush(kStanding) : QBrush());
        }
        if (chosen.count(KeyOf(alarm))) tblAlarms_->selectRow(row);
    }
    tblAlarms_->resizeColumnsToContents();
    tblAlarms_->setUpdatesEnabled(true);
    lblAlarmSummary_->setText(
        tr("当前报警 %1 条，最近结束 %2 条").arg(standing).arg(int(listed_.size()) - standing));
    selectionChanged();
}

// One alarm that can be acknowledged is enough to enable the button; the click passes over the
// others in the selection. With nothing selected it is disabled.
void AlarmListWindow::selectionChanged() {
    bool any = false;
    for (const QModelIndex& index : tblAlarms_->selectionModel()->selectedRows()) {
        const ListedAlarm& listed = listed_.at(size_t(index.row()));
        any = any || (listed.alarm.active() && !listed.withdrawn && !listed.alarm.acknowledged());
    }
    cmdAcknowledge_->setEnabled(any);
}

void AlarmListWindow::cmdAcknowledge_Click() {
    QStringList refused;
    // Alarms are copied out first, because each acknowledgement makes the watch signal a change,
    // and the loop below must not depend on listed_ or on the selection.
    std::vector<Alarm> chosen;
    for (const QModelIndex& index : tblAlarms_->selectionModel()->selectedRows()) {
        const ListedAlarm& listed = listed_.at(size_t(index.row()));
        if (listed.alarm.active() && !listed.withdrawn && !listed.alarm.acknowledged())
            chosen.push_back(listed.alarm);
    }
    for (const Alarm& alarm : chosen) {
        QString why;
        // The row may be older than the state of the watch, so an alarm that cleared in the
        // meantime is refused here with a reason.
        if (!watch_.acknowledge(alarm.station, alarm.point, alarm.limit, &why)) refused << why;
    }
    refresh();
    if (!refused.isEmpty()) {
        // Several alarms refused for the same reason, such as nobody being logged in, give one
        // sentence.
        refused.removeDuplicates();
        messages_.show({tr("有报警没有确认：") + refused.join(QLatin1Char(' ')), tr("报警列表"),
                        Message::Icon::Warning});
    }
}
