#include "Biff8Stream.h"

#include "Biff8CellTable.h"
#include "Biff8Records.h"
#include "Workbook.h"

#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Record types.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kWsBool = 0x0081;
constexpr quint16 kWindow2 = 0x023E;

constexpr int kMaxRecordData = 8224;
constexpr quint16 kFirstCustomFormat = 164;

bool FitsInOneByte(QStringView text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// The characters, one byte each when compressed (all of them below 256), else two.
void AppendChars(QByteArray& to, QStringView chars, bool compressed) {
    const qsizetype at = to.size();
    to.resize(at + chars.size() * (compressed ? 1 : 2));
    char* out = to.data() + at;
    for (QChar c : chars) {
        *out++ = char(c.unicode() & 0xFF);
        if (!compressed) *out++ = char(c.unicode() >> 8);
    }
}

// A name of at most 255 characters: length byte, high-byte flag, characters.
void ShortString(Body& body, const QString& text) {
    const bool compressed = FitsInOneByte(text);
    body.u8(quint8(text.size())).u8(compressed ? 0 : 1);
    AppendChars(body.bytes, text, compressed);
}

QByteArray Font() {
    Body body;
    body.u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0);
    ShortString(body, QStringLiteral("Arial"));
    return body.bytes;
}

QByteArray Xf(quint16 font, quint16 format, bool style, quint8 usedAttributes) {
    Body body;
    body.u16(font).u16(format);
    body.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent, a cell has style 0
    body.u8(0x20).u8(0).u8(0).u8(usedAttributes);
    body.u32(0).u32(0).u16(0x20C0);  // no borders, no fill, automatic colours
    return body.bytes;
}

// The shared strings, written straight into the stream as an SST record and as many
// CONTINUE records as they need, with the bucket index that tells a reader where every
// dsst-th starts.
void SharedStrings(Stream& stream, const std::vector<QString>& strings, quint32 references) {
    const quint16 dsst = quint16(std::max<size_t>(8, (strings.size() + 127) / 128));
    Body extSst;
    extSst.u16(dsst);
    QByteArray& out = stream.out;
    qsizetype recordStart = 0;  // in out: where the open record's header lies
    const auto open = [&](quint16 type) {
        recordStart = out.size();
        char header[4];
        qToLittleEndian(type, header);
        out.append(header, 4);
    };
    const auto inRecord = [&] { return out.size() - recordStart - 4; };
    const auto close = [&] { qToLittleEndian(quint16(inRecord()), out.data() + recordStart + 2); };
    open(kSst);
    char head[8];
    qToLittleEndian(references, head);
    qToLittleEndian(quint32(strings.size()), head + 4);
    out.append(head, 8);
    for (size_t n = 0; n < strings.size(); ++n) {
        const QString& text = strings[n];
        const bool compressed = FitsInOneByte(text);
        const int charBytes = compressed ? 1 : 2;
        // The header stays with the first character, or the whole first pair.
        const int firstChars = !text.isEmpty() && text.front().isHighSurrogate() ? 2 : 1;
        if (inRecord() + 3 + firstChars * charBytes > kMaxRecordData) {
            close();
            open(kContinue);
        }
        if (n % dsst == 0) {
            const qsizetype offset = 4 + inRecord();
            extSst.u32(quint32(recordStart - stream.base + offset)).u16(quint16(offset)).u16(0);
        }
        char header[3];
        qToLittleEndian(quint16(text.size()), header);
        header[2] = char(compressed ? 0 : 1);
        out.append(header, 3);
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype room = (kMaxRecordData - inRecord()) / charBytes;
            room = std::min(room, text.size() - done);
            // A reader decodes each record's characters on their own, so a pair is never cut.
            if (room > 0 && done + room < text.size() && text[done + room - 1].isHighSurrogate())
                --room;
            if (room == 0) {
                close();
                open(kContinue);
                out.append(char(compressed ? 0 : 1));  // a continued string's own flag
                continue;
            }
            AppendChars(out, QStringView(text).sliced(done, room), compressed);
            done += room;
        }
    }
    close();
    stream.add(kExtSst, extSst.bytes);
}

QByteArray Bof(quint16 kind) {
    Body body;
    body.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x00000009).u32(0x00000006);
    return body.bytes;
}

// What the cells use, in the order they use it: the shared strings and the shared string of
// each text cell, and the number formats with the cell format each of the sheet's gets.
struct CellUse {
    std::vector<QString> strings;
    std::vector<quint32> textStrings;
    quint32 references = 0;
    QStringList formats;
    std::vector<quint16> formatXf;
};

CellUse UseOf(const Worksheet& sheet) {
    CellUse use;
    QHash<QString, quint32> stringIndex;
    // Every row of an export has one text, its date.
    stringIndex.reserve(qsizetype(sheet.rows().size()) + 32);
    use.textStrings.reserve(sheet.rows().size() + 32);
    use.formatXf.assign(size_t(sheet.formats().size()), 0);
    for (const std::vector<SheetCell>& row : sheet.rows()) {
        for (const SheetCell& cell : row) {
            if (cell.isText()) {
                ++use.references;
                const QString& text = sheet.texts()[cell.text];
                auto at = stringIndex.constFind(text);
                if (at == stringIndex.cend()) {
                    at = stringIndex.insert(text, quint32(use.strings.size()));
                    use.strings.push_back(text);
                }
                use.textStrings.push_back(*at);
            } else if (use.formatXf[cell.format] == 0) {
                use.formatXf[cell.format] = quint16(kFirstNumberXf + use.formats.size());
                use.formats.append(sheet.formats()[cell.format]);
            }
        }
    }
    return use;
}

}  // namespace

qsizetype Biff8StreamSizeBound(const Worksheet& sheet) {
    // The globals and the sheet's own records, well above what they take; a cell as a
    // NUMBER record of its own, the largest a cell takes; each text as its own shared
    // string, two bytes a character, with room for CONTINUE records and the bucket index.
    qsizetype bound = 4096 + 18 * qsizetype(sheet.cellCount());
    for (const QString& format : sheet.formats())
        bound += 4 + 5 + 2 * format.size() + 4 + 20;
    for (const QString& text : sheet.texts())
        bound += 3 + 2 * text.size() + 16;
    return bound;
}

void AppendBiff8Stream(QByteArray& out, const Worksheet& sheet) {
    const CellUse use = UseOf(sheet);
    const QStringList& formats = use.formats;

    Stream stream(out);
    stream.add(kBof, Bof(0x0005));
    stream.add(kCodePage, Body().u16(1200).bytes);  // UTF-16
    stream.add(kWindow1, Body()
                             .u16(0)
                             .u16(0)
                             .u16(0x4000)
                             .u16(0x2000)
                             .u16(0x0038)
                             .u16(0)
                             .u16(0)
                             .u16(1)
                             .u16(600)
                             .bytes);
    stream.add(kDateMode, Body().u16(0).bytes);
    // Font 4 does not exist in BIFF; five records make fonts 0 to 3 and 5.
    for (int font = 0; font < 5; ++font)
        stream.add(kFont, Font());
    for (qsizetype f = 0; f < formats.size(); ++f) {
        Body body;
        const bool compressed = FitsInOneByte(formats[f]);
        body.u16(quint16(kFirstCustomFormat + f)).u16(quint16(formats[f].size()));
        body.u8(compressed ? 0 : 1);
        AppendChars(body.bytes, formats[f], compressed);
        stream.add(kFormat, body.bytes);
    }
    stream.add(kXf, Xf(0, 0, true, 0));
    for (int style = 1; style < 15; ++style)
        stream.add(kXf, Xf(style < 3 ? 1 : 0, 0, true, 0xF4));
    stream.add(kXf, Xf(0, 0, false, 0));
    for (qsizetype f = 0; f < formats.size(); ++f) {
        stream.add(kXf, Xf(0, quint16(kFirstCustomFormat + f), false, 0x04));
    }
    stream.add(kStyle, Body().u16(0x8000).u8(0).u8(0xFF).bytes);  // built-in "Normal"

    const qsizetype boundSheetAt = stream.out.size() + 4;
    Body boundSheet;
    boundSheet.u32(0).u8(0).u8(0);
    ShortString(boundSheet, QStringLiteral("Sheet1"));
    stream.add(kBoundSheet, boundSheet.bytes);
    SharedStrings(stream, use.strings, use.references);
    stream.add(kEof, {});

    qToLittleEndian(quint32(stream.position()), stream.out.data() + boundSheetAt);
    stream.add(kBof, Bof(0x0010));
    stream.add(kWsBool, Body().u16(0x04C1).bytes);
    AppendCellTable(stream, sheet, use.textStrings, use.formatXf);
    stream.add(kWindow2,
               Body().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).bytes);
    stream.add(kEof, {});
}
