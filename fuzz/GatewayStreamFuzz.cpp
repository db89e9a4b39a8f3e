// What a Modbus TCP gateway (or anything at its address) sends: the bytes in chunks of the
// fuzzer's sizes, cut into MBAP frames as the network line does, and the address text a port
// names it by.
#include "Frames.h"
#include "FuzzCheck.h"
#include "Mbap.h"
#include "NetworkAddress.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);

    const QString device = FuzzText(input.ConsumeRandomLengthString(80));
    QString why;
    if (const auto address = NetworkAddress::Parse(device, &why)) {
        FUZZ_EXPECT(address->port > 0 && !address->host.isEmpty(), device);
        // The text it gives back names the same line.
        const auto again = NetworkAddress::Parse(address->text(), &why);
        FUZZ_EXPECT(again && again->host == address->host && again->port == address->port &&
                        again->framing == address->framing,
                    device);
    } else {
        FUZZ_EXPECT(!why.isEmpty(), device);
    }

    QByteArray stream;
    qsizetype fed = 0;
    qsizetype taken = 0;
    while (input.remaining_bytes() > 0) {
        const QByteArray chunk = QByteArray::fromStdString(input.ConsumeRandomLengthString(300));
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
    return 0;
}
