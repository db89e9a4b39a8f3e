/*
 * Makes the bytes sent in place of a right reply. Only garbage draws from the generator, and modes
 * that do not spoil bytes hand the reply on unchanged.
 */
#include "FaultMode.h"

#include "SimFrames.h"

#include <algorithm>

QByteArray FaultMode::disturb(const QByteArray& reply, std::mt19937& random) const {
    switch (kind) {
        case Kind::BadCrc: {
            QByteArray spoiled = reply;
            // Flipping all bits of the last CRC byte is sure to change it.
            if (!spoiled.isEmpty()) spoiled[spoiled.size() - 1] ^= static_cast<char>(0xFF);
            return spoiled;
        }
        case Kind::Short:
            // Seven bytes become three; a one-byte reply stays whole.
            return reply.left(std::max<qsizetype>(1, reply.size() / 2));
        case Kind::Garbage: {
            std::uniform_int_distribution<int> byte(0, 255);
            QByteArray noise(7, '\0');
            // Random bytes could by chance end in their own CRC; such a draw is made again.
            do {
                for (auto& b : noise)
                    b = static_cast<char>(byte(random));
            } while (SimFrames::EndsWithItsCrc(noise));
            return noise;
        }
        default:
            return reply;
    }
}
