/*
 * Builds the two settings pages and joins their controls to the controllers that carry out the
 * commands. A click runs a lambda that calls a controller with the box or group index; the
 * controller is handed this object as ChannelBoxes or InstrumentBoxes, and the overrides at the
 * end turn its calls into reads and writes of the widgets. Construction has a fixed order: channel
 * groups, page layouts, controllers, then connections. Esc and the marking of the box being
 * written are the state kept here beyond the widgets.
 */
#include "SettingsPages.h"

#include "BaudGroup.h"
#include "ChannelController.h"
#include "ChannelGroup.h"
#include "ChannelParameters.h"
#include "ClockGroup.h"
#include "InstrumentController.h"
#include "IntervalGroup.h"
#include "PolledDevicesGroup.h"
#include "RequestBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

SettingsPages::SettingsPages(TransactionEngine& engine, LinkStatus& status,
                             RequestBoxes* requestBoxes, Messages& messages, QObject* parent)
    : QObject(parent), requestBoxes_(requestBoxes), page1_(new QWidget), page2_(new QWidget) {
    page1_->setObjectName(QStringLiteral("SSTab1(1)"));
    page2_->setObjectName(QStringLiteral("SSTab1(2)"));
    // The group's number is its index in groups_, so the numbers must cover 0 to 4: the layouts
    // and connections below use all five entries.
    for (const ParameterGroup& group : ParameterGroups()) {
        groups_[std::size_t(group.number)] = new ChannelGroup(group);
    }
    // The pages come before the controllers, so that the group pointers behind the box overrides
    // are set by the time a controller can call them.
    buildPage1();
    buildPage2();
    // The cast has to be made here: ChannelBoxes is a private base, and make_unique, being outside
    // the class, could not convert to it.
    channels_ = std::make_unique<ChannelController>(engine, status,
                                                    static_cast<ChannelBoxes&>(*this), messages);
    instrument_ = std::make_unique<InstrumentController>(
        engine, status, static_cast<InstrumentBoxes&>(*this), messages);
    // The connections copy the controllers' raw pointers, so both controllers must exist by now
    // and must not be replaced later.
    connectChannelGroups();
    connectInstrumentGroups();
    for (QWidget* page : {page1_, page2_}) {
        // A shortcut does not fire while its page is hidden, so each page has its own. stopAlso_
        // is looked up at the key press, which lets addPageGroup set it after construction.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), page);
        connect(esc, &QShortcut::activated, this, [this] {
            channels_->stopGroupWrite();
            if (stopAlso_) stopAlso_();
        });
    }
}

// Defined here, where the controllers are complete types; the header only declares them, and
// unique_ptr needs the full type to delete.
SettingsPages::~SettingsPages() = default;

void SettingsPages::addPageGroup(QWidget* onPage2, std::function<void()> stop) {
    // Page 2's row ends in a stretch; the group goes before it.
    auto* row = static_cast<QHBoxLayout*>(page2_->layout());
    // With groups 0 and 3 and the stretch the row counts 3 items, so the new group goes in at
    // index 2. The cast relies on buildPage2 having given the page a QHBoxLayout.
    row->insertWidget(row->count() - 1, onPage2, 0, Qt::AlignTop);
    // There is room for one stop function: another call adds its group but replaces the function
    // Esc calls.
    stopAlso_ = std::move(stop);
}

void SettingsPages::buildPage1() {
    Frame13_ = new PolledDevicesGroup;
    clock_ = new ClockGroup;
    Frame9_ = new IntervalGroup;
    Frame7_ = new BaudGroup;
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(Frame13_);
    left->addWidget(clock_);
    left->addWidget(Frame9_);
    left->addWidget(Frame7_);
    left->addStretch();
    auto* row = new QHBoxLayout(page1_);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    // The left column alone has a stretch factor, so it takes the width the channel groups leave.
    row->addLayout(left, 1);
    for (const int g : {1, 2, 4})
        row->addWidget(groups_[std::size_t(g)], 0, Qt::AlignTop);
}

void SettingsPages::buildPage2() {
    auto* row = new QHBoxLayout(page2_);
    row->setContentsMargins(4, 4, 4, 4);
    for (const int g : {0, 3})
        row->addWidget(groups_[std::size_t(g)], 0, Qt::AlignTop);
    row->addStretch();
}

void SettingsPages::connectChannelGroups() {
    ChannelController* channels = channels_.get();
    for (ChannelGroup* group : groups_) {
        const ParameterGroup& spec = group->group();
        for (int k = 0; k < kGroupSize; ++k) {
            // Rows count from 0 within a group, while the controller counts boxes across all
            // groups. The lambdas copy i, since they run long after the loop has moved on.
            const int i = spec.firstBox + k;
            connect(group->cmdReadP(k), &QPushButton::clicked, this,
                    [channels, i] { channels->cmdReadP_Click(i); });
            connect(group->cmdWriteP(k), &QPushButton::clicked, this,
                    [channels, i] { channels->cmdWriteP_Click(i); });
        }
        const int g = spec.number;
        connect(group->cmdReadAlarm(), &QPushButton::clicked, this,
                [channels, g] { channels->cmdReadAlarm_Click(g); });
        connect(group->cmdSetAll(), &QPushButton::clicked, this,
                [channels, g] { channels->cmdSetAll_Click(g); });
        connect(group->cmdWriteEEp(), &QPushButton::clicked, this,
                [channels, u = spec.updateIndex] { channels->cmdWriteEEp_Click(u); });
        // front() requires that each group has at least one preset button.
        connect(group->presets().front(), &QPushButton::clicked, this,
                [channels, j = spec.presetIndex] { channels->cmdCurrentSet_Click(j); });
        // A further preset button has no index in the group's spec; it is always number 4.
        if (group->presets().size() > 1) {
            connect(group->presets().back(), &QPushButton::clicked, this,
                    [channels] { channels->cmdCurrentSet_Click(4); });
        }
    }
    connect(Frame13_->cmdReadP(), &QPushButton::clicked, this,
            [channels] { channels->cmdReadP_Click(kPolledDevicesBox); });
    connect(Frame13_->cmdWriteP(), &QPushButton::clicked, this,
            [channels] { channels->cmdWriteP_Click(kPolledDevicesBox); });
    connect(Frame13_->cmdWriteEEp(), &QPushButton::clicked, this,
            [channels] { channels->cmdWriteEEp_Click(5); });
}

void SettingsPages::connectInstrumentGroups() {
    InstrumentController* instrument = instrument_.get();
    connect(clock_->cmdTimeRead(), &QPushButton::clicked, this,
            [instrument] { instrument->cmdTimeRead_Click(); });
    connect(clock_->cmdTimeWrite(), &QPushButton::clicked, this,
            [instrument] { instrument->cmdTimeWrite_Click(); });
    connect(Frame9_->cmdReadInterv(), &QPushButton::clicked, this,
            [instrument] { instrument->cmdReadInterv_Click(); });
    connect(Frame9_->cmdSetRecInt(), &QPushButton::clicked, this,
            [instrument] { instrument->cmdSetRecInt_Click(); });
    connect(Frame7_->cmdBuadRate(), &QPushButton::clicked, this,
            [instrument] { instrument->cmdBuadRate_Click(); });
}

// Maps a box number to its widget. The device total belongs to no ChannelGroup and is tested
// first; any other i must lie in a group. In a group whose firstBox is 20, i = 25 is row 5.
QLineEdit* SettingsPages::channelBox(int i) const {
    if (i == kPolledDevicesBox) return Frame13_->txtChannel();
    const ParameterGroup* group = GroupOfBox(i);
    return groups_[std::size_t(group->number)]->txtChannel(i - group->firstBox);
}

// The station and data length boxes stand in the window's top row, not on these pages, hence the
// way through requestBoxes_.
QString SettingsPages::txtStationID() const {
    return requestBoxes_->txtStationID()->text();
}
void SettingsPages::setTxtDataLength(const QString& text) {
    requestBoxes_->txtDataLength()->setText(text);
}
QString SettingsPages::txtChannel(int i) const {
    return channelBox(i)->text();
}
void SettingsPages::setTxtChannel(int i, const QString& text) {
    channelBox(i)->setText(text);
}
QString SettingsPages::txtCurrent(int g) const {
    return groups_.at(std::size_t(g))->txtCurrent()->text();
}

// Empty text hides the progress label, so the same call both reports and ends a write's display.
void SettingsPages::showGroupWrite(int g, const QString& text) {
    QLabel* progress = groups_.at(std::size_t(g))->progress();
    progress->setText(text);
    progress->setVisible(!text.isEmpty());
}

void SettingsPages::showPolledDevicesNote(const QString& text) {
    Frame13_->note()->setText(text);
    Frame13_->note()->setVisible(!text.isEmpty());
}

void SettingsPages::markWriting(int i) {
    // At most one box is marked: the previous one is restored before the next is coloured, and a
    // negative i only restores. Restoring clears the box's whole style sheet, so a channel box
    // cannot keep one of its own.
    if (marked_) marked_->setStyleSheet(QString());
    marked_ = i >= 0 ? channelBox(i) : nullptr;
    if (marked_) marked_->setStyleSheet(QStringLiteral("QLineEdit { background: #ffe680; }"));
}

void SettingsPages::setTxtTime(int i, const QString& text) {
    clock_->txtTime(i)->setText(text);
}
QString SettingsPages::txtRecInt() const {
    return Frame9_->txtRecInt()->text();
}
void SettingsPages::setTxtRecInt(const QString& text) {
    Frame9_->txtRecInt()->setText(text);
}
QString SettingsPages::txtCurrentBuad() const {
    return Frame7_->txtCurrentBuad()->text();
}
QString SettingsPages::txtObjectBuad() const {
    return Frame7_->txtObjectBuad()->text();
}
