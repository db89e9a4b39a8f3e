#include "RecordParse.h"

#include "BoxNumber.h"
#include "RecordText.h"

#include <algorithm>
#include <cmath>

RecordLimit RecordLimit::FromText(const QString& text) {
    RecordLimit result;
    const std::optional<double> number = ParseDecimal(text);
    if (!number) {
        result.problem = BoxNumber::Whole(QStringLiteral("条数"), text, 0, 0).problem() +
                         QLatin1Char('\n') + QStringLiteral("导出没有开始。");
        return result;
    }
    const double whole = std::floor(*number);
    // Beyond any count of records a text can hold: no limit in effect either way.
    result.limit = whole > 1e15 ? qint64(1e15) : whole < -1 ? qint64(-1) : qint64(whole);
    return result;
}

QString RecordParse::totalCaption() const {
    return QStringLiteral("共%1条").arg(ExportRecordCount);
}

QString RecordParse::RecordDates(int i) const {
    if (i < 1 || i > int(records.size())) return {};
    return records[size_t(i - 1)].date;
}

float RecordParse::RecordValues(int j, int slot) const {
    if (slot < 0 || slot >= int(records.size())) return 0.0f;
    const std::vector<qint64>& values = records[size_t(slot)].hundredths;
    if (j < 0 || j >= int(values.size())) return 0.0f;
    return float(values[size_t(j)]) / 100.0f;
}

QString RecordParse::lastLine() const {
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->isRecord) return record->line;
    }
    return {};
}

RecordParse ParseRecordText(const QString& text, qint64 limit) {
    RecordParse parse;
    const std::vector<QStringView> pieces = RecordPieceViews(text);
    parse.ExportRecordCount = int(pieces.size()) - 1;
    parse.records.reserve(size_t(std::max(0, parse.ExportRecordCount)));
    for (int i = 1; i <= parse.ExportRecordCount; ++i) {
        parse.lastCounter = i;
        if (limit > 0 && i > limit) break;
        parse.records.push_back(ParseRecord(i, pieces[size_t(i)]));
    }
    if (parse.ExportRecordCount >= 0 && parse.lastCounter == 0) parse.lastCounter = 1;
    return parse;
}
