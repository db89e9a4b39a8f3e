#pragma once

#include "RecordSeries.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

/// A period of the archive's records, both days included.
struct ArchivePeriod {
    enum class Kind { Day, Week, FromTo, All };
    Kind kind = Kind::Week;
    QDate from;  ///< for FromTo; Day and Week count back from `to`
    QDate to;

    /// The first and the last day it covers; nothing for All.
    std::optional<std::pair<QDate, QDate>> days() const;
};

/// The row of the record chart that shows the archive: a recorder, a period (a day, a week,
/// from-to or everything) and "显示档案". The archive is opened for each look, so the chart
/// shows what the downloads stored meanwhile; it is never made by looking.
class ArchiveChartRow : public QWidget {
    Q_OBJECT
public:
    /// What the row found: the series, where it came from and a name for the title.
    using Shown = std::function<bool(RecordSeries series, const QString& source,
                                     const QString& name)>;
    /// Tells the user why the archive could not be shown.
    using Problem = std::function<void(const QString& text)>;

    ArchiveChartRow(Shown shown, Problem problem, QWidget* parent = nullptr);

    /// The archive of programFolder (archive.json, else archive.sqlite), and the name the
    /// record page archives under, which the row chooses first.
    void setArchive(QString programFolder, std::function<QString()> recorderName);
    bool hasArchive() const { return !programFolder_.isEmpty(); }

    /// Fills the list of recorders anew and chooses the record page's one; false when the
    /// archive holds none (or cannot be read).
    bool refresh();
    /// "显示档案": the records of the recorder and period chosen.
    bool cmdShowArchive_Click();
    /// The period chosen now.
    ArchivePeriod period() const;
    void setPeriod(const ArchivePeriod& period);
    /// Chooses the recorder; false when the list lacks it.
    bool chooseRecorder(const QString& name);

    QComboBox* ComboRecorder() const { return ComboRecorder_; }
    QComboBox* ComboPeriod() const { return ComboPeriod_; }
    QDateEdit* dateFrom() const { return dateFrom_; }
    QDateEdit* dateTo() const { return dateTo_; }
    QPushButton* cmdShowArchive() const { return cmdShowArchive_; }

private:
    void periodChanged();
    /// The latest day the recorder has records of, for the end of the period.
    void toLatestDay();

    Shown shown_;
    Problem problem_;
    QString programFolder_;
    std::function<QString()> recorderName_;
    QComboBox* ComboRecorder_;
    QComboBox* ComboPeriod_;
    QLabel* lblFrom_;
    QDateEdit* dateFrom_;
    QDateEdit* dateTo_;
    QPushButton* cmdShowArchive_;
};
