#pragma once

#include "Clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AcquisitionBoxes;
class Messages;
struct DecodedRead;
class TransactionEngine;
struct RealTimeRequest;

/// The handlers of Frame11 "单次采集": the single read, the timed polling of one device
/// (Timer2), the multi-device polling (Timer5) and Stop. The two repeating modes run side by
/// side; a tick that falls due while the port is busy is skipped (the mode keeps one turn, so
/// two modes at one interval take turns), a click on "单次" waits its turn, and Stop acts at
/// once and clears the turns.
class PollingController {
public:
    /// Whether PortIsOpen is set; the port settings own the flag.
    using PortIsOpenFlag = std::function<bool()>;

    /// Timer2 and Timer5 come from Clock::makeTicker(); they start stopped.
    PollingController(TransactionEngine& engine, AcquisitionBoxes& boxes, PortIsOpenFlag portIsOpen,
                      Messages& messages, std::unique_ptr<Ticker> timer2,
                      std::unique_ptr<Ticker> timer5);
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

    using DecodedReadListener = std::function<void(const DecodedRead&)>;
    /// Tells the listener of every real-time read once its values are in the boxes (the trend
    /// history, the chart), after the listeners added before it; it must not wait, since it
    /// runs inside the transaction. The number it returns takes it off again.
    int addDecodedReadListener(DecodedReadListener listener);
    /// A number not (or no longer) given out is ignored, so a listener may go twice.
    void removeDecodedReadListener(int id);

    const Ticker& Timer2() const { return *Timer2_; }
    const Ticker& Timer5() const { return *Timer5_; }
    /// The address the multi-device loop polled last (or starts after).
    int currentAddress() const { return currentAddress_; }

private:
    void Timer2_Timer();
    void Timer5_Timer();
    void readAndShow(const RealTimeRequest& request);
    void resetCounterForTick();
    void refuse(const QStringList& problems, const QString& outcome);
    void stopOnProblem(Ticker& timer, const QStringList& problems, const QString& mode);

    TransactionEngine& engine_;
    AcquisitionBoxes& boxes_;
    PortIsOpenFlag portIsOpen_;
    Messages& messages_;
    std::unique_ptr<Ticker> Timer2_;
    std::unique_ptr<Ticker> Timer5_;
    std::vector<std::pair<int, DecodedReadListener>> decodedReadListeners_;
    int lastListenerId_ = 0;
    // A 16-bit integer, as in the window it comes from; it only ever holds 0 to 255.
    qint16 currentAddress_ = 0;
};
