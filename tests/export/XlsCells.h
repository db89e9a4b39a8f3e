#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <utility>

/// One cell as an independent reader (xlrd) sees it.
struct ReadCell {
    QString kind;  // "text", "number" or "other"
    QVariant value;
    QString format;
};

/// The first sheet of an .xls file read by python3-xlrd: its non-empty cells by (row,
/// column), counted from 1. ok is false, with why, when the reader refused the file.
struct XlsCells {
    bool ok = false;
    QString why;
    int sheets = 0;
    int biff = 0;
    std::map<std::pair<int, int>, ReadCell> cells;

    static XlsCells Read(const QString& path);
    /// The file as CSV converted by LibreOffice, or why not; empty why and text when no
    /// LibreOffice is installed.
    static bool LibreOfficeInstalled();
    static QString ToCsv(const QString& path, QString* why);
};
