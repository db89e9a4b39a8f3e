#pragma once

#include "AcquisitionBoxes.h"
#include "TrendHistory.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class Clock;
class LinkStatus;
class LiveValuesHub;
class Messages;
class PollingController;
class PollingGroup;
class QLabel;
class QVBoxLayout;
class RequestBoxes;
class TransactionEngine;
class TrendWindow;
class ValueGroup;

/// Page 0 "实时数据": the value group Frame2(5), the polling group Frame11 and the notice
/// Label3, with a place beside them for the storage monitor Frame8.
class RealTimePage : public QWidget, private AcquisitionBoxes {
    Q_OBJECT
public:
    /// requestBoxes is Frame10 of the top row, which the window owns and which outlives the
    /// page, as does the program's live-values hub that the polling publishes on and the page
    /// and the chart hear from. portIsOpen tells whether PortIsOpen is set. The clock makes
    /// Timer2 and Timer5.
    RealTimePage(TransactionEngine& engine, LinkStatus& status, LiveValuesHub& liveValues,
                 RequestBoxes* requestBoxes, Messages& messages, std::function<bool()> portIsOpen,
                 Clock& clock, QWidget* parent = nullptr);
    ~RealTimePage() override;

    /// Places the storage monitor group (Frame8) under Frame11.
    void addStorageMonitor(QWidget* frame8);
    /// Places the alarm group (FrameAlarms) under the storage monitor.
    void addAlarmGroup(QWidget* group);

    ValueGroup* Frame2() const { return Frame2_; }
    PollingGroup* Frame11() const { return Frame11_; }
    QLabel* Label3() const { return Label3_; }
    PollingController& polling() { return *polling_; }
    /// The trend chart while it is open, else null.
    TrendWindow* trendWindow() const;
    /// What the trend chart draws: every real-time read of the run, in a bounded ring.
    const TrendHistory& trendHistory() const { return trendHistory_; }

private:
    QString txtStationID() const override;
    QString txtFunID() const override;
    QString txtStartID() const override;
    QString txtDataLength() const override;
    void setTxtDataLength(const QString& text) override;
    QString txtTimerSet() const override;
    QString txtStrarid() const override;
    QString txtEndId() const override;
    void showValue(int index, const QString& text) override;
    void cmdTrend_Click();

    RequestBoxes* requestBoxes_;
    ValueGroup* Frame2_;
    PollingGroup* Frame11_;
    QLabel* Label3_;
    QVBoxLayout* storageSlot_;
    std::unique_ptr<PollingController> polling_;
    LiveValuesHub& liveValues_;
    Messages& messages_;
    TrendHistory trendHistory_;
    int historySubscription_ = 0;
    QPointer<TrendWindow> trend_;
};
