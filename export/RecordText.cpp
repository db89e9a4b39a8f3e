#include "RecordText.h"

namespace {

const QString kMarker = QStringLiteral("5B ");

qsizetype SkipBlanks(const QString& text, qsizetype pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    return pos;
}

constexpr qsizetype kNoBoundary = -1;

// Where the marker after a whole record stands, counting fields from just after the marker
// at from: the text's size when the record ends the text, kNoBoundary when neither.
qsizetype MarkerAfterRecord(const QString& text, qsizetype from, int fields) {
    qsizetype pos = SkipBlanks(text, from);
    for (int field = 0; field < fields; ++field) {
        if (field > 0) {
            const qsizetype next = SkipBlanks(text, pos);
            if (next == pos) return kNoBoundary;
            pos = next;
        }
        if (pos >= text.size()) return kNoBoundary;
        while (pos < text.size() && text[pos] != QLatin1Char(' '))
            ++pos;
    }
    const qsizetype next = SkipBlanks(text, pos);
    if (next == text.size()) return next;
    if (next == pos) return kNoBoundary;
    return QStringView(text).sliced(next).startsWith(kMarker) ? next : kNoBoundary;
}

}  // namespace

QStringList SplitRecordText(const QString& text, int recordBytes) {
    QStringList pieces;
    if (text.isEmpty()) return pieces;
    qsizetype marker = text.indexOf(kMarker);
    pieces.append(marker < 0 ? text : text.left(marker));
    while (marker >= 0) {
        const qsizetype start = marker + kMarker.size();
        qsizetype next = MarkerAfterRecord(text, start, recordBytes - 1);
        if (next == kNoBoundary) next = text.indexOf(kMarker, start);
        const bool last = next < 0 || next == text.size();
        pieces.append(last ? text.sliced(start) : text.sliced(start, next - start));
        marker = last ? -1 : next;
    }
    return pieces;
}

QStringList RecordFields(const QString& piece) {
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && piece[first] == QLatin1Char(' '))
        ++first;
    while (last > first && piece[last - 1] == QLatin1Char(' '))
        --last;
    QString cleaned = piece.sliced(first, last - first);
    cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
    return cleaned.split(QLatin1Char(' '));
}

bool IsRecordPiece(const QStringList& fields) {
    if (fields.size() < 9) return false;
    // The cleaned text holds "0D0A" exactly when one field holds it: fields join with blanks.
    for (const QString& field : fields) {
        if (field.contains(QLatin1String("0D0A"))) return false;
    }
    return true;
}
