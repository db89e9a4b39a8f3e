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

/// A stream of BIFF records: each a type, a length and its body.
struct Stream {
    void add(quint16 type, const QByteArray& body) {
        char header[4];
        qToLittleEndian(type, header);
        qToLittleEndian(quint16(body.size()), header + 2);
        out.append(header, 4).append(body);
    }
    QByteArray out;
};
