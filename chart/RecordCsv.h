#pragma once

#include "RecordSeries.h"

#include <QByteArray>

#include <vector>

/// The records as a data file: UTF-8 with a byte-order mark (spreadsheet programs then read
/// the Chinese header right), the header "记录号,日期" and the points given ("1#" ...), then a
/// line a record with its number, its date and the values as the text export writes them
/// ("00.00"), each line ended by CR LF.
QByteArray RecordCsvFile(const RecordSeries& series, const std::vector<int>& points);
