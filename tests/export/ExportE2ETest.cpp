/*
 * Carries records from a simulated recorder through both exports and compares the files with the
 * recorder's own bytes. download reads them over the simulated line, returns the hex text that
 * goes into the record box, and fills expected from the same replies with a small decoder of the
 * test's own. The text export has to be clicked first, since the launcher keeps both opened paths
 * in one list and the test takes the second entry as the workbook.
 */
#include "ExportPanel.h"
#include "ExportServices.h"
#include "Frames.h"
#include "RecordPage.h"
#include "RecordingMessages.h"
#include "SimulatedLine.h"
#include "TempProgramFolder.h"
#include "XlsCells.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr int kStation = 21;
// 46 bytes a record: the marker, five date bytes and 20 values of two bytes each.
constexpr int kRecordRegisters = 23;

struct FixedDialog : FileChooser {
    QString path;
    std::optional<QString> askSaveName(QWidget*, const FileQuestion&) override { return path; }
    std::optional<QString> askOpenName(QWidget*, const FileQuestion&) override { return path; }
};

struct RecordingLauncher : FileLauncher {
    QStringList opened;
    bool openTextFile(const QString& path) override {
        opened << path;
        return true;
    }
    bool openWorkbook(const QString& path) override {
        opened << path;
        return true;
    }
};

// One stored record as the test reads its bytes: independent of the parse under test.
struct Expected {
    QString date;
    std::vector<double> values;
};

// The date bytes are binary-coded decimal, so their hex digits are the date's digits: 0x09 gives
// 09.
QString Bcd(std::uint8_t byte) {
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

Expected FromBytes(const QByteArray& data) {
    const auto at = [&](int i) { return std::uint8_t(data[i]); };
    Expected e;
    e.date = QStringLiteral("20%1-%2-%3 %4:%5 ")
                 .arg(Bcd(at(1)), Bcd(at(2)), Bcd(at(3)), Bcd(at(4)), Bcd(at(5)));
    for (int p = 0; p < 20; ++p) {
        // High byte first: 30 39 is 48 * 256 + 57 = 12345, or 123.45. A high byte above 30 makes
        // the value negative: FF 38 is 65336 - 65536 = -200, or -2.00.
        int raw = at(6 + 2 * p) * 256 + at(7 + 2 * p);
        if (at(6 + 2 * p) > 0x30) raw -= 65536;
        e.values.push_back(raw / 100.0);
    }
    return e;
}

QString ValueText(double value) {
    // The width counts the sign, so a negative value needs one more: 2.5 gives 02.50 and -2 gives
    // -02.00.
    return QString::asprintf(value < 0 ? "%06.2f" : "%05.2f", value);
}

class DownloadedRecords : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        ASSERT_TRUE(line.start({QStringLiteral("--records"), QStringLiteral("6")}, &why))
            << why.toStdString();
        // Two more records whose values hold the marker byte 5B high, low and both.
        const int pinned[] = {0x5B5B, 0x5B01, 0x015B, 0x3039, 0xFF38, 0x005B, 0x5B00, 0x3100};
        for (int p = 0; p < 20; ++p) {
            ASSERT_TRUE(line.sim.command(QStringLiteral("set %1 %2").arg(p).arg(pinned[p % 8])));
        }
        ASSERT_TRUE(line.sim.command(QStringLiteral("record")));
        ASSERT_TRUE(line.sim.command(QStringLiteral("record")));
    }

    // The download: one function-4 read of 23 registers a record, its data bytes as hex.
    QString download(int count) {
        QString text;
        for (int n = 1; n <= count; ++n) {
            const int start = (n - 1) * kRecordRegisters;
            const ReadInputRegisters read(kStation, std::uint16_t(start), kRecordRegisters);
            TransactionSpec spec = TransactionSpec::plain(300);
            spec.keepState = true;
            spec.reply = TransactionSpec::Reply::ShowIfIntact;
            const QByteArray reply = line.engine.transact(read, spec).reply;
            EXPECT_TRUE(HasValidCrc(reply)) << "record " << n;
            // A reply too short to hold data is left out, and the test then stops at its check for
            // eight expected records.
            if (reply.size() < 6) continue;
            // Station, function and byte count come before the data and two CRC bytes after it: 51
            // - 5 = 46.
            const QByteArray data = reply.mid(3, reply.size() - 5);
            expected.push_back(FromBytes(data));
            text += ShowHex(data);
        }
        return text;
    }

    SimulatedLine line;
    TempProgramFolder folder;
    RecordingMessages messages;
    FixedDialog dialog;
    RecordingLauncher launcher;
    RecordPage page;
    // Built from members above it, so it has to be declared after them. The count text 0 sets no
    // limit.
    ExportPanel panel{page, ExportPanelParts{folder.path(), messages, line.clock, dialog, launcher,
                                             [] { return QStringLiteral("0"); }}};
    std::vector<Expected> expected;
};

TEST_F(DownloadedRecords, BothExportsAgreeWithTheRecordersMemory) {
    const QString text = download(8);
    ASSERT_EQ(expected.size(), 8u);
    ASSERT_GT(text.count(QStringLiteral("5B ")), 8) << "value bytes 5B are in the download";
    page.txtReceive()->setPlainText(text);

    dialog.path = folder.filePath(QStringLiteral("records.txt"));
    panel.cmdDoWithData2()->click();
    panel.cmdDoWithData()->click();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
    ASSERT_EQ(launcher.opened.size(), 2);

    const QList<QByteArray> lines = folder.read(QStringLiteral("records.txt")).split('\n');
    ASSERT_EQ(lines.size(), 9);  // eight lines and nothing after the last CR LF
    const XlsCells book = XlsCells::Read(launcher.opened[1]);
    ASSERT_TRUE(book.ok) << book.why.toStdString();
    for (int i = 1; i <= 8; ++i) {
        const Expected& e = expected[size_t(i - 1)];
        // The date already ends in a blank, so two stand before the first value. The CR added at
        // the end remains because the file was split at the LF alone.
        QString want = QLatin1Char('"') + e.date + QLatin1Char(' ');
        for (double v : e.values)
            want += ValueText(v) + QLatin1Char(' ');
        want += QStringLiteral("@%1\"\r").arg(i);
        EXPECT_EQ(QString::fromLatin1(lines[i - 1]), want);

        // Record 1 is in row 3 with its date in column 1; point p, counted from 0, is in column p
        // + 2.
        EXPECT_EQ(book.cells.at({i + 2, 1}).value.toString(), e.date) << "record " << i;
        for (int p = 0; p < 20; ++p) {
            const ReadCell& cell = book.cells.at({i + 2, p + 2});
            EXPECT_EQ(cell.kind, QStringLiteral("number"));
            EXPECT_DOUBLE_EQ(cell.value.toDouble(), e.values[size_t(p)]) << i << " " << p;
        }
    }
}

}  // namespace
