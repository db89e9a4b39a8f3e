/*
 * Reads a PDF back through two Poppler command-line tools and gives its page texts and font facts
 * as plain data for tests. The text is read first and the fonts second, and ok is set only when
 * both runs succeeded. Until then why holds the reason, and pages may already be filled although
 * the read failed.
 */
#include "PdfRead.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Fills out on success and why on failure, never both.
bool Run(const QString& tool, const QStringList& arguments, QByteArray* out, QString* why) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        *why = tool + QStringLiteral(" is not installed (poppler-utils: scripts/install-deps.sh)");
        return false;
    }
    QProcess process;
    process.start(tool, arguments);
    // A tool that runs past two minutes, crashes or exits with a code other than 0 counts as
    // failed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *why =
            tool + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    *out = process.readAllStandardOutput();
    return true;
}

}  // namespace

PdfRead PdfRead::Of(const QString& path) {
    PdfRead read;
    QByteArray text;
    if (!Run(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", path, "-"}, &text,
             &read.why))
        return read;
    // A form feed ends each page.
    read.pages = QString::fromUtf8(text).split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty piece behind it, which would count as one
    // page too many.
    if (!read.pages.isEmpty() && read.pages.last().trimmed().isEmpty()) read.pages.removeLast();
    QByteArray fonts;
    if (!Run(QStringLiteral("pdffonts"), {path}, &fonts, &read.why)) return read;
    // name type [type…] encoding emb sub uni object ID, after two heading lines.
    const QStringList lines = QString::fromUtf8(fonts).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields =
            lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The empty line after the last newline lands here. The positions counted from the end
        // below need at least seven fields.
        if (fields.size() < 7) continue;
        Font font;
        font.name = fields.first();
        // The type may be several words, so the other columns are counted from the end. Of nine
        // fields, "F CID TrueType Identity-H yes yes yes 12 0", the type is fields 1 and 2,
        // embedded is field 4 and unicode field 6; the object ID takes two fields.
        font.type = fields.mid(1, fields.size() - 7).join(QLatin1Char(' '));
        font.embedded = fields[fields.size() - 5] == QLatin1String("yes");
        font.unicode = fields[fields.size() - 3] == QLatin1String("yes");
        read.fonts.push_back(font);
    }
    read.ok = true;
    return read;
}
