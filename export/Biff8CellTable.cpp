#include "Biff8CellTable.h"

#include "Biff8Records.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;

// An RK value holds a 30-bit integer, optionally to be divided by 100. The value is finite:
// a worksheet refuses any other number.
std::optional<quint32> RkValue(double value) {
    constexpr double kLimit = 1 << 29;
    if (value == std::trunc(value) && std::abs(value) < kLimit) {
        return quint32(qint32(value)) << 2 | 0x2;
    }
    const double hundredths = std::round(value * 100.0);
    if (std::abs(hundredths) < kLimit && hundredths / 100.0 == value) {
        return quint32(qint32(hundredths)) << 2 | 0x3;
    }
    return std::nullopt;
}

struct NumberCell {
    quint16 column;
    quint16 xf;
    quint32 rk;
};

// A run of RK numbers in one row, adjacent columns.
void AddRun(Stream& stream, quint16 row, const std::vector<NumberCell>& run) {
    if (run.empty()) return;
    Body body;
    body.u16(row).u16(run.front().column);
    if (run.size() == 1) {
        body.u16(run.front().xf).u32(run.front().rk);
        stream.add(kRk, body.bytes);
        return;
    }
    for (const NumberCell& cell : run)
        body.u16(cell.xf).u32(cell.rk);
    body.u16(run.back().column);
    stream.add(kMulRk, body.bytes);
}

}  // namespace

void AppendCellTable(Stream& stream, const Worksheet& sheet,
                     const QHash<QString, quint32>& stringIndex, const QStringList& formats) {
    int firstRow = 0, lastRow = -1, firstColumn = 255, lastColumn = -1;
    for (const auto& [key, cell] : sheet.cells()) {
        const int row = Worksheet::RowOf(key) - 1;
        const int column = Worksheet::ColumnOf(key) - 1;
        if (lastRow < 0) firstRow = row;
        lastRow = row;
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
    }
    if (lastRow < 0) firstColumn = 0;
    stream.add(kDimensions, Body()
                                .u32(quint32(firstRow))
                                .u32(quint32(lastRow + 1))
                                .u16(quint16(firstColumn))
                                .u16(quint16(lastColumn + 1))
                                .u16(0)
                                .bytes);

    // A MULRK may hold up to 1 + (8224 - 6) / 6 cells; a row has at most 256.
    std::vector<NumberCell> run;
    quint16 runRow = 0;
    const auto flush = [&] {
        AddRun(stream, runRow, run);
        run.clear();
    };
    QString lastFormat;
    quint16 lastXf = kFirstNumberXf;
    for (const auto& [key, cell] : sheet.cells()) {
        const quint16 row = quint16(Worksheet::RowOf(key) - 1);
        const quint16 column = quint16(Worksheet::ColumnOf(key) - 1);
        if (!run.empty() && (row != runRow || column != run.back().column + 1)) flush();
        if (cell.kind == Cell::Kind::Text) {
            flush();
            stream.add(
                kLabelSst,
                Body().u16(row).u16(column).u16(kTextXf).u32(stringIndex.value(cell.text)).bytes);
            continue;
        }
        if (cell.format != lastFormat || lastFormat.isNull()) {
            lastFormat = cell.format;
            lastXf = quint16(kFirstNumberXf + formats.indexOf(cell.format));
        }
        if (const std::optional<quint32> rk = RkValue(cell.number)) {
            runRow = row;
            run.push_back({column, lastXf, *rk});
            continue;
        }
        flush();
        stream.add(kNumber, Body().u16(row).u16(column).u16(lastXf).f64(cell.number).bytes);
    }
    flush();
}
