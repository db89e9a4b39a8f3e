// How much memory each bounded buffer of the window holds at its bound, each filled the way
// the program fills it and read before and after (offscreen, the widgets shown) as the heap in
// use (what the buffer keeps) and VmRSS (which also keeps what filling it used for a while): the
// traffic log with its monitor window open (5000 lines: requests and 45-byte replies in turn), the
// trend history (its full ring of reads of 20 points), and the record box holding a full record
// memory (2849 records of 20 points, a line each). Each buffer is measured in a process of its own
// (this program again), so none reuses another's memory.
//   bench-buffer-bounds [traffic|trend|records]
#include "Frames.h"
#include "ProcStatus.h"
#include "RecordLayout.h"
#include "RecordPage.h"
#include "RecordingMessages.h"
#include "TrafficLog.h"
#include "TrafficMonitorWindow.h"
#include "TrendHistory.h"
#include "ValueDecoder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstring>

#include <malloc.h>

namespace {

/// The heap in use and the resident memory now, in MB, after the event loop has drawn what
/// is pending.
struct Memory {
    double heapMB;
    double residentMB;

    static Memory Now() {
        QTest::qWait(200);
        const struct mallinfo2 heap = mallinfo2();
        return {double(heap.uordblks + heap.hblkhd) / 1e6,
                double(ProcStatusKb("VmRSS")) * 1024 / 1e6};
    }
    QString minus(const Memory& before) const {
        return QStringLiteral("%1 MB heap (%2 MB resident)")
            .arg(heapMB - before.heapMB, 0, 'f', 1)
            .arg(residentMB - before.residentMB, 0, 'f', 1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* which = argc > 1 ? argv[1] : "";
    if (!*which) {
        int failed = 0;
        for (const char* buffer : {"traffic", "trend", "records"}) {
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(buffer)});
            failed += !one.waitForFinished(300000) || one.exitCode() != 0;
        }
        return failed ? 1 : 0;
    }

    if (std::strcmp(which, "traffic") == 0) {
        RecordingMessages messages;
        TrafficLog log;
        const Memory before = Memory::Now();
        // 15 03 00 00 00 14: station 21, read the 20 live values; the reply 15 03 28 + 40 bytes.
        const QByteArray request = WithCrc(QByteArray::fromHex("150300000014"));
        QByteArray head = QByteArray::fromHex("150328");
        for (int i = 0; i < 40; ++i)
            head.append(char(i));
        const QByteArray reply = WithCrc(head);
        for (int i = 0; i < TrafficLog::kMaxLines; ++i) {
            log.sent(request);
            log.taken(request, reply, CheckReply(request, reply), FrameCheck::Crc);
        }
        const Memory logOnly = Memory::Now();
        // The monitor opened on a full log lists every line of it.
        TrafficMonitorWindow window(log, messages);
        window.show();
        window.flush();
        const Memory full = Memory::Now();
        std::printf(
            "traffic log, %zu lines kept: %s; with the monitor open listing %zu lines: "
            "%s more\n",
            log.lines().size(), qPrintable(logOnly.minus(before)), window.list()->lineCount(),
            qPrintable(full.minus(logOnly)));
    }
    if (std::strcmp(which, "trend") == 0) {
        const Memory before = Memory::Now();
        TrendHistory history;
        LiveValues read;
        read.asked = 20;
        read.came.set();
        for (int k = 0; k < 20; ++k)
            read.hundredths[size_t(k)] = 2500 + k;
        for (qsizetype i = 0; i < history.capacity(); ++i) {
            read.station = std::uint8_t(21 + i % 4);
            read.time = QDateTime::fromMSecsSinceEpoch(i * 250);
            history.add(read);
        }
        std::printf("trend history, full ring of %lld reads of %zu bytes: %s\n",
                    (long long)history.size(), sizeof(TrendRead),
                    qPrintable(Memory::Now().minus(before)));
    }
    if (std::strcmp(which, "records") == 0) {
        RecordPage page;
        page.resize(1000, 500);
        page.show();
        const Memory before = Memory::Now();
        const int records = RecordLayout::MaxRecords(20);
        for (int n = 1; n <= records; ++n) {
            QByteArray bytes(2 * RecordLayout::RecordRegisters(20), char(n));
            bytes[0] = char(RecordLayout::kRecordMarker);
            page.appendPiece(ShowHex(bytes));
        }
        const Memory full = Memory::Now();
        std::printf("record box, %d records of 20 points (%lld characters): %s\n",
                    page.txtReceive()->blockCount(), (long long)page.recordText().size(),
                    qPrintable(full.minus(before)));
    }
    return 0;
}
