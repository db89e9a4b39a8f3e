#pragma once

#include "Clock.h"
#include "LiveValuesRead.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class LinkStatus;
class AcquisitionBoxes;
class LiveValuesHub;
class Messages;
class TransactionEngine;
struct RealTimeRequest;

/// The handlers of Frame11 "单次采集": the single read, the timed polling of one device
/// (Timer2), the multi-device polling (Timer5) and Stop. The two repeating modes run side by
/// side; a tick that falls due while the port is busy is skipped (the mode keeps one turn, so
/// two modes at one interval take turns), a click on "单次" waits its turn, and Stop acts at
/// once and clears the turns. Every read is published once on the live-values hub, whose
/// first subscriber is the value boxes.
class PollingController {
public:
    /// Whether PortIsOpen is set; the port settings own the flag.
    using PortIsOpenFlag = std::function<bool()>;

    /// Timer2 and Timer5 come from Clock::makeTicker(); they start stopped. The hub is the
    /// program's one, which outlives the controller; now stamps each read (the computer's time
    /// when not given).
    PollingController(TransactionEngine& engine, LinkStatus& status, AcquisitionBoxes& boxes,
                      LiveValuesHub& liveValues, PortIsOpenFlag portIsOpen, Messages& messages,
                      std::unique_ptr<Ticker> timer2, std::unique_ptr<Ticker> timer5,
                      LiveValuesRead::ComputerClock now = {});
    ~PollingController();
    PollingController(const PollingController&) = delete;
    PollingController& operator=(const PollingController&) = delete;

    /// "单次": sets txtDataLength to "20" and reads once, whether or not PortIsOpen is set.
    void comDoOnce_Click();
    /// "循环": zeroes both counters and (re)starts Timer2 at the interval in txtTimerSet(0).
    void cmdOneM_Click();
    /// "多设备循检": the address range starts again at txtStrarid; (re)starts Timer5.
    void cmdLoop_Click();
    /// "停止": stops both timers and zeroes both counters.
    void cmdStopOnce_Click();

    const Ticker& Timer2() const { return *Timer2_; }
    const Ticker& Timer5() const { return *Timer5_; }
    /// The address the multi-device loop polled last (or starts after).
    int currentAddress() const { return currentAddress_; }

private:
    void Timer2_Timer();
    void Timer5_Timer();
    void readAndShow(const RealTimeRequest& request);
    void showValues(const LiveValues& values);
    void resetCounterForTick();
    void refuse(const QStringList& problems, const QString& outcome);
    void stopOnProblem(Ticker& timer, const QStringList& problems, const QString& mode);

    TransactionEngine& engine_;
    LinkStatus& status_;
    AcquisitionBoxes& boxes_;
    PortIsOpenFlag portIsOpen_;
    Messages& messages_;
    std::unique_ptr<Ticker> Timer2_;
    std::unique_ptr<Ticker> Timer5_;
    LiveValuesRead read_;
    int boxesSubscription_ = 0;
    // A 16-bit integer, as in the window it comes from; it only ever holds 0 to 255.
    qint16 currentAddress_ = 0;
};
