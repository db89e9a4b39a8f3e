#pragma once

#include "RecordParse.h"

#include <QDateTime>
#include <QString>

/// How an export ended, with what the user is to be told.
struct ExportOutcome {
    enum class End {
        Written,      ///< the file is complete at path
        EmptyText,    ///< nothing to export; nothing created or replaced
        BadLimit,     ///< the count box holds no number; nothing created or replaced
        Blocked,      ///< the marker file excel.bz exists
        TooManyRows,  ///< the records do not fit in one worksheet
        Failed        ///< a folder or the file could not be written; message says where and why
    };
    End end = End::Failed;
    QString path;     ///< the file written (Written) or meant (Failed)
    QString message;  ///< for the user; empty when Written
    RecordParse parse;

    bool written() const { return end == End::Written; }
};

/// The title of the export's messages.
QString ExportMessageTitle();
/// "数据源为空，请先读取记录仪数据!"
QString EmptyTextMessage();
/// "EXCEL已打开"
QString MarkerMessage();

/// The folder that holds data/ and txt/: exportFolder, or programFolder when that is empty
/// (a build tree).
QString ExportBaseFolder(const QString& programFolder, const QString& exportFolder);

/// The text export into path (already chosen and ending in ".txt"): the record text of a
/// recorder of model (made from the downloaded records while it is theirs), the text of the
/// count box "条数", and the file written whole.
ExportOutcome RunTextExport(const RecordTextSource& source, const RecorderModel& model,
                            const QString& limitText, const QString& path);

/// The spreadsheet export into exportFolder/data (programFolder/data when exportFolder is
/// empty), named from now: the record text of a recorder of model (made from the downloaded
/// records while it is theirs), the text of the count box "条数", the workbook written whole
/// under a name not yet taken, a column a point. The marker excel.bz lies in programFolder.
ExportOutcome RunWorkbookExport(const RecordTextSource& source, const RecorderModel& model,
                                const QString& limitText, const QString& programFolder,
                                const QDateTime& now, const QString& exportFolder = {});
