/*
 * Takes an Excel 97-2003 file apart in layers and refuses it at the first rule it breaks.
 * WorkbookStream follows the sector chains of the compound file to one contiguous stream, Records
 * cuts that stream into typed records, and XlsSheet::Read walks them in two passes, first the
 * workbook globals, then the sheet. The globals pass gathers the number formats, the XF list and
 * the shared strings that the cells of the sheet pass refer to by index, so the order matters.
 * Helpers report trouble by throwing through Fail, and Read turns that into the problem text.
 */
#include "XlsReader.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
// Limit for the body alone; the four bytes of type and length before it are not counted.
constexpr int kMaxRecordData = 8224;

// A problem found while reading: thrown to the top, where it becomes XlsSheet::problem.
struct Unreadable {
    QString why;
};

// Being noreturn, it can end a switch case or a check without a break or return after it, and the
// code below a failed check may rely on the condition.
[[noreturn]] void Fail(const QString& why) {
    throw Unreadable{why};
}

// Reads go through a bounds check here and in U32 and F64, so an offset taken from the file can be
// used without checking it first; a bad one ends as a problem, not a read outside the array.
quint16 U16(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 2 > bytes.size()) Fail(QStringLiteral("read past the end at %1").arg(at));
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 4 > bytes.size()) Fail(QStringLiteral("read past the end at %1").arg(at));
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

double F64(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 8 > bytes.size()) Fail(QStringLiteral("read past the end at %1").arg(at));
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The "Workbook" stream out of the compound file, through its FAT chain.
QByteArray WorkbookStream(const QByteArray& file) {
    if (file.size() < 512 || file.size() % 512 != 0) Fail(QStringLiteral("file size"));
    if (!file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) Fail(QStringLiteral("signature"));
    if (U16(file, 26) != 3 || U16(file, 28) != 0xFFFE || U16(file, 30) != 9 ||
        U16(file, 32) != 6) {
        Fail(QStringLiteral("header fields"));
    }
    // The header fills the first 512 bytes and has no sector number, so sector 0 starts at byte
    // 512 and a file of 5120 bytes has 9 sectors.
    const quint32 sectors = quint32(file.size() / 512 - 1);
    const auto sectorAt = [&](quint32 sector) {
        if (sector >= sectors) Fail(QStringLiteral("sector %1 beyond the file").arg(sector));
        return qsizetype(sector + 1) * 512;
    };

    // The FAT sectors: 109 in the header, the rest in the DIFAT chain.
    const quint32 fatCount = U32(file, 44);
    std::vector<quint32> fatSectors;
    // The header's list starts at byte 76 and its 109 numbers of 4 bytes end exactly at 512.
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(file, 76 + 4 * i));
    quint32 difat = U32(file, 68);
    // Each DIFAT sector holds 128 numbers: 127 FAT sectors and, in the last place, the number of
    // the next DIFAT sector. The fatCount limit in the inner loop keeps unused slots from being
    // taken as sectors.
    for (quint32 d = 0; d < U32(file, 72); ++d) {
        const qsizetype at = sectorAt(difat);
        for (int slot = 0; slot < 127 && fatSectors.size() < fatCount; ++slot)
            fatSectors.push_back(U32(file, at + 4 * slot));
        difat = U32(file, at + 4 * 127);
    }
    if (fatSectors.size() != fatCount) Fail(QStringLiteral("FAT sectors not all listed"));
    std::vector<quint32> fat;
    for (quint32 sector : fatSectors) {
        const qsizetype at = sectorAt(sector);
        for (int i = 0; i < 128; ++i)
            fat.push_back(U32(file, at + 4 * i));
    }
    // From here on a sector number below sectors is also a valid index into fat; the marking check
    // and chain both lean on this.
    if (fat.size() < sectors) Fail(QStringLiteral("FAT shorter than the file"));
    for (quint32 sector : fatSectors) {
        if (fat[sector] != kFatSect) Fail(QStringLiteral("FAT sector not marked in the FAT"));
    }

    // Follows one chain and joins its sectors. A negative size keeps whole sectors, for the
    // directory, whose length is not given; otherwise the padding of the last sector is cut off,
    // so a stream of 5000 bytes read from 10 sectors loses the last 120 of 5120.
    const auto chain = [&](quint32 start, qsizetype size) {
        QByteArray bytes;
        quint32 sector = start;
        // A chain without a loop visits no more than sectors different sectors, so the step limit
        // stops a FAT that points back into itself before the copy grows without end.
        for (quint32 steps = 0; sector != kEndOfChain; ++steps) {
            if (steps > sectors || sector >= sectors || fat[sector] == kFatSect ||
                fat[sector] == kDifSect) {
                Fail(QStringLiteral("broken chain from %1").arg(start));
            }
            bytes.append(file.mid(sectorAt(sector), 512));
            sector = fat[sector];
        }
        if (size >= 0 && bytes.size() < size) Fail(QStringLiteral("chain shorter than its stream"));
        return size >= 0 ? bytes.left(size) : bytes;
    };

    const QByteArray directory = chain(U32(file, 48), -1);
    // Directory entries are 128 bytes each; 256 bytes leave room for the root and at least one
    // stream.
    if (directory.size() < 256 || directory[66] != 5) Fail(QStringLiteral("no root entry"));
    const quint32 child = U32(directory, 76);
    if (qsizetype(child + 1) * 128 > directory.size()) Fail(QStringLiteral("root child"));
    const qsizetype entry = qsizetype(child) * 128;
    const int nameBytes = U16(directory, entry + 64);
    // The name length is in bytes and includes the closing zero: 8 letters and a zero, 2 bytes
    // each, make 18.
    if (nameBytes != 18 || directory[entry + 66] != 2) Fail(QStringLiteral("stream entry"));
    QString name;
    for (int c = 0; c < 8; ++c)
        name += QChar(U16(directory, entry + 2 * c));
    if (name != QLatin1String("Workbook")) Fail(QStringLiteral("stream named %1").arg(name));
    const quint32 size = U32(directory, entry + 120);
    // Streams under 4096 bytes are kept in the mini stream, which has its own chains that this
    // reader does not follow.
    if (size < 4096) Fail(QStringLiteral("stream below the mini stream cut-off"));
    return chain(U32(directory, entry + 116), size);
}

struct Record {
    quint16 type;
    qsizetype at;  // of its header in the stream
    QByteArray body;
};

// Splits the stream into records and returns only at an EOF that makes two BOFs and two EOFs, the
// globals and one sheet. Any other stream ends in Fail: each turn moves at least four bytes on, so
// U16 finally runs past the end.
std::vector<Record> Records(const QByteArray& stream) {
    std::vector<Record> records;
    qsizetype at = 0;
    for (;;) {
        const quint16 type = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        if (length > kMaxRecordData) Fail(QStringLiteral("record of %1 bytes").arg(length));
        if (at + 4 + length > stream.size()) Fail(QStringLiteral("record past the stream"));
        records.push_back({type, at, stream.mid(at + 4, length)});
        at += 4 + length;
        // The sheet's EOF ends what the file holds; zeros pad the stream after it.
        if (type == 0x000A && records.size() > 1) {
            int bofs = 0, eofs = 0;
            for (const Record& r : records) {
                bofs += r.type == 0x0809;
                eofs += r.type == 0x000A;
            }
            if (bofs == 2 && eofs == 2) return records;
        }
    }
}

// A piece of UTF-16 text must decode alone: no surrogate cut from its partner.
QString Decoded(const QByteArray& bytes, qsizetype at, qsizetype chars, bool wide,
                bool endsText = true) {
    QString text;
    for (qsizetype c = 0; c < chars; ++c) {
        if (wide) {
            text += QChar(U16(bytes, at + 2 * c));
        } else {
            if (at + c >= bytes.size()) Fail(QStringLiteral("characters past the record"));
            text += QChar(quint8(bytes[at + c]));
        }
    }
    for (qsizetype c = 0; c < text.size(); ++c) {
        if (text[c].isHighSurrogate() && (c + 1 == text.size() || !text[c + 1].isLowSurrogate()))
            Fail(endsText ? QStringLiteral("a lone high surrogate in a text")
                          : QStringLiteral("a surrogate pair cut at a CONTINUE"));
        if (text[c].isLowSurrogate() && (c == 0 || !text[c - 1].isHighSurrogate()))
            Fail(QStringLiteral("a lone low surrogate in a piece of text"));
    }
    return text;
}

// A string of a FORMAT record: 16-bit length, flags, characters.
QString FormatString(const QByteArray& body) {
    const quint16 chars = U16(body, 2);
    if (body.size() < 5) Fail(QStringLiteral("format record length"));
    const quint8 flags = quint8(body[4]);
    if (flags & ~0x01) Fail(QStringLiteral("format string flags"));
    const QString text = Decoded(body, 5, chars, flags & 1);
    if (5 + qsizetype(chars) * ((flags & 1) ? 2 : 1) != body.size())
        Fail(QStringLiteral("format record length"));
    return text;
}

struct SharedStrings {
    std::vector<QString> strings;
    quint32 references = 0;
    // Where each string's header begins: in the stream, and from its record's header.
    std::vector<std::pair<qsizetype, qsizetype>> starts;
};

// The SST and its CONTINUE records, string by string; the header of a string never splits,
// its characters may, each continued piece led by its own flag byte.
SharedStrings ReadSst(const std::vector<Record>& records, std::size_t& index) {
    SharedStrings sst;
    const Record* record = &records[index];
    qsizetype at = 8;
    sst.references = U32(record->body, 0);
    const quint32 count = U32(record->body, 4);
    const auto next = [&] {
        if (index + 1 >= records.size() || records[index + 1].type != 0x003C)
            Fail(QStringLiteral("shared strings end early"));
        record = &records[++index];
        at = 0;
    };
    for (quint32 n = 0; n < count; ++n) {
        // A string that begins in a new record starts with its own header at offset 0. Only a
        // string carried over has the extra flag byte, which is why the branch further down sets
        // at to 1.
        if (at == record->body.size()) next();
        if (at + 3 > record->body.size()) Fail(QStringLiteral("string header split"));
        // The 4 added is the record's header: the first string of an SST at stream offset 1000 is
        // noted as 1012 in the stream and 12 in its record.
        sst.starts.push_back({record->at + 4 + at, 4 + at});
        const quint16 chars = U16(record->body, at);
        quint8 flags = quint8(record->body[at + 2]);
        if (flags & ~0x01) Fail(QStringLiteral("string flags %1").arg(flags));
        at += 3;
        QString text;
        qsizetype done = 0;
        while (done < chars) {
            if (at == record->body.size()) {
                next();
                if (record->body.isEmpty()) Fail(QStringLiteral("an empty CONTINUE"));
                flags = quint8(record->body[0]);
                if (flags & ~0x01) Fail(QStringLiteral("continued string flags"));
                at = 1;
            }
            // The width is taken anew for each piece, since a CONTINUE may switch between one and
            // two bytes per character.
            const int width = (flags & 1) ? 2 : 1;
            const qsizetype room = (record->body.size() - at) / width;
            // With 5 bytes left, wide text takes 2 characters and leaves one byte; the next turn
            // finds no room for a whole character and refuses the file.
            if (room == 0) Fail(QStringLiteral("half a character at a record's end"));
            const qsizetype take = std::min<qsizetype>(room, chars - done);
            text += Decoded(record->body, at, take, width == 2, done + take == chars);
            at += take * width;
            done += take;
        }
        sst.strings.push_back(text);
    }
    if (at != record->body.size()) Fail(QStringLiteral("bytes after the last string"));
    return sst;
}

void ExpectExtSst(const Record& extSst, const SharedStrings& sst) {
    const quint16 dsst = U16(extSst.body, 0);
    if (dsst == 0) Fail(QStringLiteral("EXTSST bucket size 0"));
    // Rounded up so that a last, partly filled bucket counts: 20 strings in buckets of 8 give 3,
    // pointing at strings 0, 8 and 16, and a body of 26 bytes.
    const std::size_t buckets = (sst.strings.size() + dsst - 1) / dsst;
    if (extSst.body.size() != qsizetype(2 + 8 * buckets)) Fail(QStringLiteral("EXTSST length"));
    for (std::size_t b = 0; b < buckets; ++b) {
        const auto [inStream, inRecord] = sst.starts[b * dsst];
        if (U32(extSst.body, 2 + 8 * b) != inStream || U16(extSst.body, 6 + 8 * b) != inRecord)
            Fail(QStringLiteral("EXTSST bucket %1 points elsewhere").arg(b));
    }
}

// Bit 1 selects a signed 30-bit integer over the top 30 bits of a double, and bit 0 divides by
// 100. So 4939 is 1234 shifted left by two with both bits set, and reads as 12.34. The shift is
// done on a signed value to keep negative numbers negative.
double RkNumber(quint32 rk) {
    double value;
    if (rk & 0x2) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x1) ? value / 100.0 : value;
}

}  // namespace

XlsSheet XlsSheet::Read(const QByteArray& file) {
    XlsSheet sheet;
    try {
        const QByteArray stream = WorkbookStream(file);
        const std::vector<Record> records = Records(stream);
        if (records.front().type != 0x0809 || U16(records.front().body, 0) != 0x0600 ||
            U16(records.front().body, 2) != 0x0005) {
            Fail(QStringLiteral("no workbook globals BOF"));
        }
        std::map<quint16, QString> formats;
        std::vector<quint16> xfFormats;
        SharedStrings sst;
        bool haveSst = false;
        std::size_t i = 1;
        // Stays -1 when no BOUNDSHEET turns up, which no record offset equals, so the check after
        // the globals fails.
        qsizetype sheetAt = -1;
        for (; i < records.size() && records[i].type != 0x000A; ++i) {
            const Record& record = records[i];
            switch (record.type) {
                case 0x041E:
                    formats[U16(record.body, 0)] = FormatString(record.body);
                    break;
                case 0x00E0:
                    xfFormats.push_back(U16(record.body, 2));
                    break;
                case 0x0085:
                    sheetAt = U32(record.body, 0);
                    break;
                case 0x00FC:
                    // Moves i past the CONTINUE records of the strings, so one that reaches the
                    // case below belongs to something else.
                    sst = ReadSst(records, i);
                    haveSst = true;
                    if (i + 1 >= records.size() || records[i + 1].type != 0x00FF) Fail(QStringLiteral("no EXTSST"));
                    ExpectExtSst(records[i + 1], sst);
                    break;
                case 0x003C:
                    Fail(QStringLiteral("CONTINUE not after a shared-string record"));
                default:
                    break;
            }
        }
        if (!haveSst) Fail(QStringLiteral("no shared strings"));
        ++i;
        if (i >= records.size() || records[i].at != sheetAt || records[i].type != 0x0809 ||
            U16(records[i].body, 2) != 0x0010) {
            Fail(QStringLiteral("BOUNDSHEET does not point at the sheet's BOF"));
        }

        quint32 firstRow = 0, endRow = 0;
        quint16 firstColumn = 0, endColumn = 0;
        bool haveDimensions = false;
        quint32 labels = 0;
        // Common gate for all cell records. Rows and columns count from 0 in the file and from 1
        // in the result, and the end row and column are exclusive. The XF index is the position of
        // the XF record among the globals; a number needs its format defined there, a text must
        // use format 0, and a second cell at the same place is refused rather than overwriting the
        // first.
        const auto put = [&](quint16 row, quint16 column, quint16 xf, Cell cell) {
            if (!haveDimensions) Fail(QStringLiteral("a cell before DIMENSIONS"));
            if (row < firstRow || row >= endRow || column < firstColumn || column >= endColumn)
                Fail(QStringLiteral("cell %1,%2 outside DIMENSIONS").arg(row).arg(column));
            if (xf >= xfFormats.size()) Fail(QStringLiteral("XF %1 missing").arg(xf));
            const quint16 format = xfFormats[xf];
            if (cell.kind == Cell::Kind::Number) {
                if (!formats.count(format)) Fail(QStringLiteral("format %1 missing").arg(format));
                cell.format = formats[format];
            } else if (format != 0) {
                Fail(QStringLiteral("a text with a number format"));
            }
            if (!sheet.cells.emplace(std::pair(row + 1, column + 1), cell).second)
                Fail(QStringLiteral("cell %1,%2 twice").arg(row).arg(column));
        };
        for (++i; i < records.size() && records[i].type != 0x000A; ++i) {
            const QByteArray& body = records[i].body;
            switch (records[i].type) {
                case 0x0200:
                    firstRow = U32(body, 0);
                    endRow = U32(body, 4);
                    firstColumn = U16(body, 8);
                    endColumn = U16(body, 10);
                    haveDimensions = true;
                    break;
                case 0x00FD: {
                    const quint32 index = U32(body, 6);
                    if (index >= sst.strings.size()) Fail(QStringLiteral("string index"));
                    // Counted per cell, not per distinct string: two cells sharing one string add
                    // 2 to the total that the SST must state.
                    ++labels;
                    put(U16(body, 0), U16(body, 2), U16(body, 4),
                        Cell{Cell::Kind::Text, sst.strings[index], 0, {}});
                    break;
                }
                case 0x027E:
                    put(U16(body, 0), U16(body, 2), U16(body, 4),
                        Cell{Cell::Kind::Number, {}, RkNumber(U32(body, 6)), {}});
                    break;
                case 0x0203:
                    put(U16(body, 0), U16(body, 2), U16(body, 4),
                        Cell{Cell::Kind::Number, {}, F64(body, 6), {}});
                    break;
                case 0x00BD: {
                    // Row, first column and last column take 6 bytes, and each cell 6 more for its
                    // XF and RK value. Three cells from column 4 make 24 bytes and must end with
                    // column 6.
                    const qsizetype cells = (body.size() - 6) / 6;
                    const quint16 first = U16(body, 2);
                    if (body.size() != 6 + 6 * cells || cells < 2 ||
                        U16(body, body.size() - 2) != first + cells - 1) {
                        Fail(QStringLiteral("MULRK shape"));
                    }
                    for (qsizetype c = 0; c < cells; ++c) {
                        put(U16(body, 0), quint16(first + c), U16(body, 4 + 6 * c),
                            Cell{Cell::Kind::Number, {}, RkNumber(U32(body, 6 + 6 * c)), {}});
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (labels != sst.references) Fail(QStringLiteral("SST reference count"));
    } catch (const Unreadable& unreadable) {
        sheet.problem = unreadable.why;
        // Cells read before the failure are dropped, so a caller gets either a complete sheet or a
        // problem, not a part of one.
        sheet.cells.clear();
    }
    return sheet;
}
