#include "CompoundFile.h"

#include <QtEndian>

#include <vector>

namespace {

constexpr int kSector = 512;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void Put16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void Put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// One 128-byte directory entry.
QByteArray DirectoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray entry(128, '\0');
    const QString shortName = name.left(31);
    for (qsizetype c = 0; c < shortName.size(); ++c)
        Put16(entry, 2 * c, shortName[c].unicode());
    Put16(entry, 64, quint16(type == 0 ? 0 : (shortName.size() + 1) * 2));
    entry[66] = char(type);
    entry[67] = char(type == 0 ? 0 : 1);  // black: a tree of one node
    Put32(entry, 68, kNoStream);
    Put32(entry, 72, kNoStream);
    Put32(entry, 76, child);
    Put32(entry, 116, start);
    Put32(entry, 120, size);
    return entry;
}

}  // namespace

QByteArray CompoundFileWithStream(const QString& streamName, QByteArray stream) {
    if (stream.size() < kMiniStreamCutoff) stream.append(kMiniStreamCutoff - stream.size(), '\0');
    const quint32 streamSectors = quint32((stream.size() + kSector - 1) / kSector);
    const quint32 directorySector = streamSectors;

    // FAT sectors must also map themselves and the DIFAT sectors that list them.
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors <= kHeaderDifat
                           ? 0
                           : (fatSectors - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1);
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needed = (total + kIdsPerSector - 1) / kIdsPerSector;
        if (needed <= fatSectors) break;
        fatSectors = needed;
    }
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatSectors;
    const quint32 totalSectors = firstDifat + difatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFreeSect);
    for (quint32 s = 0; s + 1 < streamSectors; ++s)
        fat[s] = s + 1;
    fat[streamSectors - 1] = kEndOfChain;
    fat[directorySector] = kEndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[firstFat + s] = kFatSect;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[firstDifat + s] = kDifSect;

    QByteArray file(qsizetype(totalSectors + 1) * kSector, '\0');
    static const unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), file.data());
    Put16(file, 24, 0x003E);  // minor version
    Put16(file, 26, 0x0003);  // major version 3
    Put16(file, 28, 0xFFFE);  // little-endian
    Put16(file, 30, 9);       // 512-byte sectors
    Put16(file, 32, 6);       // 64-byte mini sectors
    Put32(file, 44, fatSectors);
    Put32(file, 48, directorySector);
    Put32(file, 56, kMiniStreamCutoff);
    Put32(file, 60, kEndOfChain);  // no mini FAT
    Put32(file, 68, difatSectors > 0 ? firstDifat : kEndOfChain);
    Put32(file, 72, difatSectors);
    for (quint32 i = 0; i < kHeaderDifat; ++i) {
        Put32(file, 76 + 4 * i, i < fatSectors ? firstFat + i : kFreeSect);
    }

    const auto sectorAt = [](quint32 sector) { return qsizetype(sector + 1) * kSector; };
    std::copy(stream.cbegin(), stream.cend(), file.begin() + sectorAt(0));

    const QByteArray directory =
        DirectoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0) +
        DirectoryEntry(streamName, 2, kNoStream, 0, quint32(stream.size())) +
        DirectoryEntry({}, 0, kNoStream, 0, 0) + DirectoryEntry({}, 0, kNoStream, 0, 0);
    std::copy(directory.cbegin(), directory.cend(), file.begin() + sectorAt(directorySector));

    for (size_t i = 0; i < fat.size(); ++i) {
        Put32(file, sectorAt(firstFat) + qsizetype(4 * i), fat[i]);
    }
    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
    quint32 listed = kHeaderDifat;
    for (quint32 d = 0; d < difatSectors; ++d) {
        const qsizetype at = sectorAt(firstDifat + d);
        for (int slot = 0; slot < kIdsPerSector - 1; ++slot, ++listed) {
            Put32(file, at + 4 * slot, listed < fatSectors ? firstFat + listed : kFreeSect);
        }
        Put32(file, at + 4 * (kIdsPerSector - 1),
              d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }
    return file;
}
