#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// Cuts the record text into record pieces at the marker "5B ". Piece 0 is what stands
/// before the first marker and is never a record; the result is empty for an empty text.
///
/// A marker counts only where a record can begin: the first one in the text, and the one
/// that follows a whole record of recordBytes byte fields (a model's recordBytes(): the marker
/// 5B, five date bytes and two a point). A value byte 5B inside a record therefore never cuts
/// it. Where hand-edited text leaves no marker at that place, the next "5B " anywhere after
/// the marker is taken instead.
QStringList SplitRecordText(const QString& text, int recordBytes);
/// The same pieces as views into text, which must outlive them.
std::vector<QStringView> RecordPieceViews(const QString& text, int recordBytes);

/// The fields of a piece: leading and trailing blanks removed, each pair of blanks made
/// one (once, left to right), then split at every blank.
QStringList RecordFields(QStringView piece);
/// The same fields as views into the piece, which must outlive them.
void RecordFieldViews(QStringView piece, std::vector<QStringView>& fields);

/// True when the piece is a record: at least nine fields and no "0D0A" in its cleaned text.
bool IsRecordPiece(const std::vector<QStringView>& fields);
