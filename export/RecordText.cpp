/*
 * Cuts record text into pieces at the "5B " marker and pieces into fields at blanks. A marker may
 * also turn up as data inside a record, so the cutter first counts off a whole record's fields and
 * trusts a marker found right behind them; only when that fails does it take the next marker
 * wherever it stands. The view functions copy nothing: their results point into the caller's text,
 * which must stay alive and unchanged while they are used.
 */
#include "RecordText.h"

namespace {

// The blank is part of the marker, so a "5B" that ends the text without one does not start a
// piece.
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
            // The scan below stops at a blank or at the text's end, so no progress here means the
            // text ran out with fields still missing.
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

std::vector<QStringView> RecordPieceViews(const QString& text, int recordBytes) {
    std::vector<QStringView> pieces;
    if (text.isEmpty()) return pieces;
    const QStringView all(text);
    qsizetype marker = text.indexOf(kMarker);
    pieces.push_back(marker < 0 ? all : all.first(marker));
    while (marker >= 0) {
        const qsizetype start = marker + kMarker.size();
        // The marker is itself one of the record's bytes, hence one field fewer. With recordBytes
        // 4, "5B 01 5B 02 5B 03" is cut at the third "5B": the second is among the three fields
        // counted and stays data.
        qsizetype next = MarkerAfterRecord(text, start, recordBytes - 1);
        // A record that is too short or too long ends at the next marker, so the damage does not
        // spread to the records after it.
        if (next == kNoBoundary) next = text.indexOf(kMarker, start);
        const bool last = next < 0 || next == text.size();
        pieces.push_back(last ? all.sliced(start) : all.sliced(start, next - start));
        marker = last ? -1 : next;
    }
    return pieces;
}

QStringList SplitRecordText(const QString& text, int recordBytes) {
    QStringList pieces;
    for (QStringView piece : RecordPieceViews(text, recordBytes))
        pieces.append(piece.toString());
    return pieces;
}

void RecordFieldViews(QStringView piece, std::vector<QStringView>& fields) {
    // The caller's vector is emptied and refilled. At least one field always comes out: a blank
    // piece gives a single empty one.
    fields.clear();
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && piece[first] == QLatin1Char(' '))
        ++first;
    while (last > first && piece[last - 1] == QLatin1Char(' '))
        --last;
    // A run of n blanks, each pair made one, leaves (n + 1) / 2 blanks: that many cuts.
    qsizetype start = first;
    qsizetype pos = first;
    while (pos < last) {
        if (piece[pos] != QLatin1Char(' ')) {
            ++pos;
            continue;
        }
        fields.push_back(piece.sliced(start, pos - start));
        qsizetype blanks = 0;
        while (pos < last && piece[pos] == QLatin1Char(' '))
            ++blanks, ++pos;
        // Two blanks still make one cut, three or four make two cuts with one empty field between,
        // five make three cuts with two.
        for (qsizetype empty = 1; empty < (blanks + 1) / 2; ++empty)
            fields.push_back({});
        start = pos;
    }
    fields.push_back(piece.sliced(start, last - start));
}

QStringList RecordFields(QStringView piece) {
    std::vector<QStringView> views;
    RecordFieldViews(piece, views);
    QStringList fields;
    for (QStringView field : views)
        fields.append(field.toString());
    return fields;
}

bool IsRecordPiece(const std::vector<QStringView>& fields) {
    // Nine fields are the five of the date and two value pairs.
    if (fields.size() < 9) return false;
    // The cleaned text holds "0D0A" exactly when one field holds it: fields join with blanks.
    for (QStringView field : fields) {
        if (field.contains(QLatin1String("0D0A"))) return false;
    }
    return true;
}
