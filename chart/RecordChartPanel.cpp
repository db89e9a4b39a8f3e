/*
 * A click makes the chart window once, hands it the limits and then the record text or, when that
 * is blank, the archive. Limits and archive may be set before the window exists, so they are
 * stored here and passed on once it does. The text is asked for anew at each click.
 */
#include "RecordChartPanel.h"

#include "ArchiveChartRow.h"
#include "RecordChartWindow.h"
#include "WidgetNames.h"

#include <QHBoxLayout>
#include <QPushButton>

RecordChartPanel::RecordChartPanel(std::function<RecordTextSource()> recordText, Messages& messages,
                                   FileChooser& chooser, QWidget* parent)
    : QWidget(parent),
      recordText_(std::move(recordText)),
      messages_(messages),
      chooser_(chooser),
      cmdRecordChart_(Named(new QPushButton(tr("记录曲线")), QStringLiteral("cmdRecordChart"))) {
    setObjectName(QStringLiteral("RecordChartPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cmdRecordChart_);
    connect(cmdRecordChart_, &QPushButton::clicked, this, &RecordChartPanel::cmdRecordChart_Click);
}

// Defined here, where RecordChartWindow is a complete type: the header only declares it, and
// unique_ptr needs the full class to delete it.
RecordChartPanel::~RecordChartPanel() = default;

void RecordChartPanel::cmdRecordChart_Click() {
    if (!window_) {
        window_ = std::make_unique<RecordChartWindow>(messages_, chooser_);
        if (!archiveFolder_.isEmpty()) window_->setArchive(archiveFolder_, recorderName_);
    }
    // Before the records, so that the shading worked out while they are loaded uses the present
    // limits.
    limitsChanged();
    // An empty record text still opens the window, on the archive where it holds records,
    // else where "打开…" reads an earlier export.
    const RecordTextSource source = recordText_();
    if (!source.text.trimmed().isEmpty()) {
        window_->showRecordText(source);
        window_->archiveRow()->refresh();
    } else if (!archiveFolder_.isEmpty()) {
        window_->showArchive();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void RecordChartPanel::setLimits(std::function<AlarmLimits()> limits,
                                 std::function<int()> station) {
    limits_ = std::move(limits);
    station_ = std::move(station);
}

void RecordChartPanel::setArchive(QString programFolder, std::function<QString()> recorderName) {
    archiveFolder_ = std::move(programFolder);
    recorderName_ = std::move(recorderName);
    if (window_) window_->setArchive(archiveFolder_, recorderName_);
}

void RecordChartPanel::limitsChanged() {
    // Without a window there is nothing to tell; the click that makes one calls this again. A
    // missing station callback gives 0, which selects the entry for no shading.
    if (!window_ || !limits_) return;
    window_->setLimits(limits_(), station_ ? station_() : 0);
}
