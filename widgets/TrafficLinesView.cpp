/*
 * Draws a list of traffic lines that the user can scroll, select and copy. A line is known by a
 * running number, firstNumber() plus its index in lines_, so the top row, the selection and the
 * cached rows stay with their lines when older ones drop off the front. After lines are added,
 * refresh() adjusts the scroll bars, moves the top and asks for the new rows to be painted;
 * paintEvent() lays out the texts not yet cached. While following_ holds, the view keeps to the
 * newest line.
 */
#include "TrafficLinesView.h"

#include "TrafficTexts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room left of the text, as a text box leaves it.
constexpr int kMargin = 4;

}  // namespace

TrafficLinesView::TrafficLinesView(const TrafficLines& lines, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(lines) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    updateScrollBars();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(vertical->maximum());
    // drawnEnd_ is the number after the last row already asked to be painted. Equal to top_ it
    // means none, so the first refresh() asks for all rows in sight.
    top_ = drawnEnd_ = firstNumber() + std::uint64_t(vertical->value());
    // A range that grows leaves the value where it is, so a list at the bottom stays
    // following however many lines come while it is hidden or too small to show them.
    connect(vertical, &QScrollBar::valueChanged, this,
            [this, vertical](int value) { following_ = value >= vertical->maximum(); });
}

int TrafficLinesView::rowHeight() const {
    // At least 1, because heights are divided by it.
    return std::max(1, fontMetrics().lineSpacing());
}

// Counts whole rows only: 205 pixels at 20 a row give 10. Code that paints adds one for the row
// cut off at the bottom edge.
int TrafficLinesView::rowsInSight() const {
    return std::max(1, viewport()->height() / rowHeight());
}

void TrafficLinesView::updateScrollBars() {
    const int count = int(lines_.size());
    const int rows = rowsInSight();
    QScrollBar* vertical = verticalScrollBar();
    // The bar counts lines, and its value is the index of the top one: 500 lines with 20 in sight
    // scroll from 0 to 480.
    vertical->setRange(0, std::max(0, count - rows));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(fontMetrics().averageCharWidth() * 4);
}

void TrafficLinesView::refresh() {
    QScrollBar* vertical = verticalScrollBar();
    // Copied first, because a range that shrinks can move the bar's value, and the valueChanged
    // handler then overwrites following_.
    const bool following = following_;
    updateScrollBars();
    const std::uint64_t end = endNumber();
    const std::uint64_t rows = std::uint64_t(rowsInSight());
    // At the bottom the newest line shows in the last row; scrolled up, the rows in sight stay
    // the same lines while older ones drop off, down to the oldest kept.
    moveTop(following ? std::max(firstNumber(), end - std::min(end, rows))
                      : std::max(firstNumber(), top_));
    // top_ is already right, so scrollContentsBy() must not move it again. When ten old lines drop
    // off, the bar's value falls by ten although the same lines stay in sight.
    placing_ = true;
    vertical->setValue(int(top_ - firstNumber()));
    placing_ = false;
    // Set by hand, as setValue() emits nothing when the value stays the same.
    following_ = following || vertical->value() >= vertical->maximum();
    drawNewRows();
}

void TrafficLinesView::moveTop(std::uint64_t top) {
    if (top == top_) return;
    // Positive when the view moves down: by 3 at 20 pixels a row shifts the picture up 60 pixels.
    // A move of more than the rows in sight leaves nothing to keep and repaints everything.
    const std::int64_t by = std::int64_t(top) - std::int64_t(top_);
    const std::int64_t rows = rowsInSight() + 1;
    top_ = top;
    if (by > -rows && by < rows) {
        // The rows still in sight keep their picture; only those that come into sight are
        // drawn, so that a list following the newest draws a row a line.
        viewport()->scroll(0, int(-by) * rowHeight());
        // Rows above the new top no longer matter. Qt itself repaints the strip that scroll()
        // uncovers.
        drawnEnd_ = std::max(drawnEnd_, top_);
    } else {
        drawAll();
    }
}

void TrafficLinesView::drawNewRows() {
    const std::uint64_t end = std::min(endNumber(), top_ + std::uint64_t(rowsInSight()) + 1);
    if (drawnEnd_ >= end) return;
    const int height = rowHeight();
    const int from = int(std::max(drawnEnd_, top_) - top_);
    viewport()->update(
        QRect(0, from * height, viewport()->width(), int(end - top_) * height - from * height));
    drawnEnd_ = end;
}

void TrafficLinesView::drawAll() {
    drawnEnd_ = std::min(endNumber(), top_ + std::uint64_t(rowsInSight()) + 1);
    viewport()->update();
}

// Qt calls this when either bar's value changes. Sideways the pixels are shifted at once;
// downwards moveTop() works from the bar's new value, unless the bar was set to match a top_
// already chosen.
void TrafficLinesView::scrollContentsBy(int dx, int dy) {
    if (dx != 0) viewport()->scroll(dx, 0);
    if (dy != 0 && !placing_) moveTop(firstNumber() + std::uint64_t(verticalScrollBar()->value()));
}

// To be called once lines_ is empty, since the scroll range is taken from its size. The cache, the
// selection and the measured width belong to lines that are gone, and the view follows the newest
// line again.
void TrafficLinesView::linesCleared() {
    rows_.clear();
    anchor_ = current_ = 0;
    selecting_ = false;
    widest_ = 0;
    updateScrollBars();
    placing_ = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    placing_ = false;
    following_ = true;
    top_ = firstNumber();
    drawAll();
}

QString TrafficLinesView::toPlainText() const {
    QStringList texts;
    texts.reserve(qsizetype(lines_.size()));
    for (const TrafficLine& line : lines_)
        texts.append(TrafficLineText(line));
    return texts.join(QLatin1Char('\n'));
}

bool TrafficLinesView::hasSelection() const {
    // A selection ends by itself once both its ends have dropped off the front.
    return selecting_ && !lines_.empty() && std::max(anchor_, current_) >= firstNumber();
}

QString TrafficLinesView::selectedText() const {
    if (!hasSelection()) return {};
    // Clipped to the lines still kept: a selection of 95 to 105 gives 100 to 105 when 100 is the
    // oldest.
    const std::uint64_t first = std::max(std::min(anchor_, current_), firstNumber());
    const std::uint64_t last = std::min(std::max(anchor_, current_), endNumber() - 1);
    QStringList texts;
    for (std::uint64_t number = first; number <= last; ++number)
        texts.append(TrafficLineText(lines_[std::size_t(number - firstNumber())]));
    return texts.join(QLatin1Char('\n'));
}

std::size_t TrafficLinesView::firstVisibleLine() const {
    // Between the dropping of lines and the next refresh(), top_ can lie before the oldest line;
    // std::max() then gives index 0 instead of a wrapped difference.
    return std::size_t(std::max(top_, firstNumber()) - firstNumber());
}

void TrafficLinesView::selectAll() {
    if (lines_.empty()) return;
    // The ends are fixed numbers, so lines that come later are not part of the selection.
    anchor_ = firstNumber();
    current_ = endNumber() - 1;
    selecting_ = true;
    viewport()->update();
}

void TrafficLinesView::copy() const {
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

std::uint64_t TrafficLinesView::numberAt(const QPoint& point) const {
    const std::int64_t row =
        std::int64_t(firstVisibleLine()) + (point.y() < 0 ? -1 : point.y() / rowHeight());
    const std::int64_t last = std::int64_t(lines_.size()) - 1;
    return firstNumber() +
           std::uint64_t(std::clamp<std::int64_t>(row, 0, std::max<std::int64_t>(0, last)));
}

void TrafficLinesView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int height = rowHeight();
    const std::size_t first = firstVisibleLine();
    const std::size_t end = std::min(lines_.size(), first + std::size_t(rowsInSight()) + 1);
    // Only the rows in the region to draw: a line that comes at the bottom costs one row.
    const QRect region = event->rect();
    // For a region from y = 40 to 79 at 20 pixels a row, from is first + 2 and to is first + 4, so
    // the third and fourth rows are drawn.
    const std::size_t from = std::min(end, first + std::size_t(std::max(0, region.top()) / height));
    const std::size_t to =
        std::min(end, first + std::size_t(std::max(0, region.bottom()) / height) + 1);
    const int x = kMargin - horizontalScrollBar()->value();
    const bool chosen = hasSelection();
    const std::uint64_t low = std::min(anchor_, current_);
    const std::uint64_t high = std::max(anchor_, current_);
    // A line's text never changes while it is kept: the rows still in sight keep their laid
    // out text, and only the lines drawn for the first time are written out and shaped.
    std::vector<Row> rows;
    rows.reserve(end - first);
    auto cached = rows_.begin();
    // The cache and the lines both run in rising number, so one pass pairs them. A row neither
    // cached nor in the region is left out here and laid out when a later paint needs it.
    for (std::size_t i = first; i < end; ++i) {
        const std::uint64_t number = firstNumber() + i;
        while (cached != rows_.end() && cached->number < number)
            ++cached;
        if (cached != rows_.end() && cached->number == number) {
            rows.push_back(std::move(*cached));
        } else if (i >= from && i < to) {
            Row row{number, QStaticText(TrafficLineText(lines_[i])), 0};
            row.text.setTextFormat(Qt::PlainText);
            // Shaped with the view's font now, so the width measured next is the one drawn.
            row.text.prepare(QTransform(), font());
            row.width = int(std::ceil(row.text.size().width()));
            rows.push_back(std::move(row));
        }
    }
    // Lines out of sight fall out of the cache here, which keeps it to one screen of rows.
    rows_ = std::move(rows);
    int widest = widest_;
    const int top = (height - fontMetrics().height()) / 2;
    for (const Row& row : rows_) {
        const std::size_t i = std::size_t(row.number - firstNumber());
        if (i < from || i >= to) continue;
        const int y = int(i - first) * height;
        if (chosen && row.number >= low && row.number <= high) {
            painter.fillRect(QRect(0, y, viewport()->width(), height), palette().highlight());
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(palette().color(QPalette::Text));
        }
        painter.drawStaticText(x, y + top, row.text);
        widest = std::max(widest, row.width);
    }
    // Painting only ever widens the range; clearing the list or changing the font starts the
    // measure again.
    if (widest != widest_) {
        // Measured on the rows drawn: the longest line seen sets how far the list scrolls.
        widest_ = widest;
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
    }
}

void TrafficLinesView::resizeEvent(QResizeEvent* event) {
    // Kept for the same reason as in refresh(). A lower view raises the bar's maximum but not its
    // value, so a following list has to be sent to the new bottom.
    const bool following = following_;
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (following) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        following_ = true;
    }
    drawAll();
}

void TrafficLinesView::mousePressEvent(QMouseEvent* event) {
    if (lines_.empty()) return;
    if (event->button() != Qt::LeftButton && hasSelection()) return;  // a right click keeps it
    const std::uint64_t number = numberAt(event->position().toPoint());
    // Shift keeps the old anchor and so stretches the selection to the clicked line; a plain click
    // starts a new one.
    if (!(event->modifiers() & Qt::ShiftModifier) || !hasSelection()) anchor_ = number;
    current_ = number;
    selecting_ = true;
    viewport()->update();
}

void TrafficLinesView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !selecting_ || lines_.empty()) return;
    const QPoint at = event->position().toPoint();
    QScrollBar* vertical = verticalScrollBar();
    // Dragged past an edge, the list scrolls a row at a time.
    if (at.y() < 0)
        vertical->setValue(int(firstVisibleLine()) - 1);
    else if (at.y() >= viewport()->height())
        vertical->setValue(int(firstVisibleLine()) + 1);
    // Looked up after the scrolling, because numberAt() counts from the top row.
    current_ = numberAt(at);
    viewport()->update();
}

void TrafficLinesView::moveCurrent(std::int64_t by, bool extend) {
    if (lines_.empty()) return;
    const std::int64_t first = std::int64_t(firstNumber());
    const std::int64_t last = std::int64_t(endNumber()) - 1;
    // Without a selection the keys start from the first line in sight. A current line that has
    // dropped off counts as the oldest kept.
    const std::int64_t from = hasSelection() ? std::int64_t(std::max(current_, firstNumber()))
                                             : first + std::int64_t(firstVisibleLine());
    // The clamp lets callers overshoot: Home and End pass the full count of lines and land on the
    // first or last.
    current_ = std::uint64_t(std::clamp(from + by, first, last));
    // Without Shift the anchor comes along, which leaves a selection of one line.
    if (!extend || !hasSelection()) anchor_ = current_;
    selecting_ = true;
    // Keep the current row in sight.
    const int row = int(current_ - firstNumber());
    QScrollBar* vertical = verticalScrollBar();
    // Scrolls no further than needed: with 20 rows from index 100, index 125 sets the bar to 106
    // and becomes the last row in sight.
    const int shown = int(firstVisibleLine());
    if (row < shown)
        vertical->setValue(row);
    else if (row >= shown + rowsInSight())
        vertical->setValue(row - rowsInSight() + 1);
    viewport()->update();
}

void TrafficLinesView::keyPressEvent(QKeyEvent* event) {
    // Checked before the switch, as matches() follows the platform's own key bindings.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const std::int64_t page = rowsInSight();
    switch (event->key()) {
        case Qt::Key_Up:
            moveCurrent(-1, extend);
            return;
        case Qt::Key_Down:
            moveCurrent(1, extend);
            return;
        case Qt::Key_PageUp:
            moveCurrent(-page, extend);
            return;
        case Qt::Key_PageDown:
            moveCurrent(page, extend);
            return;
        case Qt::Key_Home:
            moveCurrent(-std::int64_t(lines_.size()), extend);
            return;
        case Qt::Key_End:
            moveCurrent(std::int64_t(lines_.size()), extend);
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

// The menu lives only while it is open; at other times keyPressEvent() handles the same shortcuts.
void TrafficLinesView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("复制"), this, &TrafficLinesView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction* all = menu.addAction(tr("全选"), this, &TrafficLinesView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!lines_.empty());
    menu.exec(event->globalPos());
}

void TrafficLinesView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The cached texts were shaped and measured in the old font, and a new row height changes
        // how many rows fit, so the cache, width, ranges and picture are all renewed.
        widest_ = 0;
        rows_.clear();
        updateScrollBars();
        drawAll();
    }
    QAbstractScrollArea::changeEvent(event);
}
