#include "ValueDecoder.h"

#include "FunctionCode.h"

#include <algorithm>
#include <cstdlib>

QString FormatValue(int hundredths) {
    const int magnitude = std::abs(hundredths);
    QString text = hundredths < 0 ? QStringLiteral("-") : QString();
    text += QStringLiteral("%1.%2")
                .arg(magnitude / 100, 2, 10, QLatin1Char('0'))
                .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return text;
}

std::vector<DecodedValue> DoData(const QByteArray& inx, int MaxLength, int points) {
    std::vector<DecodedValue> values;
    // Under five bytes there is no complete register, nor in a five-byte exception reply; five
    // bytes that are none hold one register without a CRC (a Modbus TCP gateway's reply).
    if (inx.size() < 5) return values;
    if (inx.size() == 5 && (std::uint8_t(inx[1]) & FunctionCode::kExceptionBit)) return values;
    const int boxes = std::min(MaxLength, points);
    for (int k = 0; k < boxes; ++k) {
        const int high = 3 + 2 * k;
        const int low = high + 1;
        if (low >= inx.size()) break;
        const auto raw = std::uint16_t(std::uint8_t(inx[high]) << 8 | std::uint8_t(inx[low]));
        values.push_back({k, RegisterValue(raw), raw == 0xFFFF});
    }
    return values;
}
