#pragma once

#include "AlarmLimits.h"
#include "CurveRuns.h"
#include "PointStats.h"
#include "RecordPicture.h"
#include "RecordTextSource.h"

#include <QWidget>

#include <functional>
#include <vector>

class ArchiveChartRow;
class ElidedLabel;
class FileChooser;
class Messages;
class PointChecklist;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class RecordChartWidget;

/// "记录曲线": the records of a download, or of a text export opened from disk, against their
/// own dates: one curve a point, the point checklist, the figures of the records on screen
/// and the record under the pointer. The picture and the records can be saved.
class RecordChartWindow : public QWidget {
    Q_OBJECT
public:
    RecordChartWindow(Messages& messages, FileChooser& chooser, QWidget* parent = nullptr);
    ~RecordChartWindow() override;

    /// Shows the records of the record text (txtReceive): the downloaded records while the
    /// text is theirs, else the text parsed; false with a message when it holds none, and
    /// what was shown stays.
    bool showRecordText(const RecordTextSource& recordText);
    /// Shows the records of a text export file; false with a message when it cannot be read
    /// or holds no record, and what was shown stays.
    bool openFile(const QString& path);

    /// The archive of the program folder, whose records the row above the chart shows: a
    /// recorder (first the one the record page archives under) and a period.
    void setArchive(const QString& programFolder, std::function<QString()> recorderName);
    /// Shows the archive's records of the recorder and period chosen (at first the latest
    /// week of the record page's recorder); false, what was shown staying, when it holds none.
    bool showArchive();
    /// The row of the archive, null-free once made.
    ArchiveChartRow* archiveRow() const { return archiveRow_; }

    /// The limits of the program, by which the chart shades the spans outside: those of the
    /// recorder chosen in "限值" (the station given, when the limits name it, or the first
    /// they name), none when they name no recorder.
    void setLimits(AlarmLimits limits, int station);
    /// The recorder whose limits shade the chart; 0 for none.
    int limitsStation() const;
    /// Shades by the limits of station, or by none (0).
    void shadeBy(int station);

    /// The Click handlers of "打开…", "保存图片" and "保存数据".
    void cmdOpen_Click();
    void cmdSavePng_Click();
    void cmdSaveCsv_Click();

    const RecordSeries& series() const { return series_; }
    const RecordChartView& view() const;
    /// Shows only the points 0..19 given.
    void showPoints(const std::vector<int>& points);
    /// Shows the dates fromMs to toMs, as a zoom with the mouse does.
    void zoomTo(qint64 fromMs, qint64 toMs);
    /// The curves of the points shown as the plot draws them now.
    std::vector<TrendRuns> curves() const;
    /// The figures of the table, for the points shown and the records on screen.
    const std::vector<PointStats>& stats() const { return stats_; }
    /// The caption under the chart for record index (the record under the pointer).
    QString recordCaption(int index) const;

private:
    /// source names the records above the chart, name in the window's and picture's title.
    bool present(RecordSeries series, const QString& source, const QString& name,
                 bool quiet = false);
    /// The time of an extreme in the figures table.
    QString whenText(qint64 msecs) const;
    void pointsChanged();
    void viewChanged();
    void fillStats();
    void shade();
    void fitStats();
    bool save(const QString& title, const QString& suffix, const QString& filter,
              const QByteArray& bytes);

    Messages& messages_;
    FileChooser& chooser_;
    RecordSeries series_;
    QString source_;
    bool spansYears_ = false;
    std::vector<PointStats> stats_;
    QString lastFolder_;
    QString title_;
    AlarmLimits limits_;

    QPushButton* cmdOpen_;
    QPushButton* cmdSavePng_;
    QPushButton* cmdSaveCsv_;
    QComboBox* ComboLimits_;
    ArchiveChartRow* archiveRow_;
    ElidedLabel* lblSource_;
    QLabel* lblSkipped_;
    PointChecklist* lstPoints_;
    RecordChartWidget* chart_;
    ElidedLabel* lblCursor_;
    QTableWidget* tblStats_;
    ElidedLabel* lblSaved_;
};
