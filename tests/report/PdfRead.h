#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// A PDF file as Poppler's own tools (poppler-utils) read it, independently of the writer.
struct PdfRead {
    bool ok = false;
    QString why;  ///< why not, when a tool is missing or refused the file
    /// The text of each page as pdftotext lays it out, columns kept.
    QStringList pages;
    struct Font {
        QString name;
        QString type;
        bool embedded = false;
        bool unicode = false;  ///< a map back to the characters, so the text reads
    };
    std::vector<Font> fonts;

    static PdfRead Of(const QString& path);
};
