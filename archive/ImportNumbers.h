#pragma once

#include "TextExportRead.h"

#include <vector>

/// A line of a text export the import left out, and why.
struct ImportLineFault {
    enum class What {
        Damaged,         ///< the line is not one the text export writes; `damage` says why
        ArchiveDiffers,  ///< the archive holds record `number` of series `series` otherwise
        NumbersUnknown,  ///< from this line on `records` records were left out: see `parting`,
    };
    /// What shows, at the line, that the pieces the numbers count and the records part.
    enum class Parting {
        None,
        PiecesWithoutLine,  ///< number `number` follows `missing` pieces that have no line
        CutPiece,           ///< the line holds a piece of a record: `damage` has its values
        NumberBack,         ///< number `number` comes after a higher or equal one
    };
    What what = What::Damaged;
    int line = 0;  ///< counted from 1
    TextExportFault damage;
    int number = 0;
    int series = 0;
    int records = 0;
    int missing = 0;
    Parting parting = Parting::None;
};

/// The fault in words, naming its line.
QString Describe(const ImportLineFault& fault);

/// The records of a text export whose numbers in the memory the file tells, and what it
/// cannot tell.
struct ImportNumbers {
    /// In the order of their numbers.
    std::vector<TextExportLine> known;
    /// The file's damaged lines, and where the numbers are no longer known; by line.
    std::vector<ImportLineFault> faults;
};

/// The number after "@" counts the pieces of the record text the export was made of, and the
/// export writes no line for a piece that is no record. A piece is the memory's record of that
/// number only while every piece before it was one whole record. So the numbers are known from
/// the first line on as long as they rise one by one, a damaged line standing for the piece
/// whose line it was; from the first line that shows otherwise (numbers skipped without a line
/// for them, a line of fewer values than a record's, a number that does not rise) the file
/// cannot tell which record of the memory a line holds, and none of them is taken.
ImportNumbers KnownNumbers(const TextExportContent& content, int points);
