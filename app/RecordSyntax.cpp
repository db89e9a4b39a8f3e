/*
 * Turns record text into fields and back, and reads, replaces and extends the files that hold it.
 * Content goes through Lines first and then line by line through ParseLine; in the other direction
 * Quoted prepares single fields and Record joins them into a line. The file functions convert
 * between QString and the system's code page and report failures in words through an optional
 * error pointer.
 */
#include "RecordSyntax.h"

#include "FileErrors.h"
#include "WholeFileWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RecordSyntax)
};

}  // namespace

namespace RecordSyntax {

namespace {

constexpr int kNamedLines = 5;
constexpr int kExcerptLength = 24;

// QString::trimmed would leave a byte-order mark in place, so the ends are tested with IsBlank,
// the same rule ParseLine uses between fields.
QString Trimmed(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

}  // namespace

bool IsBlank(QChar c) {
    return c == QLatin1Char('\t') || c == QChar(0xFEFF) || c.category() == QChar::Separator_Space;
}

bool IsBlankLine(const QString& line) {
    return std::all_of(line.begin(), line.end(), IsBlank);
}

std::optional<QStringList> ParseLine(const QString& line) {
    QStringList fields;
    int i = 0;
    const int n = static_cast<int>(line.size());
    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    // The doubled quote must be tested before the closing one, or the first quote
                    // of a pair would end the field.
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field.append(QLatin1Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field.append(line[i++]);
            }
            if (!closed) return std::nullopt;
            while (i < n && IsBlank(line[i]))
                ++i;
            if (i < n && line[i] != QLatin1Char(',')) return std::nullopt;
        } else {
            const int start = i;
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
            field = Trimmed(line.mid(start, i - start));
        }
        fields << field;
        // Tested before the comma is skipped, so a comma at the very end leads to one more turn:
        // "1," gives "1" and an empty field.
        if (i >= n) break;
        ++i;  // the comma
    }
    return fields;
}

QString Quoted(const QString& text) {
    QString inner = text;
    // ParseLine undoes this: a"b is written as "a""b" and read back as a"b. The text should hold
    // no line break, as Lines splits content without regard to quotes.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString Record(const QStringList& writtenFields) {
    return writtenFields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QStringList Lines(const QString& content) {
    QStringList lines;
    QString current;
    // True while current holds characters not yet ended by a line end. It tells "a\nb", whose b
    // must still be added, from "a\n", which is complete with one line.
    bool pending = false;
    for (int i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            pending = false;
            // Skips the LF of a CR LF pair, which would otherwise count as an empty line of its
            // own.
            if (c == QLatin1Char('\r') && i + 1 < content.size() &&
                content[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            continue;
        }
        current.append(c);
        pending = true;
    }
    if (pending) lines << current;
    return lines;
}

QString UnrecognisedLines(const QString& file, const QList<int>& lineNumbers) {
    if (lineNumbers.isEmpty()) return QString();
    QStringList named;
    for (int i = 0; i < lineNumbers.size() && i < kNamedLines; ++i)
        named << QString::number(lineNumbers[i]);
    // The same words in Chinese for one line and for several; English says "line" or "lines".
    QString text = (named.size() == 1 ? Texts::tr("%1 第 %2 行无法识别，已忽略", "one line")
                                      : Texts::tr("%1 第 %2 行无法识别，已忽略", "several lines"))
                       .arg(file, named.join(Texts::tr("、", "between line numbers")));
    // With seven numbers, the first five are named and the text adds that there are 2 more.
    if (lineNumbers.size() > kNamedLines) {
        // Both values go into one arg call, so a "%2" inside a file name already in text is not
        // mistaken for a place to fill.
        text = Texts::tr("%1；另有 %2 行同样无法识别")
                   .arg(text, QString::number(lineNumbers.size() - kNamedLines));
    }
    return Texts::tr("%1。", "the end of a sentence").arg(text);
}

QString Excerpt(const QString& field) {
    if (field.size() <= kExcerptLength) return field;
    // The mark comes on top of the limit: 24 characters stay as they are, and 25 become 24 and the
    // mark.
    return field.left(kExcerptLength) + QStringLiteral("…");
}

}  // namespace RecordSyntax

namespace RecordFile {

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

QFileDevice::Permissions Permissions(bool ownerOnly) {
    return ownerOnly ? WholeFileWrite::kOwnerOnly : WholeFileWrite::kShared;
}

}  // namespace

std::optional<QString> Read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = FileErrors::Reason(file);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so only the error state tells a cut
    // text from a full one.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = FileErrors::Reason(file);
        return std::nullopt;
    }
    QStringDecoder decode(QStringConverter::System);
    return QString(decode(bytes));
}

bool WriteWhole(const QString& path, const QString& content, bool ownerOnly, QString* error) {
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(content);
    return WholeFileWrite::Replace(path, bytes, error, Permissions(ownerOnly));
}

bool Append(const QString& path, const QString& text, bool ownerOnly, QString* error) {
    QFile file(path);
    // A new file is made whole, so it never exists with wider permissions than asked.
    if (!file.exists()) return WriteWhole(path, text, ownerOnly, error);
    // Tightened before the file is opened for writing; if that fails, nothing has been written.
    if (ownerOnly && (file.permissions() & kOthers) &&
        !file.setPermissions(WholeFileWrite::kOwnerOnly)) {
        if (error) *error = Texts::tr("无法设为仅本用户可读写：%1").arg(FileErrors::Reason(file));
        return false;
    }
    // Unbuffered, so that nothing is left in a buffer to be written after a cut-back.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        if (error) *error = FileErrors::Reason(file);
        return false;
    }
    // Both the place to write and the size to go back to: if a file of 100 bytes takes only part
    // of the new record, it is cut to 100 again.
    const qint64 oldSize = file.size();
    QStringEncoder encode(QStringConverter::System);
    QByteArray bytes = encode(text);
    // Starts as a line end so that an empty file, from which no byte is read, gets no CR LF in
    // front.
    char last = '\n';
    if (oldSize > 0 && (!file.seek(oldSize - 1) || !file.getChar(&last))) {
        if (error) *error = FileErrors::Reason(file);
        return false;
    }
    // A file last saved by hand may end without a line end; the new record starts a line.
    if (last != '\n' && last != '\r') bytes.prepend("\r\n");
    // A write that took fewer bytes than given counts as failed, just like one that reports an
    // error.
    if (!file.seek(oldSize) || file.write(bytes) != bytes.size() || !file.flush()) {
        if (error) *error = FileErrors::Reason(file);
        // Half a record would be read as a damaged line at every start: take it back.
        file.resize(oldSize);
        return false;
    }
    return true;
}

}  // namespace RecordFile
