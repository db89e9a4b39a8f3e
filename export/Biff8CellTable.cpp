#include "Biff8CellTable.h"

#include "Biff8Records.h"
#include "Workbook.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// A row has at most 256 cells: one MULRK of them all fits in a record.
constexpr int kMaxRun = Worksheet::kMaxColumns;

// A run of RK numbers in one row, adjacent columns.
void AddRun(Stream& stream, quint16 row, const NumberCell* run, int count) {
    if (count == 0) return;
    if (count == 1) {
        FixedRecord<14> record(kRk);
        record.u16(row).u16(run[0].column).u16(run[0].xf).u32(run[0].rk);
        stream.add(record);
        return;
    }
    FixedRecord<4 + 4 + 6 * kMaxRun + 2> record(kMulRk);
    record.u16(row).u16(run[0].column);
    for (int i = 0; i < count; ++i)
        record.u16(run[i].xf).u32(run[i].rk);
    record.u16(run[count - 1].column);
    stream.add(record);
}

}  // namespace

void AppendCellTable(Stream& stream, const Worksheet& sheet,
                     const std::vector<quint32>& textStrings,
                     const std::vector<quint16>& formatXf) {
    const auto& rows = sheet.rows();
    int firstRow = 0, lastRow = -1, firstColumn = 255, lastColumn = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        if (lastRow < 0) firstRow = int(r);
        lastRow = int(r);
        firstColumn = std::min<int>(firstColumn, rows[r].front().column);
        lastColumn = std::max<int>(lastColumn, rows[r].back().column);
    }
    if (lastRow < 0) firstColumn = 0;
    FixedRecord<18> dimensions(kDimensions);
    dimensions.u32(quint32(firstRow))
        .u32(quint32(lastRow + 1))
        .u16(quint16(firstColumn))
        .u16(quint16(lastColumn + 1))
        .u16(0);
    stream.add(dimensions);

    NumberCell run[kMaxRun];
    int runLength = 0;
    size_t text = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const quint16 row = quint16(r);
        for (const SheetCell& cell : rows[r]) {
            if (runLength > 0 && cell.column != run[runLength - 1].column + 1) {
                AddRun(stream, row, run, runLength);
                runLength = 0;
            }
            if (cell.isText()) {
                AddRun(stream, row, run, runLength);
                runLength = 0;
                FixedRecord<14> record(kLabelSst);
                record.u16(row).u16(cell.column).u16(kTextXf).u32(textStrings[text++]);
                stream.add(record);
                continue;
            }
            const quint16 xf = formatXf[cell.format];
            if (const std::optional<quint32> rk = RkValue(cell.number)) {
                run[runLength++] = {cell.column, xf, *rk};
                continue;
            }
            AddRun(stream, row, run, runLength);
            runLength = 0;
            FixedRecord<18> record(kNumber);
            record.u16(row).u16(cell.column).u16(xf).f64(cell.number);
            stream.add(record);
        }
        AddRun(stream, row, run, runLength);
        runLength = 0;
    }
}
