/*
 * Drives the single read and the two repeating polling modes. A click checks the boxes and either
 * shows why nothing starts, submits one read to the engine or starts a timer; each tick then asks
 * the engine for a turn and reads the boxes again inside it. Reads go through readAndShow to the
 * hub, which calls showValues back to fill the value boxes. Each timer also serves as the key of
 * its mode's turn, so stopping a mode means both stopping the timer and dropping that turn.
 */
#include "PollingController.h"

#include "AcquisitionBoxes.h"
#include "AcquisitionTexts.h"
#include "BoxReadings.h"
#include "LinkStatus.h"
#include "LiveValuesHub.h"
#include "Messages.h"
#include "PollingSchedule.h"
#include "RealTimeRead.h"
#include "TransactionEngine.h"
#include "ValueDecoder.h"

namespace {

// The captions of the two polling modes, as their buttons show them.
QString OneMode() {
    // The same source text in the same translation context as the button in PollingGroup; a change
    // to one needs the other, or the messages name a button the user cannot find.
    return AcquisitionTexts::tr("循环");
}
QString LoopMode() {
    return AcquisitionTexts::tr("多设备循检");
}

// Collects the problem of each box that gives no usable number.
QStringList& operator<<(QStringList& problems, const BoxNumber& number) {
    if (!number.ok()) problems.append(number.problem());
    return problems;
}

}  // namespace

PollingController::PollingController(TransactionEngine& engine, LinkStatus& status,
                                     AcquisitionBoxes& boxes, LiveValuesHub& liveValues,
                                     PortIsOpenFlag portIsOpen, Messages& messages,
                                     std::unique_ptr<Ticker> timer2, std::unique_ptr<Ticker> timer5,
                                     LiveValuesRead::ComputerClock now)
    : engine_(engine),
      status_(status),
      boxes_(boxes),
      portIsOpen_(std::move(portIsOpen)),
      messages_(messages),
      Timer2_(std::move(timer2)),
      Timer5_(std::move(timer5)),
      read_(engine, liveValues, kBuiltRecorder, std::move(now)),
      boxesSubscription_(
          liveValues.subscribe([this](const LiveValues& values) { showValues(values); })) {
    Timer2_->setCallback([this] { Timer2_Timer(); });
    Timer5_->setCallback([this] { Timer5_Timer(); });
}

// The hub outlives the controller and its subscription captures this, so it has to be taken off
// here, or the next published read would call into a destroyed object.
PollingController::~PollingController() {
    Timer2_->stop();
    Timer5_->stop();
    read_.hub().unsubscribe(boxesSubscription_);
}

void PollingController::comDoOnce_Click() {
    // Written before the boxes are read, so that this request already asks for the new count. The
    // text stays in the box, and later ticks of the repeating modes read it too.
    boxes_.setTxtDataLength(QString::number(kValueBoxCount));
    const RealTimeReading reading = ReadRequestBoxes(boxes_);
    if (!reading.request) {
        refuse(reading.problems, AcquisitionTexts::tr("“单次”没有发送请求。"));
        return;
    }
    // The request is copied into the command, so edits made to the boxes while it waits do not
    // change what is sent.
    engine_.submit([this, request = *reading.request] { readAndShow(request); });
}

void PollingController::cmdOneM_Click() {
    const BoxNumber interval = BoxReadings::Interval(boxes_.txtTimerSet());
    QStringList problems;
    problems << interval;
    // Only the problems matter here: the request itself is dropped, since each tick builds its own
    // from the boxes.
    problems << ReadRequestBoxes(boxes_).problems;
    if (!problems.isEmpty()) {
        refuse(problems, AcquisitionTexts::tr("“%1”没有启动。").arg(OneMode()));
        return;
    }
    status_.setRequests(0);
    status_.setReplies(0);
    // The interval is taken at the click alone; a new text in the box counts only once the mode is
    // started again.
    Timer2_->setIntervalMs(int(interval.value()));
    Timer2_->start();
}

void PollingController::cmdLoop_Click() {
    const BoxNumber interval = BoxReadings::Interval(boxes_.txtTimerSet());
    const BoxNumber first = BoxReadings::FirstAddress(boxes_.txtStrarid());
    QStringList problems;
    problems << interval << first << BoxReadings::LastAddress(boxes_.txtEndId());
    // The ticks poll their own addresses, so the station box is not the loop's business.
    problems << ReadRequestBoxes(boxes_, 0).problems;
    if (!problems.isEmpty()) {
        refuse(problems, AcquisitionTexts::tr("“%1”没有启动。").arg(LoopMode()));
        return;
    }
    currentAddress_ = qint16(first.value());
    Timer5_->setIntervalMs(int(interval.value()));
    Timer5_->start();
}

void PollingController::cmdStopOnce_Click() {
    Timer2_->stop();
    Timer5_->stop();
    // A stopped timer gives no new ticks, but a turn it already holds would remain, so that is
    // dropped as well.
    engine_.dropTurn(Timer2_.get());
    engine_.dropTurn(Timer5_.get());
    status_.setRequests(0);
    status_.setReplies(0);
}

void PollingController::Timer2_Timer() {
    engine_.runTick(Timer2_.get(), [this] {
        // Checked inside the turn, because the mode may have been stopped between the tick and its
        // turn.
        if (!Timer2_->isActive()) return;
        const RealTimeReading reading = ReadRequestBoxes(boxes_);
        if (!reading.request) {
            stopOnProblem(*Timer2_, reading.problems, OneMode());
            return;
        }
        resetCounterForTick();
        // With the port closed the tick sends nothing but the timer runs on, so polling resumes by
        // itself once the port is open.
        if (portIsOpen_()) readAndShow(*reading.request);
    });
}

void PollingController::Timer5_Timer() {
    engine_.runTick(Timer5_.get(), [this] {
        if (!Timer5_->isActive()) return;
        const BoxNumber first = BoxReadings::FirstAddress(boxes_.txtStrarid());
        const BoxNumber last = BoxReadings::LastAddress(boxes_.txtEndId());
        QStringList problems;
        problems << first << last;
        // The address moves on only when both ends of the range are usable. NextPollAddress gives
        // either the first address or one no higher than the last, so the result stays within 0 to
        // 255.
        if (problems.isEmpty()) {
            currentAddress_ =
                qint16(NextPollAddress(currentAddress_, int(first.value()), int(last.value())));
        }
        // Read even when the range is bad, so that one message lists the problems of the request
        // boxes too; the request is then not used.
        RealTimeReading reading = ReadRequestBoxes(boxes_, std::uint8_t(currentAddress_));
        problems << reading.problems;
        if (!problems.isEmpty()) {
            stopOnProblem(*Timer5_, problems, LoopMode());
            return;
        }
        resetCounterForTick();
        if (portIsOpen_()) readAndShow(*reading.request);
    });
}

void PollingController::readAndShow(const RealTimeRequest& request) {
    // The values taken follow the data-length box as it is once the reply is in; the count
    // sent stands in when the box no longer gives one.
    read_.read(request, [this, &request] {
        const BoxNumber length = BoxReadings::Count(boxes_.txtDataLength());
        return length.ok() ? int(length.value()) : int(request.d4);
    });
}

// Runs for each read published on the hub, whichever code published it. It walks the boxes rather
// than the points, and has() turns down a point the recorder lacks.
void PollingController::showValues(const LiveValues& values) {
    // Only the points that came change their boxes; the others keep their texts.
    for (int point = 0; point < kValueBoxCount; ++point) {
        if (values.has(point))
            boxes_.showValue(point, FormatValue(values.hundredths[size_t(point)]));
    }
}

void PollingController::resetCounterForTick() {
    // Written back on each tick that gets this far, before the port is checked: 65535 stays as it
    // is, 65536 becomes 0.
    status_.setRequests(CounterForTick(status_.requests()));
}

void PollingController::refuse(const QStringList& problems, const QString& outcome) {
    messages_.show({(problems + QStringList{outcome}).join(QLatin1Char('\n')), InputProblemTitle(),
                    Message::Icon::Warning});
}

void PollingController::stopOnProblem(Ticker& timer, const QStringList& problems,
                                      const QString& mode) {
    // Stopped before the message, which is modal: no later tick of this mode may ask again.
    timer.stop();
    engine_.dropTurn(&timer);
    refuse(problems, AcquisitionTexts::tr("“%1”已停止。").arg(mode));
}
