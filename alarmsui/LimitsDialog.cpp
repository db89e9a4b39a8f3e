/*
 * Edits alarm limits one station at a time and gives the whole set to a save callback. The work
 * moves through three stages: the boxes hold text, check() turns it into shown_ after every
 * change, and edited() puts shown_ into edited_, the dialog's copy of all stations. While any box
 * is wrong shown_ is empty, so the station can be neither left nor saved. fill() goes the other
 * way, from edited_ to the boxes.
 */
#include "LimitsDialog.h"

#include "AlarmTexts.h"
#include "WidgetNames.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kBadBox(255, 200, 200);

// In the order of LimitsColumn, which also gives the headings. Row 0 with column 1 names its box
// "txtHigh(0)", while its caption says 1#, as names count from 0 and points from 1.
const char* const kBoxNames[kLimitsColumns] = {"txtLow", "txtHigh", "txtHysteresis", "txtDelay"};

}  // namespace

// The caller's limits are copied and leave the dialog only through save, so cancelling drops every
// edit. The first fill() comes last because it needs all the boxes in place.
LimitsDialog::LimitsDialog(const AlarmLimits& limits, const LimitsProblems& fileProblems,
                           int station, Save save, QWidget* parent)
    : QDialog(parent),
      edited_(limits),
      save_(std::move(save)),
      spnLimitsStation_(Named(new QSpinBox, QStringLiteral("spnLimitsStation"))),
      txtCommsAfter_(Named(new QLineEdit, QStringLiteral("txtCommsAfter"))),
      tblLimits_(Named(new QTableWidget(kBuiltRecorder.points, 1 + kLimitsColumns),
                       QStringLiteral("tblLimits"))),
      lblFileProblems_(Named(new QLabel, QStringLiteral("lblFileProblems"))),
      lblLimitsProblems_(Named(new QLabel, QStringLiteral("lblLimitsProblems"))),
      cmdSaveLimits_(Named(new QPushButton(tr("保存")), QStringLiteral("cmdSaveLimits"))),
      cmdCancelLimits_(Named(new QPushButton(tr("取消")), QStringLiteral("cmdCancelLimits"))) {
    setObjectName(QStringLiteral("frmLimits"));
    setWindowTitle(tr("报警限值"));

    spnLimitsStation_->setRange(LimitRange::kFirstStation, LimitRange::kLastStation);
    // A recorder is shown once its address is typed whole, not at each digit.
    spnLimitsStation_->setKeyboardTracking(false);
    auto* stationLabel = new QLabel(tr("设备地址"));
    Label(stationLabel, spnLimitsStation_);
    auto* commsLabel = new QLabel(tr("通讯中断报警：连续无应答"));
    Label(commsLabel, txtCommsAfter_);
    txtCommsAfter_->setMaximumWidth(80);
    txtCommsAfter_->setPlaceholderText(tr("不报警"));
    auto* top = new QHBoxLayout;
    top->addWidget(stationLabel);
    top->addWidget(spnLimitsStation_);
    top->addSpacing(16);
    top->addWidget(commsLabel);
    top->addWidget(txtCommsAfter_);
    top->addWidget(new QLabel(tr("次")));
    top->addStretch();

    // The caption column comes first, so the limit in column c has its heading and its cell at c +
    // 1.
    QStringList headers{tr("测点")};
    for (int column = 0; column < kLimitsColumns; ++column)
        headers << LimitsColumnCaption(LimitsColumn(column));
    tblLimits_->setHorizontalHeaderLabels(headers);
    tblLimits_->verticalHeader()->hide();
    tblLimits_->setSelectionMode(QAbstractItemView::NoSelection);
    // This concerns the table's own items, the captions; the limits are typed into line edits
    // placed over the cells.
    tblLimits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLimits_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the line above, which sets the mode of every column at once.
    tblLimits_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tblLimits_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    for (int row = 0; row < kBuiltRecorder.points; ++row) {
        auto* caption = new QTableWidgetItem(QStringLiteral("%1#").arg(row + 1));
        caption->setTextAlignment(Qt::AlignCenter);
        tblLimits_->setItem(row, 0, caption);
        for (int column = 0; column < kLimitsColumns; ++column) {
            auto* box =
                Named(new QLineEdit,
                      QStringLiteral("%1(%2)").arg(QLatin1String(kBoxNames[column])).arg(row));
            box->setFrame(false);
            box->setAccessibleName(QStringLiteral("%1# %2").arg(row + 1).arg(headers[column + 1]));
            tblLimits_->setCellWidget(row, column + 1, box);
            boxes_[size_t(row)][size_t(column)] = box;
            connect(box, &QLineEdit::textChanged, this, [this] { check(); });
        }
    }
    // Tall enough to show the header and all rows without scrolling, but asking for no more than
    // 720 pixels.
    int tableHeight =
        tblLimits_->horizontalHeader()->sizeHint().height() + 2 * tblLimits_->frameWidth();
    for (int row = 0; row < kBuiltRecorder.points; ++row)
        tableHeight += tblLimits_->rowHeight(row);
    tblLimits_->setMinimumHeight(std::min(tableHeight, 720));

    auto* hint =
        new QLabel(tr("数值最多两位小数，如 30 或 -5.5；留空的限值不报警，整行留空的测点不监视。"
                      "回差：数值回到限值以内这么多才恢复；延时：连续这么多次超限才报警。"));
    hint->setWordWrap(true);
    lblFileProblems_->setWordWrap(true);
    lblFileProblems_->setStyleSheet(QStringLiteral("color: #a00000"));
    lblLimitsProblems_->setWordWrap(true);
    lblLimitsProblems_->setStyleSheet(QStringLiteral("color: #a00000"));
    if (fileProblems.empty()) {
        lblFileProblems_->hide();
    } else {
        lblFileProblems_->setText(tr("限值文件有误，现在没有启用任何限值；保存会以下表替换它。\n") +
                                  LimitsProblemsText(fileProblems));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveLimits_);
    buttons->addWidget(cmdCancelLimits_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblFileProblems_);
    column->addLayout(top);
    column->addWidget(tblLimits_, 1);
    column->addWidget(lblLimitsProblems_);
    column->addWidget(hint);
    column->addLayout(buttons);
    resize(560, sizeHint().height());

    connect(txtCommsAfter_, &QLineEdit::textChanged, this, [this] { check(); });
    connect(spnLimitsStation_, &QSpinBox::valueChanged, this, [this](int value) {
        // Nothing to do when the station is on show already; going on would only fill the boxes
        // again.
        if (value == station_) return;
        if (!showStation(value)) {
            // The current station has a wrong entry and cannot be left, so the address goes back
            // to it. For example, choosing 22 while 21 has a bad box returns the spin box to 21,
            // and the address still names the rows below it.
            const QSignalBlocker blocker(spnLimitsStation_);
            spnLimitsStation_->setValue(station_);
        }
    });
    connect(cmdSaveLimits_, &QPushButton::clicked, this, &LimitsDialog::cmdSaveLimits_Click);
    connect(cmdCancelLimits_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a box therefore presses save, which does nothing while the button is disabled.
    cmdSaveLimits_->setDefault(true);

    // The spin box would limit the value by itself, but station_ would not; clamping first keeps
    // the two equal.
    station = std::clamp(station, LimitRange::kFirstStation, LimitRange::kLastStation);
    fill(station);
}

// Points count from 1. A point or column outside the table throws from at().
QLineEdit* LimitsDialog::box(int point, LimitsColumn column) const {
    return boxes_.at(size_t(point - 1)).at(size_t(column));
}

// Shows a station as edited_ has it, with empty boxes when it has no entry yet. It overwrites what
// was typed, so edited() has to store that first, as showStation() sees to.
void LimitsDialog::fill(int station) {
    station_ = station;
    {
        const QSignalBlocker blocker(spnLimitsStation_);
        spnLimitsStation_->setValue(station);
    }
    // Each setText() below would otherwise run check() on a mixture of the old station's texts and
    // the new one's. One check follows when all boxes are filled.
    filling_ = true;
    const StationLimits* limits = edited_.station(station);
    txtCommsAfter_->setText(limits && limits->commsAfter ? QString::number(*limits->commsAfter)
                                                         : QString());
    for (int point = 1; point <= kBuiltRecorder.points; ++point) {
        const LimitsRowText text = LimitsRowTexts(limits ? limits->point(point) : nullptr);
        for (int column = 0; column < kLimitsColumns; ++column)
            boxes_[size_t(point - 1)][size_t(column)]->setText(text.cells[size_t(column)]);
    }
    filling_ = false;
    check();
}

void LimitsDialog::mark(QLineEdit* box, const QStringList& reasons) {
    QPalette palette = box->palette();
    // The normal colour comes from the dialog, since the box's own palette may still hold the
    // colour of an earlier error.
    palette.setColor(QPalette::Base,
                     reasons.isEmpty() ? this->palette().color(QPalette::Base) : kBadBox);
    box->setPalette(palette);
    box->setToolTip(reasons.join(QLatin1Char('\n')));
}

// Reads all boxes again after any change and rebuilds problems_, shown_ and the marks from
// nothing, so no state of an earlier check remains. Marking changes colours and tips but no text,
// and so does not set off another check.
void LimitsDialog::check() {
    if (filling_) return;
    problems_.clear();
    StationLimits limits;
    const CommsAfterCheck comms = CheckCommsAfter(station_, txtCommsAfter_->text());
    QStringList commsReasons;
    if (comms.problem) {
        problems_.push_back(*comms.problem);
        commsReasons << LimitsProblemText(*comms.problem);
    }
    limits.commsAfter = comms.commsAfter;
    mark(txtCommsAfter_, commsReasons);
    for (int point = 1; point <= kBuiltRecorder.points; ++point) {
        LimitsRowText text;
        for (int column = 0; column < kLimitsColumns; ++column)
            text.cells[size_t(column)] = boxes_[size_t(point - 1)][size_t(column)]->text();
        const LimitsRowCheck row = CheckLimitsRow(station_, point, text);
        // Every bad box of a row gets all the reasons of that row, not just its own.
        const QString reasons = LimitsProblemsText(row.problems);
        for (int column = 0; column < kLimitsColumns; ++column) {
            mark(boxes_[size_t(point - 1)][size_t(column)],
                 row.bad[size_t(column)] ? QStringList{reasons} : QStringList{});
        }
        problems_.insert(problems_.end(), row.problems.begin(), row.problems.end());
        limits.points[size_t(point - 1)] = row.limits;
    }
    if (problems_.empty()) {
        shown_ = limits;
        lblLimitsProblems_->clear();
        lblLimitsProblems_->hide();
    } else {
        // One problem anywhere withholds the whole station, including the rows that were read
        // without trouble.
        shown_.reset();
        lblLimitsProblems_->setText(LimitsProblemsText(problems_));
        lblLimitsProblems_->show();
    }
    cmdSaveLimits_->setEnabled(problems_.empty());
}

// More than a getter: it stores the station on show in edited_ before returning a copy of the
// whole set. With a wrong entry it changes nothing and returns nullopt.
std::optional<AlarmLimits> LimitsDialog::edited() {
    if (!shown_) return std::nullopt;
    const bool watches = shown_->commsAfter.has_value() ||
                         std::any_of(shown_->points.begin(), shown_->points.end(),
                                     [](const auto& point) { return point.has_value(); });
    // A recorder with nothing left to watch leaves the file.
    if (watches) {
        edited_.stations[station_] = *shown_;
    } else {
        // Emptying every box of a station and then moving on or saving removes its entry; for a
        // station that had none this does nothing.
        edited_.stations.erase(station_);
    }
    return edited_;
}

bool LimitsDialog::showStation(int station) {
    // Called for what it stores: the edits of the station being left would be lost in fill()
    // without it.
    if (!edited()) return false;
    fill(station);
    return true;
}

void LimitsDialog::cmdSaveLimits_Click() {
    const std::optional<AlarmLimits> limits = edited();
    if (!limits) return;
    // A returned text means that saving failed. The dialog stays open with all entries, so the
    // user can try again, and the text stands until the next check() replaces it.
    if (const std::optional<QString> why = save_(*limits)) {
        lblLimitsProblems_->setText(*why);
        lblLimitsProblems_->show();
        return;
    }
    accept();
}
