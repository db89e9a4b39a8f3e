#pragma once

#include "AlarmLimits.h"
#include "ArchiveChartRow.h"
#include "ReportPdf.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QDialogButtonBox;

/// "报告…": which recorder of the archive and which period, chosen as the record chart
/// chooses them.
class ArchiveReportDialog : public QDialog {
    Q_OBJECT
public:
    ArchiveReportDialog(const QString& programFolder, std::function<QString()> recorderName,
                        QWidget* parent = nullptr);

    /// Fills the recorders anew; false when the archive holds none.
    bool refresh() { return row_->refresh(); }
    ArchiveChartRow* row() const { return row_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    QString recorder() const;

private:
    ArchiveChartRow* row_;
    QDialogButtonBox* buttons_;
};

/// A report asked for: the archive of the program folder, a recorder, a period and the file.
struct ArchiveReportOrder {
    QString programFolder;
    QString recorder;
    ArchivePeriod period;
    /// The window's alarm limits; none or empty judges nothing.
    std::optional<AlarmLimits> limits;
};

/// What a report came to.
struct ArchiveReportMade {
    size_t records = 0;
    size_t pages = 0;
};

/// The period's records of the archive, laid out and drawn as recorder-cli report draws them.
/// Why in words when there is nothing to report, the archive cannot be read or the progress
/// stopped the drawing (the file then untouched).
std::variant<ArchiveReportMade, QString> WriteArchiveReport(const ArchiveReportOrder& order,
                                                            const QString& pdf,
                                                            const ReportProgress& progress = {});

/// Why the archive of the program folder offers no recorder to report on: its settings, a
/// file not there yet, a server away, or no recorder in it.
QString WhyNoRecorder(const QString& programFolder);

/// The name a report's file is offered under: "记录报告 kiln 2026-03-01 至 2026-03-07.pdf",
/// without characters a file name cannot hold.
QString ArchiveReportFileName(const QString& recorder, const ArchivePeriod& period);
