#pragma once

#include <QListWidget>

#include <functional>
#include <vector>

class QColor;
class QGridLayout;

/// The list "1#" … "N#" of a chart's measuring points, one tick box each in the point's
/// colour, with the button "全部测点" below it that ticks them all again.
class PointChecklist : public QListWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(int point)>;

    /// Every point starts ticked.
    PointChecklist(int points, const Color& color, QWidget* parent = nullptr);

    /// Puts the list at row, column of the grid and its button in the row below.
    void placeIn(QGridLayout& grid, int row, int column);

    /// The points 0..N-1 ticked, in order.
    std::vector<int> points() const;
    /// Ticks exactly the points given; says nothing, the caller redraws.
    void setPoints(const std::vector<int>& points);

signals:
    /// The user ticked or unticked one box.
    void toggled();
    /// The user pressed "全部测点": every box is ticked now.
    void allShown();
};
