#pragma once

#include "ArchiveRecord.h"
#include "RecordParse.h"
#include "Workbook.h"

#include <QByteArray>

#include <optional>
#include <vector>

/// The exports of a period's records, as the record page writes them for the records in its
/// box: record k of the period (from 1, in date order) is the box's record k, so that line k
/// of the text file, row k + 2 of the workbook and line k of the CSV hold the same record
/// under the same number, whichever series it came from.
namespace PeriodExport {

/// The parse the page's exports are made from, made from the records themselves.
RecordParse ParseOf(const std::vector<ArchivedRecord>& records);

/// "导出数据为记事本TXT"'s file of the records.
QByteArray TextFile(const std::vector<ArchivedRecord>& records);

/// The most records a workbook holds: the sheet's rows below its two header rows.
int MostWorkbookRecords();

/// "导出数据为EXCEL表格"'s workbook of the records; nothing when they are more than a sheet
/// holds, which the page refuses too.
std::optional<Workbook> WorkbookOf(const std::vector<ArchivedRecord>& records);

/// The record chart's data file ("保存数据") of the records with all 20 points.
QByteArray CsvFile(const std::vector<ArchivedRecord>& records);

}  // namespace PeriodExport
