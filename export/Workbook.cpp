#include "Workbook.h"

#include "Biff8Stream.h"
#include "CompoundFile.h"
#include "WholeFile.h"

#include <algorithm>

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
    // A cut between the halves of a surrogate pair would leave half a character, which no
    // reader decodes: the whole character goes.
    qsizetype keep = std::min<qsizetype>(text.size(), kMaxText);
    if (keep < text.size() && text[keep - 1].isHighSurrogate()) --keep;
    Cell& cell = cells_[*key];
    cell = Cell{Cell::Kind::Text, text.left(keep), 0, {}};
    return true;
}

bool Worksheet::setNumber(int row, int column, double value, const QString& format) {
    const std::optional<quint32> key = Key(row, column);
    if (!key) return false;
    cells_[*key] = Cell{Cell::Kind::Number, {}, value, format};
    return true;
}

QByteArray Workbook::toXls() const {
    return CompoundFileWithStream(QStringLiteral("Workbook"), Biff8Stream(sheet_));
}

std::optional<QString> Workbook::saveAs(const QString& path) const {
    return WriteWholeFile(path, toXls());
}
