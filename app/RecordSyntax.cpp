#include "RecordSyntax.h"

#include "WholeFileWrite.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace RecordSyntax {

std::optional<QStringList> ParseLine(const QString& line) {
    QStringList fields;
    int i = 0;
    const int n = static_cast<int>(line.size());
    for (;;) {
        while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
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
            while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
                ++i;
            if (i < n && line[i] != QLatin1Char(',')) return std::nullopt;
        } else {
            const int start = i;
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
            field = line.mid(start, i - start).trimmed();
        }
        fields << field;
        if (i >= n) break;
        ++i;  // the comma
    }
    return fields;
}

QString Quoted(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString Record(const QStringList& writtenFields) {
    return writtenFields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QStringList Lines(const QString& content) {
    QStringList lines;
    QString current;
    bool pending = false;
    for (int i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            pending = false;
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

}  // namespace RecordSyntax

namespace RecordFile {

namespace {

QFileDevice::Permissions Permissions(bool ownerOnly) {
    return ownerOnly ? WholeFileWrite::kOwnerOnly : WholeFileWrite::kShared;
}

}  // namespace

std::optional<QString> Read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = file.errorString();
        return false;
    }
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace RecordFile
