#include "Workbook.h"

#include "Biff8Stream.h"
#include "CompoundFile.h"
#include "WholeFile.h"

#include <algorithm>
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

bool Inside(int row, int column) {
    return row >= 1 && row <= Worksheet::kMaxRows && column >= 1 &&
           column <= Worksheet::kMaxColumns;
}

// The cell of the column in a row kept in column order, or where it would go.
std::vector<SheetCell>::iterator Find(std::vector<SheetCell>& row, quint16 column) {
    // Cells are mostly set left to right: the new one goes at the end.
    if (row.empty() || row.back().column < column) return row.end();
    return std::lower_bound(row.begin(), row.end(), column,
                            [](const SheetCell& cell, quint16 c) { return cell.column < c; });
}

}  // namespace

SheetCell* Worksheet::place(int row, int column, bool* added) {
    if (size_t(row) > rows_.size()) rows_.resize(size_t(row));
    std::vector<SheetCell>& cells = rows_[size_t(row - 1)];
    // Rows of a sheet tend to be alike: a new one gets room for as many cells as the row
    // that grew last.
    if (cells.empty()) cells.reserve(rowRoom_);
    const quint16 c = quint16(column - 1);
    auto at = Find(cells, c);
    *added = at == cells.end() || at->column != c;
    if (*added) {
        at = cells.insert(at, SheetCell{});
        at->column = c;
        ++cellCount_;
        rowRoom_ = cells.size();
    }
    return &*at;
}

std::optional<quint16> Worksheet::formatIndex(const QString& format) {
    // An export gives every value the same format: it is the last one, or found by name.
    if (!formats_.isEmpty() && formats_.back() == format) return quint16(formats_.size() - 1);
    const qsizetype known = formats_.indexOf(format);
    if (known >= 0) return quint16(known);
    if (formats_.size() >= kMaxFormats) return std::nullopt;
    formats_.append(format);
    return quint16(formats_.size() - 1);
}

bool Worksheet::setText(int row, int column, const QString& text) {
    if (!Inside(row, column)) return false;
    if (text.isEmpty()) {
        if (size_t(row) > rows_.size()) return true;
        std::vector<SheetCell>& cells = rows_[size_t(row - 1)];
        const auto at = Find(cells, quint16(column - 1));
        if (at != cells.end() && at->column == quint16(column - 1)) {
            if (at->isText()) texts_[at->text] = QString();
            cells.erase(at);
            --cellCount_;
        }
        return true;
    }
    bool added = false;
    SheetCell* cell = place(row, column, &added);
    // A text cell set again keeps its place among the texts.
    if (added || !cell->isText()) {
        cell->text = quint32(texts_.size());
        texts_.emplace_back();
    }
    texts_[cell->text] = CellText(text);
    cell->number = 0;
    cell->format = SheetCell::kText;
    return true;
}

void Worksheet::putNumber(int row, int column, double value, quint16 format) {
    bool added = false;
    SheetCell* cell = place(row, column, &added);
    if (!added && cell->isText()) texts_[cell->text] = QString();
    cell->text = 0;
    cell->number = value;
    cell->format = format;
}

bool Worksheet::setNumber(int row, int column, double value, const QString& format) {
    if (!Inside(row, column) || !std::isfinite(value)) return false;
    const std::optional<quint16> index = formatIndex(format);
    if (!index) return false;
    putNumber(row, column, value, *index);
    return true;
}

bool Worksheet::setNumbers(int row, int column, const double* values, int count,
                           const QString& format) {
    std::optional<quint16> index;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        if (!Inside(row, column + i) || !std::isfinite(values[i])) {
            all = false;
            continue;
        }
        if (!index) index = formatIndex(format);
        if (!index) return false;
        putNumber(row, column + i, values[i], *index);
    }
    return all;
}

std::optional<Cell> Worksheet::cell(int row, int column) const {
    if (!Inside(row, column) || size_t(row) > rows_.size()) return std::nullopt;
    const std::vector<SheetCell>& cells = rows_[size_t(row - 1)];
    const quint16 c = quint16(column - 1);
    const auto at = std::lower_bound(
        cells.begin(), cells.end(), c,
        [](const SheetCell& cell, quint16 column) { return cell.column < column; });
    if (at == cells.end() || at->column != c) return std::nullopt;
    if (at->isText()) return Cell{Cell::Kind::Text, texts_[at->text], 0, {}};
    return Cell{Cell::Kind::Number, {}, at->number, formats_[at->format]};
}

QByteArray Workbook::toXls() const {
    QByteArray file;
    file.reserve(CompoundFileSize(Biff8StreamSizeBound(sheet_)));
    // The compound file's header goes in front of the stream once its size is known.
    file.resize(kCompoundFileHeader);
    AppendBiff8Stream(file, sheet_);
    FinishCompoundFile(file, QStringLiteral("Workbook"));
    return file;
}

std::optional<QString> Workbook::saveAs(const QString& path) const {
    return WriteWholeFile(path, toXls());
}
