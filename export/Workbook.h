#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

/// One cell: a text, or a number shown with a number format ("00.00").
struct Cell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    QString text;
    double number = 0;
    QString format;
};

/// The first worksheet of a workbook: cells by row and column, counted from 1 as a
/// spreadsheet program counts them (A1 is row 1, column 1).
class Worksheet {
public:
    /// The most rows and columns an Excel 97-2003 sheet holds.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    /// The longest text a cell holds, in UTF-16 units; longer texts are cut there, before a
    /// surrogate pair that the cut would split.
    static constexpr int kMaxText = 32767;

    /// Sets the cell's text; an empty text leaves the cell empty. False outside the sheet.
    bool setText(int row, int column, const QString& text);
    /// Sets a number shown with the number format. False outside the sheet, and for a value
    /// that is not finite (no cell can show it), which leaves the cell as it was.
    bool setNumber(int row, int column, double value, const QString& format);

    const std::map<quint32, Cell>& cells() const { return cells_; }
    static int RowOf(quint32 key) { return int(key >> 8) + 1; }
    static int ColumnOf(quint32 key) { return int(key & 0xFF) + 1; }

private:
    static std::optional<quint32> Key(int row, int column);
    std::map<quint32, Cell> cells_;
};

/// A workbook of one worksheet, saved as a genuine Excel 97-2003 file: BIFF8 records in
/// the "Workbook" stream of a compound file.
class Workbook {
public:
    Worksheet& sheet() { return sheet_; }
    const Worksheet& sheet() const { return sheet_; }

    /// The whole file.
    QByteArray toXls() const;
    /// Writes the file whole (temporary and rename). Nothing on success, else why.
    std::optional<QString> saveAs(const QString& path) const;

private:
    Worksheet sheet_;
};
