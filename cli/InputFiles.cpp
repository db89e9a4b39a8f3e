#include "InputFiles.h"

#include <algorithm>

namespace InputFiles {

Reading ReadAtMost(QFile& file, qint64 limit, QByteArray& bytes) {
    const qint64 told = file.size();
    if (told > limit) return Reading::TooLarge;
    qint64 have = 0;
    bytes.resize(told > 0 ? told + 1 : 64 * 1024);
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) return Reading::TooLarge;
            bytes.resize(std::min(2 * have, limit + 1));
        }
        const qint64 got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0) return Reading::Failed;
        if (got == 0) break;
        have += got;
    }
    if (have > limit) return Reading::TooLarge;
    bytes.truncate(have);
    return Reading::Whole;
}

}  // namespace InputFiles
