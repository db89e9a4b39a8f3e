#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

/// The body of one BIFF record, built little-endian field by field.
struct Body {
    QByteArray bytes;
    Body& u8(quint8 v) {
        bytes.append(char(v));
        return *this;
    }
    Body& u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
        return *this;
    }
    Body& u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    Body& f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        bytes.append(b, 8);
        return *this;
    }
};

/// A record of known size built in place on the stack: the cells' records, of which a sheet
/// has thousands, cost no allocation.
template <int kMax>
struct FixedRecord {
    char bytes[kMax];
    int size = 4;
    FixedRecord(quint16 type) { qToLittleEndian(type, bytes); }
    FixedRecord& u16(quint16 v) {
        qToLittleEndian(v, bytes + size);
        size += 2;
        return *this;
    }
    FixedRecord& u32(quint32 v) {
        qToLittleEndian(v, bytes + size);
        size += 4;
        return *this;
    }
    FixedRecord& f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian(bits, bytes + size);
        size += 8;
        return *this;
    }
};

/// A stream of BIFF records, each a type, a length and its body, appended to a buffer that
/// may already hold other bytes in front of it: positions count from the stream's start.
struct Stream {
    explicit Stream(QByteArray& buffer) : out(buffer), base(buffer.size()) {}

    qsizetype position() const { return out.size() - base; }
    void add(quint16 type, const QByteArray& body) {
        char header[4];
        qToLittleEndian(type, header);
        qToLittleEndian(quint16(body.size()), header + 2);
        out.append(header, 4).append(body);
    }
    template <int kMax>
    void add(FixedRecord<kMax>& record) {
        qToLittleEndian(quint16(record.size - 4), record.bytes + 2);
        out.append(record.bytes, record.size);
    }

    QByteArray& out;
    const qsizetype base;
};
