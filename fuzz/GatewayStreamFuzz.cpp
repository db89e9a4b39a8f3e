// What a Modbus TCP gateway (or anything at its address) sends: the bytes in chunks of the
// fuzzer's sizes, cut into MBAP frames, then read as the network line reads them (a request
// out, the end of its wait, as each chunk's last byte says), and the address text a port
// names it by.
#include "Frames.h"
#include "FuzzCheck.h"
#include "Mbap.h"
#include "MbapStream.h"
#include "NetworkAddress.h"
#include "PortTexts.h"
#include "TrafficTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr quint8 kUnit = 0x15;

/// The chunks through the line's reading of them. Every byte comes out once (a reply, refused,
/// or still pending); a reply is always the one awaited; and once a wait has ended, a whole
/// reply awaited at the front of the next bytes is the reply, whatever came before it.
void ReadAsTheLineDoes(const std::vector<QByteArray>& chunks) {
    Mbap::Stream stream;
    quint16 transaction = 0;
    bool awaiting = false;
    qsizetype fed = 0;
    qsizetype out = 0;
    for (const QByteArray& chunk : chunks) {
        const quint8 control = chunk.isEmpty() ? 0 : quint8(chunk.back());
        bool waitEnded = false;
        if (control & 1) {
            if (const auto dropped = stream.endWait()) {
                FUZZ_EXPECT(!dropped->reply && !LineRefusalText(dropped->why).isEmpty(),
                            FuzzHex(dropped->bytes));
                out += dropped->bytes.size();
            }
            FUZZ_EXPECT(stream.pending() == 0, FuzzHex(chunk));
            waitEnded = true;
        }
        if (control & 2) {
            stream.await(++transaction, kUnit);
            awaiting = true;
        }
        // A whole reply awaited at the front of the chunk, as the gateway would send it.
        QByteArray front = chunk;
        QByteArray broken;
        const auto leading = Mbap::TakeFrame(front, &broken);
        const bool awaitedFirst = waitEnded && awaiting && leading &&
                                  leading->transaction == transaction && leading->unit == kUnit;
        fed += chunk.size();
        bool firstReply = true;
        for (const Mbap::Stream::Piece& piece : stream.add(chunk)) {
            if (!piece.reply) {
                FUZZ_EXPECT(!LineRefusalText(piece.why).isEmpty() && !piece.bytes.isEmpty(),
                            FuzzHex(piece.bytes));
                out += piece.bytes.size();
                continue;
            }
            FUZZ_EXPECT(awaiting && piece.bytes.size() >= 2, FuzzHex(piece.bytes));
            FUZZ_EXPECT(piece.header.size() == Mbap::kHeaderBytes &&
                            quint8(piece.header[0]) == transaction >> 8 &&
                            quint8(piece.header[1]) == (transaction & 0xFF) &&
                            quint8(piece.header[6]) == kUnit && quint8(piece.bytes[0]) == kUnit,
                        FuzzHex(piece.header));
            if (awaitedFirst && firstReply) {
                FUZZ_EXPECT(piece.header == leading->header && piece.bytes == Mbap::ToPdu(*leading),
                            FuzzHex(chunk));
            }
            firstReply = false;
            // The header with the unit id, then the PDU: the piece less its unit id.
            out += piece.header.size() + piece.bytes.size() - 1;
        }
        if (awaitedFirst) FUZZ_EXPECT(!firstReply, FuzzHex(chunk));
    }
    FUZZ_EXPECT(out + stream.pending() == fed, QString::number(fed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);

    const QString device = FuzzText(input.ConsumeRandomLengthString(80));
    AddressProblem why;
    if (const auto address = NetworkAddress::Parse(device, &why)) {
        FUZZ_EXPECT(address->port > 0 && !address->host.isEmpty(), device);
        // The text it gives back names the same line.
        const auto again = NetworkAddress::Parse(address->text(), &why);
        FUZZ_EXPECT(again && again->host == address->host && again->port == address->port &&
                        again->framing == address->framing,
                    device);
    } else {
        FUZZ_EXPECT(!why.ok() && !AddressProblemText(why).isEmpty(), device);
    }

    QByteArray stream;
    qsizetype fed = 0;
    qsizetype taken = 0;
    std::vector<QByteArray> chunks;
    while (input.remaining_bytes() > 0) {
        const QByteArray chunk = QByteArray::fromStdString(input.ConsumeRandomLengthString(300));
        chunks.push_back(chunk);
        stream += chunk;
        fed += chunk.size();
        for (;;) {
            const qsizetype before = stream.size();
            QByteArray broken;
            const auto frame = Mbap::TakeFrame(stream, &broken);
            if (!broken.isEmpty()) {
                // Nothing after bytes that cannot begin a frame is trusted: all of it goes.
                FUZZ_EXPECT(!frame && stream.isEmpty() && broken.size() == before, FuzzHex(broken));
                taken += broken.size();
                break;
            }
            if (!frame) {
                FUZZ_EXPECT(stream.size() == before, FuzzHex(stream));
                break;
            }
            const qsizetype length = qsizetype(frame->pdu.size()) + 1;
            FUZZ_EXPECT(frame->header.size() == Mbap::kHeaderBytes, FuzzHex(frame->header));
            FUZZ_EXPECT(length >= 2 && length <= Mbap::kLongestLength, FuzzHex(frame->pdu));
            FUZZ_EXPECT(before - stream.size() == 6 + length, FuzzHex(frame->header));
            FUZZ_EXPECT(quint8(frame->header[6]) == frame->unit, FuzzHex(frame->header));
            // What the engine takes is the unit id and PDU without a CRC, and back behind its
            // header it is the frame that came.
            const QByteArray pdu = Mbap::ToPdu(*frame);
            FUZZ_EXPECT(pdu.size() == length && quint8(pdu[0]) == frame->unit, FuzzHex(pdu));
            FUZZ_EXPECT(Mbap::FromPdu(pdu, frame->transaction) == frame->header + frame->pdu,
                        FuzzHex(pdu));
            taken += 6 + length;
        }
    }
    FUZZ_EXPECT(taken + stream.size() == fed, QString::number(fed));
    ReadAsTheLineDoes(chunks);
    return 0;
}
