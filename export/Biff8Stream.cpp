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

bool FitsInOneByte(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

void AppendChars(QByteArray& to, QStringView chars, bool compressed) {
    for (QChar c : chars) {
        to.append(char(c.unicode() & 0xFF));
        if (!compressed) to.append(char(c.unicode() >> 8));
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

// The shared strings, with the bucket index that tells a reader where every dsst-th starts.
void SharedStrings(Stream& stream, const QStringList& strings, quint32 references) {
    const quint16 dsst = quint16(std::max<qsizetype>(8, (strings.size() + 127) / 128));
    Body extSst;
    extSst.u16(dsst);
    Body head;
    head.u32(references).u32(quint32(strings.size()));
    QByteArray record = head.bytes;
    quint16 type = kSst;
    const auto flush = [&] {
        stream.add(type, record);
        record.clear();
        type = kContinue;
    };
    for (qsizetype n = 0; n < strings.size(); ++n) {
        const QString& text = strings[n];
        const bool compressed = FitsInOneByte(text);
        const int charBytes = compressed ? 1 : 2;
        // The header stays with the first character, or the whole first pair.
        const int firstChars = !text.isEmpty() && text.front().isHighSurrogate() ? 2 : 1;
        if (record.size() + 3 + firstChars * charBytes > kMaxRecordData) flush();
        if (n % dsst == 0) {
            const qsizetype inRecord = 4 + record.size();
            extSst.u32(quint32(stream.out.size() + inRecord)).u16(quint16(inRecord)).u16(0);
        }
        Body header;
        header.u16(quint16(text.size())).u8(compressed ? 0 : 1);
        record.append(header.bytes);
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype room = (kMaxRecordData - record.size()) / charBytes;
            room = std::min(room, text.size() - done);
            // A reader decodes each record's characters on their own, so a pair is never cut.
            if (room > 0 && done + room < text.size() && text[done + room - 1].isHighSurrogate())
                --room;
            if (room == 0) {
                flush();
                record.append(char(compressed ? 0 : 1));  // a continued string's own flag
                continue;
            }
            AppendChars(record, QStringView(text).sliced(done, room), compressed);
            done += room;
        }
    }
    flush();
    stream.add(kExtSst, extSst.bytes);
}

QByteArray Bof(quint16 kind) {
    Body body;
    body.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x00000009).u32(0x00000006);
    return body.bytes;
}

}  // namespace

QByteArray Biff8Stream(const Worksheet& sheet) {
    // Strings and number formats in the order the cells use them.
    QStringList strings;
    QHash<QString, quint32> stringIndex;
    QStringList formats;
    quint32 references = 0;
    for (const auto& [key, cell] : sheet.cells()) {
        if (cell.kind == Cell::Kind::Text) {
            ++references;
            if (!stringIndex.contains(cell.text)) {
                stringIndex.insert(cell.text, quint32(strings.size()));
                strings.append(cell.text);
            }
        } else if (!formats.contains(cell.format)) {
            formats.append(cell.format);
        }
    }

    Stream stream;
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
    SharedStrings(stream, strings, references);
    stream.add(kEof, {});

    qToLittleEndian(quint32(stream.out.size()), stream.out.data() + boundSheetAt);
    stream.add(kBof, Bof(0x0010));
    stream.add(kWsBool, Body().u16(0x04C1).bytes);
    AppendCellTable(stream, sheet, stringIndex, formats);
    stream.add(kWindow2,
               Body().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).bytes);
    stream.add(kEof, {});
    return stream.out;
}
