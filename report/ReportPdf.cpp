/*
 * Paints a finished ReportLayout into a PDF held in memory. ReportPdf picks a font that can show
 * Chinese, sets up the writer and has a PagePainter draw the pages one by one, asking the progress
 * callback before each whether to go on. PagePainter converts the layout's points to device units
 * and draws blocks where the layout put them, without moving or breaking any. The heights it steps
 * by in a table must therefore be those the layout counted with. On failure the caller gets a
 * ReportPdfProblem, which Describe puts into words, and no partial document.
 */
#include "ReportPdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "ReportTexts.h"

namespace {

// Device units an inch. The record chart lays itself out in pixels of about this size, so
// that its margins and labels come out as on the window's picture.
constexpr int kResolution = 96;
// Device units in a point, 96 / 72 = 1.333: the 36-point margin becomes 48 units.
constexpr double kUnits = kResolution / 72.0;
const QColor kRule(120, 120, 120);
const QColor kHeaderFill(230, 230, 230);
const QColor kStripe(246, 246, 246);
const QColor kBeyond(200, 0, 0);
constexpr double kCellPadding = 3;

// Points of the page to device units.
QRectF Device(double x, double y, double width, double height) {
    return QRectF(x * kUnits, y * kUnits, width * kUnits, height * kUnits);
}

class PagePainter {
public:
    PagePainter(QPainter& painter, const ReportLayout& layout, const QString& family)
        : painter_(painter), layout_(layout), family_(family) {}

    // Draws on the page the writer currently has open; the caller opens it. number counts from 0.
    void page(size_t number) {
        painter_.setPen(Qt::black);
        painter_.setFont(font(ReportType::kTextSize));
        // The text band is 18 of the header's 24 points high. The rule lies 2 points below it,
        // which leaves 4 before the content begins.
        const QRectF band = Device(ReportPage::kMargin, ReportPage::kMargin,
                                   ReportPage::kContentWidth, ReportPage::kHeaderHeight - 6);
        painter_.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, layout_.heading);
        painter_.drawText(band, Qt::AlignRight | Qt::AlignVCenter, layout_.pageText(number));
        painter_.setPen(QPen(kRule, 0.75 * kUnits));
        painter_.drawLine(QPointF(band.left(), band.bottom() + 2 * kUnits),
                          QPointF(band.right(), band.bottom() + 2 * kUnits));
        for (const ReportBlock& block : layout_.pages[number].blocks)
            paint(block);
    }

private:
    // The size is in points and Qt scales it by the device's resolution, so it must not be
    // multiplied by kUnits as the coordinates are.
    QFont font(double points, bool bold = false) const {
        QFont font(family_);
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }

    // Block positions are relative to the content area, which begins 60 points down the page
    // (margin 36, header 24).
    static double Top(const ReportBlock& block) {
        return ReportPage::kMargin + ReportPage::kHeaderHeight + block.top;
    }

    void paint(const ReportBlock& block) {
        const QRectF area =
            Device(ReportPage::kMargin, Top(block), ReportPage::kContentWidth, block.height);
        // The header's rule leaves a grey pen behind, and text is drawn with the current pen.
        painter_.setPen(Qt::black);
        switch (block.kind) {
            case ReportBlock::Kind::Title:
                painter_.setFont(font(ReportType::kTitleSize, true));
                painter_.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, block.text);
                break;
            case ReportBlock::Kind::Text:
                painter_.setFont(font(ReportType::kTextSize));
                painter_.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, block.text);
                break;
            case ReportBlock::Kind::Chart:
                // Saved and restored so that pen, font or clipping set while the chart is drawn do
                // not carry over to the next block.
                painter_.save();
                painter_.setFont(font(ReportType::kChartSize));
                PaintRecordChart(painter_, area, layout_.series, layout_.view);
                painter_.restore();
                break;
            case ReportBlock::Kind::Table:
                table(block);
                break;
        }
    }

    // Steps down by the same caption, header and row heights that Flow::table added up for the
    // block. If they differed, the rows would run into the next block or off the page.
    void table(const ReportBlock& block) {
        const ReportTable& table = block.table;
        double x = ReportPage::kMargin;
        double y = Top(block);
        painter_.setFont(font(ReportType::kTextSize, true));
        painter_.drawText(Device(x, y, ReportPage::kContentWidth, ReportType::kCaptionHeight - 4),
                          Qt::AlignLeft | Qt::AlignVCenter, table.caption);
        y += ReportType::kCaptionHeight;
        double width = 0;
        for (const double column : table.widths)
            width += column;
        const double rowHeight =
            table.records ? ReportType::kRecordRowHeight : ReportType::kRowHeight;
        const double size = table.records ? ReportType::kRecordSize : ReportType::kTableSize;

        painter_.fillRect(Device(x, y, width, ReportType::kHeaderRowHeight), kHeaderFill);
        painter_.setFont(font(size, true));
        cells(table.header, table, y, ReportType::kHeaderRowHeight, true);
        const double bodyTop = y + ReportType::kHeaderRowHeight;
        painter_.setFont(font(size));
        for (size_t row = 0; row < table.rowCount(); ++row) {
            const double top = bodyTop + double(row) * rowHeight;
            // Every second row is shaded, counted from the top of this page's part. The fill comes
            // before the row's text, which it would otherwise cover.
            if (row % 2 == 1) painter_.fillRect(Device(x, top, width, rowHeight), kStripe);
            if (table.records) {
                const size_t index = table.first + row;
                record(index, layout_.recordCells(index), table.widths, top, rowHeight);
            } else {
                cells(table.rows[row], table, top, rowHeight, false);
            }
        }
        // The frame and lines are drawn last, so the fills do not hide them.
        painter_.setPen(QPen(kRule, 0.5 * kUnits));
        const double bottom = bodyTop + double(table.rowCount()) * rowHeight;
        painter_.drawRect(Device(x, y, width, bottom - y));
        painter_.drawLine(Device(x, bodyTop, width, 0).topLeft(),
                          Device(x, bodyTop, width, 0).topRight());
        // Inner borders only, hence one fewer than the columns; the rectangle above already drew
        // the outer ones.
        for (size_t column = 0; column + 1 < table.widths.size(); ++column) {
            x += table.widths[column];
            painter_.drawLine(QPointF(x * kUnits, y * kUnits),
                              QPointF(x * kUnits, bottom * kUnits));
        }
        painter_.setPen(Qt::black);
    }

    void cells(const QStringList& texts, const ReportTable& table, double top, double height,
               bool header) {
        const std::vector<double>& widths = table.widths;
        // Uses the font set by the caller and measures for the painter's device, so text widths
        // and cell.width() are in the same units when the text is shortened.
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        double x = ReportPage::kMargin;
        for (size_t column = 0; column < widths.size() && column < size_t(texts.size()); ++column) {
            const QRectF cell =
                Device(x + kCellPadding, top, widths[column] - 2 * kCellPadding, height);
            // A column without an entry in numbers is set to the left.
            const bool number = column < table.numbers.size() && table.numbers[column];
            const Qt::Alignment align = header   ? Qt::AlignHCenter
                                        : number ? Qt::AlignRight
                                                 : Qt::AlignLeft;
            painter_.drawText(
                cell, align | Qt::AlignVCenter,
                metrics.elidedText(texts[qsizetype(column)], Qt::ElideRight, cell.width()));
            x += widths[column];
        }
    }

    // A record's line: numbers to the right, each value beyond its limit in red.
    void record(size_t index, const QStringList& texts, const std::vector<double>& widths,
                double top, double height) {
        // A record's cells are digits, signs and separators: their widths summed from a
        // table, and each drawn at its place, without a layout of its own.
        if (advances_.isEmpty()) {
            // Measured once, with the font in force at the first record line, and kept for the
            // whole report. This holds because table() sets the same font and row height for every
            // part of the records table; if either came to vary, the widths and the baseline would
            // have to be taken anew.
            const QFontMetricsF metrics(painter_.font(), painter_.device());
            for (const QChar c : QStringLiteral("0123456789-.: "))
                advances_.insert(c, metrics.horizontalAdvance(c));
            // Centres the text's height in the row: half the spare room plus the ascent comes to
            // (height + ascent - descent) / 2. With a height of 12.67, an ascent of 8 and a
            // descent of 2 the baseline lies 9.33 below the row's top.
            baseline_ = (height * kUnits + metrics.ascent() - metrics.descent()) / 2;
        }
        double x = ReportPage::kMargin;
        for (size_t column = 0; column < widths.size() && column < size_t(texts.size()); ++column) {
            const QString& text = texts[qsizetype(column)];
            double width = 0;
            for (const QChar c : text)
                width += advances_.value(c, advances_.value(QLatin1Char('0')));
            const double right = (x + widths[column] - kCellPadding) * kUnits;
            // Columns 0 to 2 are series, number and date, so column 3 holds point 0.
            const bool beyond = column >= 3 && layout_.beyondLimit(index, int(column) - 3);
            if (beyond) painter_.setPen(kBeyond);
            // The point given is the left end of the baseline, so the width is taken off the right
            // edge to line the numbers up. Unlike in cells(), nothing is shortened here.
            painter_.drawText(QPointF(right - width, top * kUnits + baseline_), text);
            if (beyond) painter_.setPen(Qt::black);
            x += widths[column];
        }
    }

    QPainter& painter_;
    const ReportLayout& layout_;
    QString family_;
    QHash<QChar, double> advances_;
    double baseline_ = 0;
};

}  // namespace

QString Describe(const ReportPdfProblem& problem) {
    switch (problem.kind) {
        case ReportPdfProblem::Kind::NoChineseFont:
            return ReportTexts::tr(
                "没有能显示中文的字体，报告没有生成（请安装 fonts-wqy-microhei）");
        case ReportPdfProblem::Kind::CannotPaint:
            return ReportTexts::tr("PDF 无法开始绘制，报告没有生成");
        case ReportPdfProblem::Kind::Stopped:
            return ReportTexts::tr("已停止，报告没有生成");
    }
    return {};
}

// The preferred family is taken by name wherever it stands in the list. Failing that, the first
// smoothly scalable one serves, as the report uses sizes such as 6.5 and 7.5 points. No value
// means that neither was found.
std::optional<QString> ReportFontFamily() {
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : chinese)
        if (family == QLatin1String("WenQuanYi Micro Hei")) return family;
    for (const QString& family : chinese)
        if (QFontDatabase::isSmoothlyScalable(family)) return family;
    return std::nullopt;
}

// With three pages progress is called with 0, 1 and 2 of 3 before the pages and with 3 of 3 at the
// end. A false answer stops the work, except at the last call, whose answer is ignored. An empty
// progress is skipped.
std::variant<QByteArray, ReportPdfProblem> ReportPdf(const ReportLayout& layout,
                                                     const QString& title,
                                                     const ReportProgress& progress) {
    const std::optional<QString> family = ReportFontFamily();
    if (!family) return ReportPdfProblem{ReportPdfProblem::Kind::NoChineseFont};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Margins are zero because the layout's coordinates already include kMargin; margins here
        // would shift everything a second time. Layout and resolution are set before the painter
        // begins, since that opens the first page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("recorder-companion"));
        QPainter painter;
        if (!painter.begin(&writer)) return ReportPdfProblem{ReportPdfProblem::Kind::CannotPaint};
        painter.setRenderHint(QPainter::Antialiasing);
        PagePainter pages(painter, layout, *family);
        for (size_t page = 0; page < layout.pages.size(); ++page) {
            if (progress && !progress(page, layout.pages.size())) {
                painter.end();
                // The bytes written so far are dropped with the local buffer.
                return ReportPdfProblem{ReportPdfProblem::Kind::Stopped};
            }
            // The first page is already open once the painter has begun; calling this for it too
            // would put a blank page in front.
            if (page > 0) writer.newPage();
            pages.page(page);
        }
        // Ending the painter completes the document in the buffer, so it must happen before bytes
        // is returned.
        painter.end();
    }
    if (progress) progress(layout.pages.size(), layout.pages.size());
    return bytes;
}
