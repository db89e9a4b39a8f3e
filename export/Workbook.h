#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// One cell: a text, or a number shown with a number format ("00.00").
struct Cell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    QString text;
    double number = 0;
    QString format;
};

/// A cell as the sheet keeps it within its row, in 16 bytes: a text as an index into the
/// sheet's texts and a number's format as an index into its formats, so that a row of
/// values costs no text at all.
struct SheetCell {
    static constexpr quint16 kText = 0xFFFF;
    double number = 0;       ///< a number's value
    quint32 text = 0;        ///< a text's index into Worksheet::texts()
    quint16 column = 0;      ///< counted from 0
    quint16 format = kText;  ///< a number's index into Worksheet::formats(), or kText
    bool isText() const { return format == kText; }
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
    /// Sets a number shown with the number format. False outside the sheet, for a value that
    /// is not finite (no cell can show it) and for a format beyond the kMaxFormats the sheet
    /// holds already, which leave the cell as it was.
    bool setNumber(int row, int column, double value, const QString& format);
    /// Sets count numbers of one format side by side in a row, from column on, as many
    /// setNumber calls would; false when any of them was refused.
    bool setNumbers(int row, int column, const double* values, int count, const QString& format);

    /// The cell at row and column, if one is set there.
    std::optional<Cell> cell(int row, int column) const;
    /// How many cells are set.
    size_t cellCount() const { return cellCount_; }

    /// The most number formats a sheet holds: an Excel 97-2003 workbook keeps about 4000
    /// cell formats.
    static constexpr int kMaxFormats = 4000;

    /// Row r (from 0) at rows()[r], its cells in column order; rows past the last one set
    /// are not there.
    const std::vector<std::vector<SheetCell>>& rows() const { return rows_; }
    /// The texts the text cells point at; a text no cell points at any more is empty.
    const std::vector<QString>& texts() const { return texts_; }
    /// Every number format a number cell was given, in the order first given.
    const QStringList& formats() const { return formats_; }

private:
    SheetCell* place(int row, int column, bool* added);
    void putNumber(int row, int column, double value, quint16 format);
    std::optional<quint16> formatIndex(const QString& format);

    std::vector<std::vector<SheetCell>> rows_;
    std::vector<QString> texts_;
    QStringList formats_;
    size_t cellCount_ = 0;
    size_t rowRoom_ = 1;
};

/// A workbook of one worksheet, saved as a genuine Excel 97-2003 file: BIFF8 records in
/// the "Workbook" stream of a compound file.
class Workbook {
public:
    Worksheet& sheet() { return sheet_; }
    const Worksheet& sheet() const { return sheet_; }

    /// The whole file, built in one buffer.
    QByteArray toXls() const;
    /// Writes the file whole (temporary and rename). Nothing on success, else why.
    std::optional<QString> saveAs(const QString& path) const;

private:
    Worksheet sheet_;
};
