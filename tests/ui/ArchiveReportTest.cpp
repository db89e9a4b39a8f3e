// "报告…" on the record page: a recorder and a period of the archive chosen in the dialog,
// the file asked, and the PDF that recorder-cli report draws of the same records, read back
// by Poppler.
#include "ArchiveFixtures.h"
#include "ArchiveReport.h"
#include "EngineOn.h"
#include "ExpectedFigures.h"
#include "PdfRead.h"
#include "RecordArchivePage.h"
#include "ReportLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace {

// Clicks the report button of a RecordArchivePage over an archive that SetUp fills with 600
// records, answers the modal dialog from a timer, and checks what was asked, said and written.
// clickReport carries a test's answers into the dialog; page.files.answer is the path given to the
// file question, so it has to be set before the click. The first test lays out the same records by
// itself and compares that with the PDF read back. The last one calls WriteArchiveReport directly,
// to stop it through its progress callback.
const QString kKiln = QStringLiteral("三号窑");

class ArchiveReport : public ::testing::Test, public EngineOnAFakePort {
protected:
    // 600 records a minute apart from 2026-03-01 20:00: 240 of them on the first day, 360 on
    // the second.
    void SetUp() override {
        page.commands.FrameArchive()->txtRecorderName()->setText(kKiln);
        auto archive = page.archive();
        ASSERT_TRUE(archive);
        DownloadStart start;
        start.recorder = kKiln;
        start.station = 21;
        auto began = archive->beginDownload(start);
        // store() needs the download that began; a failed ASSERT ends SetUp here, and gtest then
        // leaves out the test body.
        ASSERT_TRUE(std::holds_alternative<ArchiveDownload>(began));
        // records[240] falls on 2026-03-02 00:00 and the last, records[599], on 05:59; the tests
        // rely on these places.
        records = ArchiveFixtures::MadeRange(1, 600, QDateTime(QDate(2026, 3, 1), QTime(20, 0)));
        EXPECT_FALSE(archive->store(std::get<ArchiveDownload>(began), records).problem);
    }

    /// Clicks "报告…"; the dialog, once open, is handed to answer.
    void clickReport(std::function<void(ArchiveReportDialog&)> answer) {
        bool opened = false;
        // click() does not return while the dialog is open, so the timer is set first and fires in
        // the dialog's own event loop. answer has to close the dialog, or click() would go on
        // waiting.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ArchiveReportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = true;
            answer(*dialog);
        });
        page.commands.FrameArchive()->cmdReport()->click();
        EXPECT_TRUE(opened);
    }

    std::vector<Record> records;
    RecordArchivePage page{engine, status};
};

TEST_F(ArchiveReport, ADayOfTheArchiveBecomesThePdfTheCommandLineDraws) {
    const QString pdf = page.folder.path() + QStringLiteral("/report.pdf");
    page.files.answer = pdf;
    clickReport([](ArchiveReportDialog& dialog) {
        EXPECT_EQ(dialog.recorder(), kKiln);
        // For a Day the second date names the day and the first stays null.
        dialog.row()->setPeriod({ArchivePeriod::Kind::Day, QDate(), QDate(2026, 3, 2)});
        dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(page.files.asked.size(), 1u);
    EXPECT_TRUE(page.files.saving.front());
    EXPECT_EQ(page.files.asked.front().offered, QStringLiteral("记录报告 三号窑 2026-03-02.pdf"));

    // The same layout from the day's records, as recorder-cli report makes it.
    ReportSource source;
    source.recorder = kKiln;
    source.station = 21;
    source.from = QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    source.to = QDateTime(QDate(2026, 3, 2), QTime(23, 59), QTimeZone::utc());
    // The 360 records from index 240 on are those of 2 March, the count the PDF must state further
    // down.
    for (size_t i = 240; i < records.size(); ++i)
        source.records.push_back({1, records[i]});
    // This time may differ from the one in the PDF, so of this layout just the page count and the
    // period are compared.
    source.made = QDateTime::currentDateTime();
    const ReportLayout expected = LayOutReport(source);

    const PdfRead read = PdfRead::Of(pdf);
    ASSERT_TRUE(read.ok) << read.why.toStdString();
    EXPECT_EQ(size_t(read.pages.size()), expected.pages.size());
    ASSERT_FALSE(read.pages.isEmpty());
    // simplified() turns line breaks and runs of blanks into single spaces, so what is looked for
    // in this text has to be in the same form, as the period and the joined rows below are.
    const QString first = read.pages.front().simplified();
    EXPECT_TRUE(first.contains(QStringLiteral("记录仪“三号窑”（站号 21）"))) << first.toStdString();
    EXPECT_TRUE(first.contains((QStringLiteral("时段：") + expected.period).simplified()))
        << first.toStdString();
    for (const PdfRead::Font& font : read.fonts)
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("记录：360 条"))) << first.toStdString();
    // Each point's figures, worked out from the day's records apart from the report's.
    ASSERT_GT(read.pages.size(), 1);
    const std::vector<Record> day(records.begin() + 240, records.end());
    const QString figures = read.pages[1].simplified();
    for (int p = 0; p < 20; ++p) {
        const QString row = ExpectedPointRow(day, p).join(QLatin1Char(' '));
        EXPECT_TRUE(figures.contains(row)) << row.toStdString() << "\n" << figures.toStdString();
    }
    QString all;
    for (const QString& text : read.pages)
        all += text.simplified() + QLatin1Char('\n');
    // The day's last record is in the table, the day before's first is not.
    EXPECT_TRUE(all.contains(records.back().dateText())) << all.toStdString();
    EXPECT_FALSE(all.contains(records.front().dateText())) << all.toStdString();

    ASSERT_EQ(page.messages.shown.size(), 1u);
    EXPECT_TRUE(page.said().contains(
        QStringLiteral("360 条记录，%1 页，报告已写入").arg(expected.pages.size())))
        << page.said().toStdString();
}

TEST_F(ArchiveReport, ACancelAsksNoFileAndTheArchivesOwnFileIsNotWrittenOver) {
    clickReport([](ArchiveReportDialog& dialog) {
        dialog.buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_TRUE(page.files.asked.empty());

    const QString own = page.archive()->where();
    QFile before(own);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const qint64 size = before.size();
    before.close();
    page.files.answer = own;
    clickReport([](ArchiveReportDialog& dialog) {
        dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(page.said().contains(QStringLiteral("记录档案自己的文件")))
        << page.said().toStdString();
    EXPECT_EQ(QFileInfo(own).size(), size);
    // An overwritten file could have the same size by chance, so the records are read back as
    // well.
    EXPECT_EQ(page.archived(kKiln), Numbers(1, 600));
}

TEST_F(ArchiveReport, APeriodWithoutRecordsWritesNoFile) {
    const QString pdf = page.folder.path() + QStringLiteral("/empty.pdf");
    page.files.answer = pdf;
    clickReport([](ArchiveReportDialog& dialog) {
        // The records end on 2 March, so 5 March has none.
        dialog.row()->setPeriod({ArchivePeriod::Kind::Day, QDate(), QDate(2026, 3, 5)});
        dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(page.said().contains(QStringLiteral("没有记录"))) << page.said().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// No dialog when there is nothing to choose from: the message says why.
TEST_F(ArchiveReport, AnArchiveWithoutRecordersIsNamedWithWhyAndOpensNoDialog) {
    // The first settings break off in the middle of the JSON, and the message names archive.json;
    // the second are whole but name a database with no recorders in it.
    const struct {
        QByteArray settings;
        QString said;
    } cases[] = {
        {"{\"sqlite\": ", QStringLiteral("archive.json")},
        {"{\"sqlite\": \"other.sqlite\"}", QStringLiteral("中还没有记录仪")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.constData());
        // A message from the case before must not answer for this one.
        page.messages.shown.clear();
        page.folder.write(QStringLiteral("archive.json"), c.settings);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            // A dialog that opens after all is closed, so click() returns and the test fails
            // instead of hanging.
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        page.commands.FrameArchive()->cmdReport()->click();
        EXPECT_FALSE(opened);
        EXPECT_TRUE(page.said().contains(c.said)) << page.said().toStdString();
        EXPECT_TRUE(page.files.asked.empty());
    }
    // Looking for recorders must not create the database the settings name.
    EXPECT_FALSE(page.folder.exists(QStringLiteral("other.sqlite")));
}

TEST_F(ArchiveReport, AReportStoppedWhileDrawingLeavesTheEarlierFileAsItWas) {
    const QString pdf = page.folder.path() + QStringLiteral("/report.pdf");
    page.folder.write(QStringLiteral("report.pdf"), "the report of last month");
    size_t told = 0;
    // The callback returns true at its first call (1 < 2) and false at its second (2 < 2), which
    // stops the drawing; told being 2 afterwards shows that it was not called again.
    const auto made = WriteArchiveReport(
        {page.folder.path(), kKiln, {ArchivePeriod::Kind::All, QDate(), QDate()}, std::nullopt},
        pdf, [&](size_t, size_t) { return ++told < 2; });
    // The variant holds a QString, the reason, when the report was not made.
    ASSERT_TRUE(std::holds_alternative<QString>(made));
    EXPECT_TRUE(std::get<QString>(made).contains(QStringLiteral("已停止")))
        << std::get<QString>(made).toStdString();
    EXPECT_EQ(told, 2u);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the report of last month"));
}

}  // namespace
