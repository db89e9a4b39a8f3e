/*
 * Lets the user pick a recorder and a period from the archive, and hands the matching records to a
 * chart through the shown_ callback. setArchive gives the folder and reveals the row; refresh then
 * fills the recorder list and moves the dates to the latest record. The button turns the period
 * into a key range, reads the records and passes on a series, or a reason through problem_. The
 * archive is opened afresh for each of these reads and closed when the method returns, so no
 * connection is held between them.
 */
#include "ArchiveChartRow.h"

#include "Archive.h"
#include "ArchiveRecord.h"
#include "PeriodFigures.h"
#include "ProgramFolder.h"
#include "WidgetNames.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

// The archive to look into; nothing, with a reason, when there is none to read yet.
std::variant<std::unique_ptr<Archive>, QString> OpenToRead(const QString& programFolder) {
    const ProgramFolder folder{programFolder, QString(), false};
    auto settings =
        ArchiveSettingsFile::Read(programFolder, ArchiveSettingsFile::ArchiveFolder(folder));
    if (auto* problem = std::get_if<ArchiveProblem>(&settings)) return Describe(*problem);
    const ArchiveSettings& chosen = std::get<ArchiveSettings>(settings);
    // A look makes no archive: one that is not there holds nothing yet.
    if (chosen.engine == ArchiveSettings::Engine::SQLite && !QFileInfo::exists(chosen.sqliteFile))
        return ArchiveChartRow::tr("记录档案 %1 还不存在：还没有下载过记录。").arg(chosen.where());
    auto opened = Archive::Open(chosen, QStringLiteral("recorder-companion"));
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) return Describe(*problem);
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

}  // namespace

// Both days are included; nothing means no limit at all.
std::optional<std::pair<QDate, QDate>> ArchivePeriod::days() const {
    switch (kind) {
        case Kind::Day:
            return std::pair{to, to};
        case Kind::Week:
            // Six days back plus the day itself make seven: a to of the 10th gives the 4th to the
            // 10th.
            return std::pair{to.addDays(-6), to};
        case Kind::FromTo:
            // Dates entered the wrong way round are swapped instead of giving an empty span.
            return std::pair{std::min(from, to), std::max(from, to)};
        case Kind::All:
            return std::nullopt;
    }
    return std::nullopt;
}

ArchiveChartRow::ArchiveChartRow(Shown shown, Problem problem, QWidget* parent)
    : QWidget(parent),
      shown_(std::move(shown)),
      problem_(std::move(problem)),
      ComboRecorder_(Named(new QComboBox, QStringLiteral("ComboRecorder"))),
      ComboPeriod_(Named(new QComboBox, QStringLiteral("ComboPeriod"))),
      lblFrom_(Named(new QLabel(tr("从")), QStringLiteral("lblFrom"))),
      dateFrom_(Named(new QDateEdit, QStringLiteral("dateFrom"))),
      dateTo_(Named(new QDateEdit, QStringLiteral("dateTo"))),
      cmdShowArchive_(Named(new QPushButton(tr("显示档案")), QStringLiteral("cmdShowArchive"))) {
    setObjectName(QStringLiteral("ArchiveChartRow"));
    // The kind travels as item data, so period() and setPeriod() depend neither on the order of
    // the entries nor on their translated texts.
    ComboPeriod_->addItem(tr("一天"), int(ArchivePeriod::Kind::Day));
    ComboPeriod_->addItem(tr("一周"), int(ArchivePeriod::Kind::Week));
    ComboPeriod_->addItem(tr("从…到…"), int(ArchivePeriod::Kind::FromTo));
    ComboPeriod_->addItem(tr("全部"), int(ArchivePeriod::Kind::All));
    ComboPeriod_->setCurrentIndex(1);
    for (QDateEdit* edit : {dateFrom_, dateTo_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(kDay);
        edit->setDate(QDate::currentDate());
    }
    ComboRecorder_->setMinimumContentsLength(12);
    ComboRecorder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboRecorder_->setToolTip(tr("档案中的记录仪"));
    dateTo_->setToolTip(tr("一天、一周：到这一天为止"));
    auto* recorderLabel = Named(new QLabel(tr("档案")), QStringLiteral("lblArchiveRecorder"));
    recorderLabel->setBuddy(ComboRecorder_);
    auto* toLabel = Named(new QLabel(tr("到")), QStringLiteral("lblTo"));
    toLabel->setBuddy(dateTo_);
    lblFrom_->setBuddy(dateFrom_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(recorderLabel);
    row->addWidget(ComboRecorder_);
    row->addWidget(ComboPeriod_);
    row->addWidget(lblFrom_);
    row->addWidget(dateFrom_);
    row->addWidget(toLabel);
    row->addWidget(dateTo_);
    row->addWidget(cmdShowArchive_);
    row->addStretch(1);
    connect(ComboPeriod_, &QComboBox::currentIndexChanged, this, &ArchiveChartRow::periodChanged);
    // activated fires on a user's choice, not on setCurrentIndex, so refresh can select a recorder
    // without a second read and calls toLatestDay itself.
    connect(ComboRecorder_, &QComboBox::activated, this, &ArchiveChartRow::toLatestDay);
    connect(cmdShowArchive_, &QPushButton::clicked, this, &ArchiveChartRow::cmdShowArchive_Click);
    // The index was set before the signal was connected, so the date fields are brought into line
    // with it here.
    periodChanged();
    // Stays hidden until setArchive gives a folder that is not empty.
    hide();
}

void ArchiveChartRow::setArchive(QString programFolder, std::function<QString()> recorderName) {
    programFolder_ = std::move(programFolder);
    recorderName_ = std::move(recorderName);
    setVisible(!programFolder_.isEmpty());
}

// A failure to open or list the archive returns false with the old list untouched, and shows no
// message. An archive without recorders also gives false, but with the list emptied.
bool ArchiveChartRow::refresh() {
    if (!hasArchive()) return false;
    auto opened = OpenToRead(programFolder_);
    if (std::holds_alternative<QString>(opened)) return false;
    auto listed = std::get<std::unique_ptr<Archive>>(opened)->list();
    if (!std::holds_alternative<std::vector<RecorderListing>>(listed)) return false;
    // Taken before the list is cleared, to restore the user's choice afterwards.
    const QString before = ComboRecorder_->currentText();
    {
        // Clearing and refilling change the current index; listeners hear nothing of these passing
        // states.
        const QSignalBlocker blocker(ComboRecorder_);
        ComboRecorder_->clear();
        for (const RecorderListing& recorder : std::get<std::vector<RecorderListing>>(listed))
            ComboRecorder_->addItem(recorder.name);
    }
    const QString wanted = recorderName_ ? recorderName_() : QString();
    // The order of preference is the name from recorderName_, then the earlier choice, then the
    // first entry. chooseRecorder selects as it tests, so the && stops at the first success.
    if (!chooseRecorder(wanted) && !chooseRecorder(before) && ComboRecorder_->count() > 0)
        ComboRecorder_->setCurrentIndex(0);
    toLatestDay();
    return ComboRecorder_->count() > 0;
}

// An empty or unlisted name leaves the selection as it was.
bool ArchiveChartRow::chooseRecorder(const QString& name) {
    const int index = name.isEmpty() ? -1 : ComboRecorder_->findText(name);
    if (index < 0) return false;
    ComboRecorder_->setCurrentIndex(index);
    return true;
}

// Leaves the dates alone when there is no recorder, no readable archive or no valid latest date.
void ArchiveChartRow::toLatestDay() {
    const QString name = ComboRecorder_->currentText();
    if (name.isEmpty()) return;
    auto opened = OpenToRead(programFolder_);
    if (std::holds_alternative<QString>(opened)) return;
    auto facts = std::get<std::unique_ptr<Archive>>(opened)->recorder(name);
    const auto* found = std::get_if<std::optional<RecorderFacts>>(&facts);
    if (!found || !*found || !(*found)->latestDate) return;
    // The stored date is put into a Record so that its own dateTime() decodes it.
    Record latest;
    latest.date = ArchiveRow::DateBytes(*(*found)->latestDate);
    const QDateTime at = latest.dateTime();
    if (!at.isValid()) return;
    dateTo_->setDate(at.date());
    // A from date the user set for a free span is kept. For the other kinds the disabled field
    // follows, six days back as in days().
    if (period().kind != ArchivePeriod::Kind::FromTo) dateFrom_->setDate(at.date().addDays(-6));
}

ArchivePeriod ArchiveChartRow::period() const {
    ArchivePeriod period;
    period.kind = ArchivePeriod::Kind(ComboPeriod_->currentData().toInt());
    period.from = dateFrom_->date();
    period.to = dateTo_->date();
    return period;
}

// An invalid date leaves its field unchanged. A change of kind reaches periodChanged through the
// combo box's signal.
void ArchiveChartRow::setPeriod(const ArchivePeriod& period) {
    ComboPeriod_->setCurrentIndex(ComboPeriod_->findData(int(period.kind)));
    if (period.from.isValid()) dateFrom_->setDate(period.from);
    if (period.to.isValid()) dateTo_->setDate(period.to);
}

void ArchiveChartRow::periodChanged() {
    const ArchivePeriod::Kind kind = period().kind;
    const bool fromTo = kind == ArchivePeriod::Kind::FromTo;
    lblFrom_->setEnabled(fromTo);
    dateFrom_->setEnabled(fromTo);
    // A day or a week is counted back from the to date, so that field is disabled only for the
    // whole archive.
    dateTo_->setEnabled(kind != ArchivePeriod::Kind::All);
}

// True only when shown_ accepts the series; the failures found here are told through problem_
// first.
bool ArchiveChartRow::cmdShowArchive_Click() {
    const QString name = ComboRecorder_->currentText();
    if (name.isEmpty()) {
        problem_(tr("档案中还没有记录仪：先在“记录操作”页读取记录。"));
        return false;
    }
    auto opened = OpenToRead(programFolder_);
    if (auto* why = std::get_if<QString>(&opened)) {
        problem_(*why);
        return false;
    }
    // Only borrowed: opened owns the archive and must outlive the reading below.
    Archive& archive = *std::get<std::unique_ptr<Archive>>(opened);
    const ArchivePeriod chosen = period();
    const auto days = chosen.days();
    // For a single day both keys come from the same date and differ by the flag alone. Without
    // days the range runs from 0 to the largest qint64.
    const qint64 fromKey = days ? ArchiveRow::DateKeyOf(days->first, false) : 0;
    const qint64 toKey =
        days ? ArchiveRow::DateKeyOf(days->second, true) : std::numeric_limits<qint64>::max();
    auto records = archive.records(name, fromKey, toKey);
    if (auto* problem = std::get_if<ArchiveProblem>(&records)) {
        problem_(Describe(*problem));
        return false;
    }
    // One day is written once, a longer span as its two ends; the text serves both the chart's
    // labels and the message below.
    const QString span =
        days ? (days->first == days->second
                    ? days->first.toString(kDay)
                    : tr("%1 至 %2").arg(days->first.toString(kDay), days->second.toString(kDay)))
             : tr("全部");
    const QString source = tr("档案“%1”%2").arg(name, span);
    const auto& found = std::get<std::vector<ArchivedRecord>>(records);
    // An empty result is no archive error, so it gets its own message and no empty chart is drawn.
    if (found.empty()) {
        problem_(tr("档案中记录仪“%1”在 %2 没有记录。").arg(name, span));
        return false;
    }
    // The dates are made from the times when shown: a year's records would hold half a
    // million texts.
    return shown_(ChartSeriesOf(found, false), source, QStringLiteral("%1 %2").arg(name, span));
}
