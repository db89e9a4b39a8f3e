// The workbook writer as a round trip: the cells the fuzzer sets, written as an Excel
// 97-2003 file and read back by a strict reader of our own, must come back as they were set.
// With FUZZ_XLS_OUT set, every file is also left there for another reader to open.
#include "FuzzCheck.h"
#include "Workbook.h"
#include "XlsReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using Model = std::map<std::pair<int, int>, Cell>;

QString Where(int row, int column) {
    return QStringLiteral("row %1 column %2").arg(row).arg(column);
}

// Where two texts part: the lengths and the first unit that differs.
QString Difference(const QString& read, const QString& set) {
    qsizetype at = 0;
    while (at < read.size() && at < set.size() && read[at] == set[at])
        ++at;
    return QStringLiteral(": %1 units read, %2 set, first difference at %3 (%4 read, %5 set)")
        .arg(read.size())
        .arg(set.size())
        .arg(at)
        .arg(at < read.size() ? read[at].unicode() : -1, 0, 16)
        .arg(at < set.size() ? set[at].unicode() : -1, 0, 16);
}

bool SameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

void SetText(Worksheet& sheet, Model& model, int row, int column, const QString& text) {
    const bool inside = sheet.setText(row, column, text);
    FUZZ_EXPECT(inside == (row >= 1 && row <= Worksheet::kMaxRows && column >= 1 &&
                           column <= Worksheet::kMaxColumns),
                Where(row, column));
    if (!inside) return;
    if (text.isEmpty()) {
        model.erase({row, column});
    } else {
        // Cut at the limit, the whole character where the cut would halve one.
        qsizetype keep = std::min<qsizetype>(text.size(), Worksheet::kMaxText);
        if (keep < text.size() && text[keep - 1].isHighSurrogate()) --keep;
        model[{row, column}] = Cell{Cell::Kind::Text, text.left(keep), 0, {}};
    }
}

void SetNumber(Worksheet& sheet, Model& model, int row, int column, double value,
               const QString& format) {
    if (sheet.setNumber(row, column, value, format)) {
        model[{row, column}] = Cell{Cell::Kind::Number, {}, value, format};
    }
}

QString FormatOf(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return QStringLiteral("00.00");
        case 1:
            return QStringLiteral("0");
        case 2:
            return QString();
        default:
            return FuzzText(input.ConsumeRandomLengthString(40));
    }
}

void KeepFile(const QByteArray& file, const Model& model) {
    static const QString folder = qEnvironmentVariable("FUZZ_XLS_OUT");
    if (folder.isEmpty()) return;
    const QString base = QDir(folder).filePath(QString::fromLatin1(
        QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex().left(16)));
    QFile xls(base + QStringLiteral(".xls"));
    QFile count(base + QStringLiteral(".cells"));
    if (xls.open(QIODevice::WriteOnly)) xls.write(file);
    if (count.open(QIODevice::WriteOnly)) count.write(QByteArray::number(qsizetype(model.size())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Workbook book;
    Worksheet& sheet = book.sheet();
    Model model;
    qsizetype textChars = 0;
    while (input.remaining_bytes() > 0) {
        // Mostly near the top left, where runs and neighbours happen; now and then anywhere,
        // the edges and just outside the sheet included.
        const bool anywhere = input.ConsumeIntegralInRange(0, 7) == 0;
        const int row = anywhere ? input.ConsumeIntegralInRange(-1, Worksheet::kMaxRows + 1)
                                 : input.ConsumeIntegralInRange(1, 40);
        const int column = anywhere ? input.ConsumeIntegralInRange(-1, Worksheet::kMaxColumns + 1)
                                    : input.ConsumeIntegralInRange(1, 24);
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                SetText(sheet, model, row, column, FuzzText(input.ConsumeRandomLengthString(64)));
                break;
            case 1: {
                // A long text: a short one many times over, to cross record boundaries.
                const QString piece = FuzzText(input.ConsumeRandomLengthString(16));
                const int times = input.ConsumeIntegralInRange(1, 40000);
                if (textChars + piece.size() * times > 400000) break;
                textChars += piece.size() * times;
                SetText(sheet, model, row, column, piece.repeated(times));
                break;
            }
            case 2: {
                double value;
                const quint64 bits = input.ConsumeIntegral<quint64>();
                std::memcpy(&value, &bits, sizeof value);
                SetNumber(sheet, model, row, column, value, FormatOf(input));
                break;
            }
            default: {
                // A run of values in hundredths along a row, as the export writes them.
                const QString format = FormatOf(input);
                const int cells = input.ConsumeIntegralInRange(1, 300);
                qint64 hundredths = input.ConsumeIntegral<qint32>();
                const qint64 step = input.ConsumeIntegralInRange(-5000, 5000);
                for (int c = 0; c < cells; ++c, hundredths += step)
                    SetNumber(sheet, model, row, column + c, double(hundredths) / 100.0, format);
                break;
            }
        }
    }

    const QByteArray file = book.toXls();
    KeepFile(file, model);
    const XlsSheet read = XlsSheet::Read(file);
    FUZZ_EXPECT(!read.problem, read.problem.value_or(QString()));
    FUZZ_EXPECT(read.cells.size() == model.size(),
                QStringLiteral("%1 cells read, %2 set").arg(read.cells.size()).arg(model.size()));
    for (const auto& [where, cell] : model) {
        const auto found = read.cells.find(where);
        FUZZ_EXPECT(found != read.cells.end(), Where(where.first, where.second));
        const Cell& got = found->second;
        FUZZ_EXPECT(got.kind == cell.kind, Where(where.first, where.second));
        if (cell.kind == Cell::Kind::Text) {
            FUZZ_EXPECT(got.text == cell.text, Where(where.first, where.second) + Difference(got.text, cell.text));
        } else {
            FUZZ_EXPECT(SameNumber(got.number, cell.number) && got.format == cell.format,
                        Where(where.first, where.second) +
                            QStringLiteral(": %1 read, %2 set").arg(got.number).arg(cell.number));
        }
    }
    return 0;
}
