#pragma once

#include "AlarmLimits.h"
#include "RecordTextSource.h"

#include <QWidget>

#include <functional>
#include <memory>

class FileChooser;
class Messages;
class QPushButton;
class RecordChartWindow;

/// "记录曲线" on the record page: opens the record chart of the record text the page holds
/// now, or brings it to the front with that text again.
class RecordChartPanel : public QWidget {
    Q_OBJECT
public:
    /// recordText gives the record text of txtReceive as the exports read it, with the records
    /// the downloads wrote into it.
    RecordChartPanel(std::function<RecordTextSource()> recordText, Messages& messages,
                     FileChooser& chooser, QWidget* parent = nullptr);
    ~RecordChartPanel() override;

    void cmdRecordChart_Click();

    /// Where the chart takes the limits it shades by, and the recorder it shades by first
    /// (the device address box); without them it shades nothing.
    void setLimits(std::function<AlarmLimits()> limits, std::function<int()> station);
    /// The limits changed: an open chart shades by the new ones.
    void limitsChanged();
    /// The archive the chart can show, and the name the record page archives under. With
    /// it, the chart opens on that recorder's latest week when the record box is empty.
    void setArchive(QString programFolder, std::function<QString()> recorderName);

    QPushButton* cmdRecordChart() const { return cmdRecordChart_; }
    /// The chart window, made at the first click; null before it.
    RecordChartWindow* chartWindow() const { return window_.get(); }

private:
    std::function<RecordTextSource()> recordText_;
    Messages& messages_;
    FileChooser& chooser_;
    std::function<AlarmLimits()> limits_;
    std::function<int()> station_;
    QString archiveFolder_;
    std::function<QString()> recorderName_;
    QPushButton* cmdRecordChart_;
    std::unique_ptr<RecordChartWindow> window_;
};
