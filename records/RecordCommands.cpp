/*
 * Builds the control groups of the record page and joins them to the two objects that do the work,
 * RecordCounter and DownloadController. A click goes to one of these, which reads and writes the
 * boxes through this object as RecordBoxes; a download reports back through it as RecordView. The
 * downloaded records are kept in downloaded_ beside the text on the page, and the two are cleared
 * and extended together.
 */
#include "RecordCommands.h"

#include "ArchiveGroup.h"
#include "CounterGroup.h"
#include "DownloadController.h"
#include "DownloadGroup.h"
#include "MonitorGroup.h"
#include "NoticeBoxes.h"
#include "PicCounter.h"
#include "QuestionBoxes.h"
#include "RecordCounter.h"
#include "RecordPage.h"
#include "RecordTextSource.h"
#include "RecordsTexts.h"
#include "RequestBoxes.h"
#include "WidgetNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The controllers receive this object as their interfaces while it is still being constructed, and
// they keep using it afterwards, so it has to outlive them; owning them through unique_ptr members
// sees to that. Passing notices_ to the download lets a click refused during a read be answered in
// a non-modal box, without stopping the read's waits.
RecordCommands::RecordCommands(TransactionEngine& engine, LinkStatus& status,
                               RequestBoxes* requestBoxes, Messages& messages, RecordPage* page,
                               QObject* parent)
    : QObject(parent),
      requestBoxes_(requestBoxes),
      page_(page),
      Frame14_(new CounterGroup),
      Frame15_(new DownloadGroup),
      FrameArchive_(new ArchiveGroup),
      Label2_12_(Named(new QLabel(RecordsTexts::tr("读取记录时，请将设备设置为暂停记录状态")),
                       QStringLiteral("Label2(12)"))),
      Frame8_(new MonitorGroup),
      notices_(std::make_unique<NoticeBoxes>(page)),
      questions_(std::make_unique<QuestionBoxes>(page)),
      counter_(std::make_unique<RecordCounter>(engine, status, static_cast<RecordBoxes&>(*this),
                                               messages, *questions_)),
      download_(std::make_unique<DownloadController>(engine, static_cast<RecordBoxes&>(*this),
                                                     static_cast<RecordView&>(*this), messages,
                                                     notices_.get())) {
    QPalette red = Label2_12_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2_12_->setPalette(red);
    Label2_12_->setWordWrap(true);
    page_->addGroup(Frame14_);
    page_->addGroup(Frame15_);
    page_->addGroup(Label2_12_);
    page_->addRow(FrameArchive_);

    // The lambdas capture plain pointers to objects owned by counter_ and download_, so neither
    // may be replaced while the buttons stay connected.
    RecordCounter* counter = counter_.get();
    DownloadController* download = download_.get();
    connect(Frame14_->cmdPoint(), &QPushButton::clicked, this,
            [counter] { counter->cmdPoint_Click(); });
    connect(Frame14_->cmdClearRecCount(), &QPushButton::clicked, this,
            [counter] { counter->cmdClearRecCount_Click(); });
    connect(Frame14_->cmdWriteREC(), &QPushButton::clicked, this,
            [counter] { counter->cmdWriteREC_Click(); });
    connect(Frame8_->cmdStartMonitor(), &QPushButton::clicked, this,
            [counter] { counter->cmdStartMonitor_Click(); });
    // This button sits in the download frame, but its click goes to the counter object.
    connect(Frame15_->cmdReadSensorS(), &QPushButton::clicked, this,
            [counter] { counter->cmdReadSensorS_Click(); });
    connect(Frame15_->cmdReadOneRec(), &QPushButton::clicked, this,
            [download] { download->cmdReadOneRec_Click(); });
    connect(Frame15_->cmdRedall(), &QPushButton::clicked, this,
            [download] { download->cmdRedall_Click(); });
    connect(Frame15_->cmdStopGet(), &QPushButton::clicked, this,
            [download] { download->cmdStopGet_Click(); });
    connect(FrameArchive_->cmdReadNew(), &QPushButton::clicked, this,
            [download] { download->cmdReadNew_Click(); });
}

// Defined here because unique_ptr needs the complete types to delete what it holds, and this file
// includes their headers.
RecordCommands::~RecordCommands() = default;

// The station box belongs to requestBoxes_, not to a group built here, so that pointer must be
// valid whenever a command reads the station.
QString RecordCommands::txtStationID() const {
    return requestBoxes_->txtStationID()->text();
}
QString RecordCommands::txtRecord() const {
    return Frame14_->txtRecord()->text();
}
void RecordCommands::setTxtRecord(const QString& text) {
    Frame14_->txtRecord()->setText(text);
}
QString RecordCommands::txtSensorNum() const {
    return Frame15_->txtSensorNum()->text();
}
void RecordCommands::setTxtSensorNum(const QString& text) {
    Frame15_->txtSensorNum()->setText(text);
}
QString RecordCommands::txtRecCount() const {
    return Frame15_->txtRecCount()->text();
}
void RecordCommands::setTxtRecCount(const QString& text) {
    Frame15_->txtRecCount()->setText(text);
}
void RecordCommands::setLblStartCount(const QString& text) {
    Frame8_->lblStartCount()->setText(text);
}
void RecordCommands::setLblMinuterCount(const QString& text) {
    Frame8_->lblMinuterCount()->setText(text);
}

// downloaded_ is emptied with the text; otherwise the next download would be added after records
// no longer on the page.
void RecordCommands::clearRecordText() {
    page_->txtReceive()->clear();
    page_->txtHaveDone()->clear();
    downloaded_.clear();
}

// The batch is joined first and handed over in one call, so three records make one append of three
// pieces with two line breaks between them, not three updates of the text box. The records must
// not be downloaded_ itself, since a vector cannot insert a range of its own elements.
void RecordCommands::appendRecords(const std::vector<Record>& records) {
    QStringList pieces;
    pieces.reserve(qsizetype(records.size()));
    for (const Record& record : records)
        pieces << RecordPiece(record);
    page_->appendPiece(pieces.join(QLatin1Char('\n')));
    downloaded_.insert(downloaded_.end(), records.begin(), records.end());
}

void RecordCommands::showCounter() {
    page_->picCounter()->show();
    // Besides centring the panel, this raises it above the page's other controls, which could
    // otherwise cover it.
    page_->picCounter()->placeOverParent();
}

void RecordCommands::setCounter(int number) {
    page_->picCounter()->lblCountIC()->setText(QString::number(number));
}

// A total of 0 or less still works: the panel then uses the range 0 to 1, because QProgressBar
// treats 0 to 0 as a busy indicator.
void RecordCommands::showProgress(int number, int total, const QString& timeLeft) {
    page_->picCounter()->showProgress(number, total, timeLeft);
}

// Replaces the whole status line, and clearRecordText() empties it too, so a status meant to stay
// has to be set after the clear.
void RecordCommands::setStatus(const QString& text) {
    page_->txtHaveDone()->setPlainText(text);
}

void RecordCommands::hideCounter() {
    // Hiding the panel alone would leave the bar marked as shown, and the next showCounter() would
    // bring it back with the old value and time left.
    page_->picCounter()->hideProgress();
    page_->picCounter()->hide();
}
