#pragma once

#include "TrafficLines.h"

#include <QAbstractScrollArea>
#include <QStaticText>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

/// The traffic log's lines as a list that draws only the rows in sight, straight from the log's
/// ring: a day of polling costs the window no copy of 5000 lines and no text layout per frame.
/// Rows are chosen with the mouse (a drag or shift-click for several) or the keyboard, and copied
/// with Ctrl+C or the context menu; at the bottom the list follows the newest line, scrolled up
/// it stays where it is.
class TrafficLinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TrafficLinesView(const TrafficLines& lines, QWidget* parent = nullptr);

    /// Brings the scroll bars and the rows in sight up to the lines in the log; lines added
    /// meanwhile are not drawn until then. The rows chosen stay with their lines.
    void refresh();
    /// The log was emptied.
    void linesCleared();

    std::size_t lineCount() const { return lines_.size(); }
    /// Every line, one per row, as they are listed.
    QString toPlainText() const;
    /// The chosen rows' text, oldest first; empty when none is chosen.
    QString selectedText() const;
    /// The first row in sight.
    std::size_t firstVisibleLine() const;
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int rowHeight() const;
    int rowsInSight() const;
    void updateScrollBars();
    /// The number (since the log began) of the line drawn at a point, clamped to the lines kept.
    std::uint64_t numberAt(const QPoint& point) const;
    /// The number of the oldest line kept; a line's number stays with it as older ones drop.
    std::uint64_t firstNumber() const { return lines_.pushed() - lines_.size(); }
    /// The number after the newest line.
    std::uint64_t endNumber() const { return lines_.pushed(); }
    bool hasSelection() const;
    void moveCurrent(std::int64_t by, bool extend);
    /// Puts the line of that number in the first row: what is drawn already moves with it.
    void moveTop(std::uint64_t top);
    /// The lines from drawnEnd_ to the last row in sight are drawn at the next paint.
    void drawNewRows();
    /// Everything is drawn again at the next paint.
    void drawAll();

    const TrafficLines& lines_;
    // The number of the line in the first row: a list scrolled up holds still by it while
    // older lines drop off, and what is drawn stays right when lines come before a paint.
    std::uint64_t top_ = 0;
    // The rows in sight hold the lines from top_ up to this one, drawn or due to be drawn: a
    // refresh() draws the rows below, and the rest moves with the scroll.
    std::uint64_t drawnEnd_ = 0;
    // Set while the list moves the scroll bar itself, which then moves nothing more.
    bool placing_ = false;
    // The chosen rows run from anchor_ to current_ (either way), by line number.
    std::uint64_t anchor_ = 0;
    std::uint64_t current_ = 0;
    bool selecting_ = false;
    // At the bottom the list follows the newest line; it starts there, and only the user's
    // scrolling (or a range that shrinks under it) changes that.
    bool following_ = true;
    int widest_ = 0;
    // The rows last drawn, by line number, with their text laid out once.
    struct Row {
        std::uint64_t number;
        QStaticText text;
        int width;
    };
    std::vector<Row> rows_;
};
