// The report drawn into a PDF and read back by Poppler's tools: the Chinese font embedded
// with its map back to the characters, every page with its band, the records on the pages
// the layout gives them.
#include "ArchiveFixtures.h"
#include "PdfRead.h"
#include "ReportPdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace ArchiveFixtures;

namespace {

// The recorder has a Chinese name so that the band on each page needs the Chinese font, and not
// only the headings.
ReportLayout Layout(int records) {
    ReportSource source;
    source.recorder = QStringLiteral("三号窑");
    source.station = 2;
    for (const Record& record : MadeRange(1, records))
        source.records.push_back({1, record});
    source.archive = QStringLiteral("/srv/archive.sqlite");
    source.made = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    return LayOutReport(source);
}

// Draws the layout, writes it into dir and reads it back. On a failure it records the failure and
// returns a read whose ok is false, so callers must check ok before they use the pages.
PdfRead Drawn(const ReportLayout& layout, const QTemporaryDir& dir) {
    auto drawn = ReportPdf(layout, QStringLiteral("记录报告"));
    if (auto* problem = std::get_if<ReportPdfProblem>(&drawn)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return {};
    }
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(std::get<QByteArray>(drawn));
    // Closing writes out what is still buffered; the Poppler tools open the file by its path and
    // would otherwise find it incomplete.
    file.close();
    PdfRead read = PdfRead::Of(path);
    EXPECT_TRUE(read.ok) << read.why.toStdString();
    return read;
}

// Columns that pdftotext lays out apart are one blank apart here.
QString Squeezed(const QString& text) {
    // Line breaks become blanks as well, so a text is found even where the page wraps it.
    return text.simplified();
}

TEST(ReportPdf, TheChineseFontIsEmbeddedAndEveryPageReadsWithItsBand) {
    QTemporaryDir dir;
    const ReportLayout layout = Layout(300);
    const PdfRead pdf = Drawn(layout, dir);
    ASSERT_TRUE(pdf.ok);
    ASSERT_FALSE(pdf.fonts.empty());
    // Embedding makes the page look right on a computer without the font, while the map to
    // characters is what lets the text be searched and copied. Each font needs both.
    for (const PdfRead::Font& font : pdf.fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        EXPECT_TRUE(font.unicode) << font.name.toStdString();
    }
    // Checked before the loop, because the loop uses the same index for the PDF's pages and the
    // layout's.
    ASSERT_EQ(size_t(pdf.pages.size()), layout.pages.size());
    for (qsizetype page = 0; page < pdf.pages.size(); ++page) {
        const QString text = Squeezed(pdf.pages[page]);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QStringLiteral("记录仪“三号窑”（站号 2）")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(layout.pageText(size_t(page)))) << text.toStdString();
    }
    const QString first = Squeezed(pdf.pages[0]);
    EXPECT_TRUE(first.contains(QStringLiteral("记录报告：记录仪“三号窑”")));
    // The expected text is squeezed in the same way, or a double blank in it could never match.
    EXPECT_TRUE(first.contains(Squeezed(QStringLiteral("时段：") + layout.period)));
    EXPECT_TRUE(first.contains(QStringLiteral("缺记录：没有")));
}

TEST(ReportPdf, EachRecordStandsOnThePageTheLayoutGivesIt) {
    QTemporaryDir dir;
    const ReportLayout layout = Layout(300);
    const PdfRead pdf = Drawn(layout, dir);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(size_t(pdf.pages.size()), layout.pages.size());
    int found = 0;
    for (size_t page = 0; page < layout.pages.size(); ++page) {
        for (const ReportBlock& block : layout.pages[page].blocks) {
            // Only the records tables are followed here; other blocks have this flag unset.
            if (!block.table.records) continue;
            const QString text = Squeezed(pdf.pages[qsizetype(page)]);
            EXPECT_TRUE(text.contains(Squeezed(block.table.header.join(' '))))
                << text.toStdString();
            // first and count refer to the records of the whole report, so k goes straight into
            // recordCells without a page offset.
            for (size_t k = block.table.first; k < block.table.first + block.table.count; ++k) {
                const QString line = layout.recordCells(k).join(QLatin1Char(' '));
                EXPECT_TRUE(text.contains(line)) << line.toStdString();
                // Adds 1 for a record that was found and 0 for one that was not.
                found += text.contains(line);
            }
        }
    }
    // Without this total the test would pass if the layout had no records table at all, since the
    // loops would then check nothing.
    EXPECT_EQ(found, 300);
}

TEST(ReportPdf, AReportStoppedWritesNothing) {
    const ReportLayout layout = Layout(300);
    // The callback agrees to go on while done is below 2 and refuses from then on, so the drawing
    // is stopped after it has begun. The result must be the problem and not the bytes drawn so
    // far.
    auto drawn = ReportPdf(layout, QString(), [](size_t done, size_t) { return done < 2; });
    ASSERT_TRUE(std::holds_alternative<ReportPdfProblem>(drawn));
    EXPECT_EQ(std::get<ReportPdfProblem>(drawn).kind, ReportPdfProblem::Kind::Stopped);
}

}  // namespace
