#include "Workbook.h"

#include "Biff8Stream.h"
#include "CompoundFile.h"
#include "WholeFile.h"

#include <cmath>

namespace {

// At most kMaxText UTF-16 units, cut before a pair rather than through it; a surrogate
// without its partner becomes U+FFFD, as a reader that decodes strictly refuses the file.
QString CellText(const QString& text) {
    QString cell = text.left(Worksheet::kMaxText);
    if (cell.size() < text.size() && cell.back().isHighSurrogate() &&
        text[cell.size()].isLowSurrogate())
        cell.chop(1);
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const bool pairStart =
            cell[i].isHighSurrogate() && i + 1 < cell.size() && cell[i + 1].isLowSurrogate();
        if (pairStart)
            ++i;
        else if (cell[i].isSurrogate())
            cell[i] = QChar::ReplacementCharacter;
    }
    return cell;
}

}  // namespace

std::optional<quint32> Worksheet::Key(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) return std::nullopt;
    return quint32(row - 1) << 8 | quint32(column - 1);
}

bool Worksheet::setText(int row, int column, const QString& text) {
    const std::optional<quint32> key = Key(row, column);
    if (!key) return false;
    if (text.isEmpty()) {
        cells_.erase(*key);
        return true;
    }
    Cell& cell = cells_[*key];
    cell = Cell{Cell::Kind::Text, CellText(text), 0, {}};
    return true;
}

bool Worksheet::setNumber(int row, int column, double value, const QString& format) {
    const std::optional<quint32> key = Key(row, column);
    if (!key || !std::isfinite(value)) return false;
    cells_[*key] = Cell{Cell::Kind::Number, {}, value, format};
    return true;
}

QByteArray Workbook::toXls() const {
    return CompoundFileWithStream(QStringLiteral("Workbook"), Biff8Stream(sheet_));
}

std::optional<QString> Workbook::saveAs(const QString& path) const {
    return WriteWholeFile(path, toXls());
}
