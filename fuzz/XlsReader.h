#pragma once

#include "Workbook.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <utility>

/// The first sheet of an Excel 97-2003 file as a strict reader sees it: the compound file,
/// the workbook globals and the cells, every offset, length and count checked against the
/// others, and every piece of a shared string decoded on its own as readers decode it.
struct XlsSheet {
    /// Why the file cannot be read; nothing when it reads.
    std::optional<QString> problem;
    /// The cells by row and column, counted from 1; a text's format is empty.
    std::map<std::pair<int, int>, Cell> cells;

    static XlsSheet Read(const QByteArray& file);
};
