#pragma once

#include "ReportLayout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

/// Why a report was not drawn.
struct ReportPdfProblem {
    enum class Kind {
        NoChineseFont,  ///< no installed font holds Chinese glyphs
        CannotPaint,    ///< the PDF writer would not begin
        Stopped,        ///< stopped through the progress before its end
    };
    Kind kind = Kind::CannotPaint;
};

/// The problem in words.
QString Describe(const ReportPdfProblem& problem);

/// The family the report is set in: WenQuanYi Micro Hei where it is installed, else the
/// first family that writes Simplified Chinese; nothing when none does. Needs a
/// QGuiApplication.
std::optional<QString> ReportFontFamily();

/// Told how many pages are drawn of all; false stops the drawing.
using ReportProgress = std::function<bool(size_t done, size_t pages)>;

/// The report as a PDF file, drawn with Qt's own PDF writer on A4 in landscape: the band that
/// names the recorder, the period and the page on every page, then each page's blocks, the
/// chart drawn as the record chart draws it. The font is embedded, so the Chinese text reads
/// and prints on any machine. Needs a QGuiApplication.
std::variant<QByteArray, ReportPdfProblem> ReportPdf(const ReportLayout& layout,
                                                     const QString& title,
                                                     const ReportProgress& progress = {});
