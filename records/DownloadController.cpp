#include "DownloadController.h"

#include "Clock.h"
#include "Messages.h"
#include "RecordBoxReadings.h"
#include "RecordBoxes.h"
#include "RecordProgress.h"
#include "RecordsTexts.h"

namespace {

QString Title() {
    return RecordsTexts::tr("读取记录");
}

}  // namespace

DownloadController::DownloadController(TransactionEngine& engine, RecordBoxes& boxes,
                                       RecordView& view, Messages& messages, Messages* notices)
    : engine_(engine),
      boxes_(boxes),
      view_(view),
      messages_(messages),
      notices_(notices ? *notices : messages),
      download_(engine) {}

DownloadController::Reading DownloadController::readSource() const {
    Reading reading;
    const BoxNumber station = RecordBoxReadings::Station(boxes_.txtStationID());
    const BoxNumber sensors = RecordBoxReadings::Sensors(boxes_.txtSensorNum());
    if (!station.ok()) reading.problems << station.problem();
    if (!sensors.ok()) reading.problems << sensors.problem();
    if (reading.problems.isEmpty()) {
        reading.source = RecordSource{std::uint8_t(station.value()), int(sensors.value())};
    }
    return reading;
}

bool DownloadController::refuseWhileBusy() {
    if (!pending_) return false;
    notices_.show({RecordsTexts::tr("正在读取记录，请等它读完，或先按“停止”。"), Title(),
                   Message::Icon::Information});
    return true;
}

void DownloadController::refuse(const QStringList& problems, const QString& outcome) {
    messages_.show({(problems + QStringList{outcome}).join(QLatin1Char('\n')), InputProblemTitle(),
                    Message::Icon::Warning});
}

void DownloadController::cmdReadOneRec_Click() {
    if (refuseWhileBusy()) return;
    Reading reading = readSource();
    std::optional<BoxNumber> number;
    if (reading.source) {
        number = RecordBoxReadings::Number(boxes_.txtRecCount(), reading.source->sensors);
        if (!number->ok()) reading.problems << number->problem();
    }
    if (!reading.problems.isEmpty()) {
        refuse(reading.problems, RecordsTexts::tr("“单条”没有发送请求。"));
        return;
    }
    pending_ = true;
    engine_.submit(
        [this, source = *reading.source, n = int(number->value())] { readOne(source, n); });
}

void DownloadController::readOne(const RecordSource& source, int number) {
    const RecordRead read = ReadRecord(engine_, source, number);
    pending_ = false;
    switch (read.outcome) {
        case RecordRead::Outcome::Read:
            view_.appendRecords({read.record});
            boxes_.setTxtRecCount(QString::number(number + 1));
            break;
        case RecordRead::Outcome::Failed:
            messages_.show({RecordsTexts::tr("第 %1 条记录读取三次都没有得到完整的回复，没有读入。")
                                .arg(number),
                            Title(), Message::Icon::Warning});
            break;
        case RecordRead::Outcome::LineLost:
            // A closed port sends nothing and changes nothing, as every request does.
            break;
    }
}

void DownloadController::cmdRedall_Click() {
    if (refuseWhileBusy()) return;
    Reading reading = readSource();
    std::optional<BoxNumber> count;
    if (reading.source) {
        count = RecordBoxReadings::Count(boxes_.txtRecord(), reading.source->sensors);
        if (!count->ok()) reading.problems << count->problem();
    }
    if (!reading.problems.isEmpty()) {
        refuse(reading.problems, RecordsTexts::tr("“读取所有记录”没有开始。"));
        return;
    }
    submitDownload(*reading.source, int(count->value()));
}

void DownloadController::cmdReadNew_Click() {
    if (!runner_ || refuseWhileBusy()) return;
    Reading reading = readSource();
    if (!reading.problems.isEmpty()) {
        refuse(reading.problems, RecordsTexts::tr("“读取新记录”没有开始。"));
        return;
    }
    submitDownload(*reading.source, std::nullopt);
}

void DownloadController::submitDownload(const RecordSource& source, std::optional<int> count) {
    pending_ = true;
    // Set now, so that a Stop clicked while the download waits its turn is not undone.
    download_.ContinueReading = true;
    engine_.submit([this, source, count] { readAll(source, count); });
}

void DownloadController::readAll(const RecordSource& source, std::optional<int> count) {
    const bool go = download_.ContinueReading;
    // A read of what is new empties the box only once it has records to put there.
    onlyNew_ = !count.has_value();
    if (!onlyNew_) view_.clearRecordText();
    view_.showCounter();
    startedMs_ = engine_.clock().nowMs();
    first_ = 1;
    DownloadReport report;
    DownloadRunner::Outcome kept;
    if (go && runner_) {
        kept = runner_->run(download_, source, count, *this);
        report = kept.report;
        if (kept.count) boxes_.setTxtRecord(QString::number(*kept.count));
        showHeldRecords();
    } else if (go) {
        report = download_.readAll(source, *count, *this);
        showHeldRecords();
    } else {
        // Stopped before its turn came: the loop ends at its first check.
        report.count = count.value_or(0);
        report.stopped = report.count > 0;
        if (report.count > 0) view_.setCounter(1);
    }
    view_.hideCounter();
    pending_ = false;
    lastReport_ = report;
    if (!kept.status.isEmpty()) view_.setStatus(kept.status);
    // A download cut short because the program ends has nobody left to tell.
    if (!engine_.live()) return;
    QStringList said;
    const QString problems = DownloadProblems(report, RecordsTexts::tr("数据区中"));
    if (!problems.isEmpty()) said << problems;
    if (!kept.message.isEmpty()) said << kept.message;
    if (said.isEmpty()) return;
    const bool warn = !problems.isEmpty() || kept.warn;
    messages_.show({said.join(QStringLiteral("\n\n")), Title(),
                    warn ? Message::Icon::Warning : Message::Icon::Information});
}

void DownloadController::cmdStopGet_Click() {
    download_.stop();
}

void DownloadController::starting(int from, int to) {
    first_ = from;
    if (onlyNew_ && from <= to) view_.clearRecordText();
    // The time left is reckoned from the records of this range alone.
    startedMs_ = engine_.clock().nowMs();
}

void DownloadController::reading(int number, int count) {
    view_.setCounter(number);
    const qint64 now = engine_.clock().nowMs();
    // A few times a second is enough to watch a fast download; the first and the last record
    // always show.
    if (number > first_ && number < count && now - progressShownMs_ < kProgressEveryMs) return;
    progressShownMs_ = now;
    // The records read meanwhile go into the box in the same breath, between two requests, so
    // that bar and box are painted together in one of the window's paints rather than each in
    // one of its own: the longest paints of a download are these two.
    showHeldRecords();
    // The bar names the record being read, as lblCountIC beside it does; the time left is
    // reckoned from the records done before it.
    const int done = number - first_;
    const int total = count - first_ + 1;
    const qint64 elapsed = now - startedMs_;
    view_.showProgress(
        done + 1, total,
        RecordProgress::TimeLeftText(RecordProgress::EstimatedMsLeft(done, total, elapsed)));
}

void DownloadController::recordRead(const Record& record) {
    // Each append scrolls and repaints the record box with its scroll bar; in a fast download
    // the records go in when the bar moves, together, each still a line of its own.
    heldRecords_.push_back(record);
}

void DownloadController::showHeldRecords() {
    if (heldRecords_.empty()) return;
    view_.appendRecords(heldRecords_);
    heldRecords_.clear();
}
