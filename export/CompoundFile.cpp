#include "CompoundFile.h"

#include <QtEndian>

#include <algorithm>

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

static_assert(kCompoundFileHeader == kSector);

void Put16(char* at, quint16 value) {
    qToLittleEndian(value, at);
}
void Put32(char* at, quint32 value) {
    qToLittleEndian(value, at);
}

// One 128-byte directory entry, written over zeros.
void DirectoryEntry(char* entry, const QString& name, quint8 type, quint32 child, quint32 start,
                    quint32 size) {
    const QString shortName = name.left(31);
    for (qsizetype c = 0; c < shortName.size(); ++c)
        Put16(entry + 2 * c, shortName[c].unicode());
    Put16(entry + 64, quint16(type == 0 ? 0 : (shortName.size() + 1) * 2));
    entry[66] = char(type);
    entry[67] = char(type == 0 ? 0 : 1);  // black: a tree of one node
    Put32(entry + 68, kNoStream);
    Put32(entry + 72, kNoStream);
    Put32(entry + 76, child);
    Put32(entry + 116, start);
    Put32(entry + 120, size);
}

struct Layout {
    quint32 streamSectors;
    quint32 fatSectors;
    quint32 difatSectors;
    quint32 totalSectors() const { return streamSectors + 1 + fatSectors + difatSectors; }
};

// The stream's sectors, one directory sector, then the FAT sectors, which must also map
// themselves and the DIFAT sectors that list them.
Layout LayoutFor(qsizetype streamBytes) {
    Layout layout{};
    streamBytes = std::max<qsizetype>(streamBytes, kMiniStreamCutoff);
    layout.streamSectors = quint32((streamBytes + kSector - 1) / kSector);
    layout.fatSectors = 1;
    for (;;) {
        layout.difatSectors =
            layout.fatSectors <= kHeaderDifat
                ? 0
                : (layout.fatSectors - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1);
        const quint32 needed = (layout.totalSectors() + kIdsPerSector - 1) / kIdsPerSector;
        if (needed <= layout.fatSectors) break;
        layout.fatSectors = needed;
    }
    return layout;
}

}  // namespace

qsizetype CompoundFileSize(qsizetype streamBytes) {
    return qsizetype(LayoutFor(streamBytes).totalSectors() + 1) * kSector;
}

void FinishCompoundFile(QByteArray& file, const QString& streamName) {
    qsizetype streamSize = file.size() - kCompoundFileHeader;
    if (streamSize < kMiniStreamCutoff) {
        file.append(kMiniStreamCutoff - streamSize, '\0');
        streamSize = kMiniStreamCutoff;
    }
    const Layout layout = LayoutFor(streamSize);
    const quint32 directorySector = layout.streamSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + layout.fatSectors;
    const auto sectorAt = [](quint32 sector) { return qsizetype(sector + 1) * kSector; };
    // Everything after the stream starts as zeros: the last sector's tail and the directory.
    file.resize(sectorAt(layout.totalSectors()), '\0');
    char* const bytes = file.data();

    std::fill(bytes, bytes + kSector, '\0');
    static const unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), bytes);
    Put16(bytes + 24, 0x003E);  // minor version
    Put16(bytes + 26, 0x0003);  // major version 3
    Put16(bytes + 28, 0xFFFE);  // little-endian
    Put16(bytes + 30, 9);       // 512-byte sectors
    Put16(bytes + 32, 6);       // 64-byte mini sectors
    Put32(bytes + 44, layout.fatSectors);
    Put32(bytes + 48, directorySector);
    Put32(bytes + 56, kMiniStreamCutoff);
    Put32(bytes + 60, kEndOfChain);  // no mini FAT
    Put32(bytes + 68, layout.difatSectors > 0 ? firstDifat : kEndOfChain);
    Put32(bytes + 72, layout.difatSectors);
    for (quint32 i = 0; i < kHeaderDifat; ++i) {
        Put32(bytes + 76 + 4 * i, i < layout.fatSectors ? firstFat + i : kFreeSect);
    }

    char* const directory = bytes + sectorAt(directorySector);
    DirectoryEntry(directory, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    DirectoryEntry(directory + 128, streamName, 2, kNoStream, 0, quint32(streamSize));
    DirectoryEntry(directory + 256, {}, 0, kNoStream, 0, 0);
    DirectoryEntry(directory + 384, {}, 0, kNoStream, 0, 0);

    // The FAT: the stream's chain, the directory's, then the FAT's and DIFAT's own sectors.
    char* const fat = bytes + sectorAt(firstFat);
    const quint32 fatEntries = layout.fatSectors * kIdsPerSector;
    for (quint32 s = 0; s < fatEntries; ++s) {
        quint32 entry = kFreeSect;
        if (s + 1 < layout.streamSectors)
            entry = s + 1;
        else if (s + 1 == layout.streamSectors || s == directorySector)
            entry = kEndOfChain;
        else if (s >= firstFat && s < firstDifat)
            entry = kFatSect;
        else if (s >= firstDifat && s < firstDifat + layout.difatSectors)
            entry = kDifSect;
        Put32(fat + 4 * s, entry);
    }
    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
    quint32 listed = kHeaderDifat;
    for (quint32 d = 0; d < layout.difatSectors; ++d) {
        char* const at = bytes + sectorAt(firstDifat + d);
        for (int slot = 0; slot < kIdsPerSector - 1; ++slot, ++listed) {
            Put32(at + 4 * slot, listed < layout.fatSectors ? firstFat + listed : kFreeSect);
        }
        Put32(at + 4 * (kIdsPerSector - 1),
              d + 1 < layout.difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }
}
