/*
 * A list whose row index is the point number, so ticks translate to and from a vector of indexes
 * without a lookup. A tick by the user comes out as toggled(); ticks set by code stay silent, and
 * the button reports through allShown() instead.
 */
#include "PointChecklist.h"

#include "WidgetNames.h"

#include <QColor>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

PointChecklist::PointChecklist(int points, const Color& color, QWidget* parent)
    : QListWidget(parent) {
    setObjectName(QStringLiteral("lstPoints"));
    for (int point = 0; point < points; ++point) {
        auto* item = new QListWidgetItem(QStringLiteral("%1#").arg(point + 1), this);
        // Without ItemIsSelectable a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setForeground(color(point));
    }
    setMaximumWidth(90);
    // Connected after the filling, so the first ticks set above do not emit toggled().
    connect(this, &QListWidget::itemChanged, this, &PointChecklist::toggled);
}

void PointChecklist::placeIn(QGridLayout& grid, int row, int column) {
    auto* all = Named(new QPushButton(tr("全部测点")), QStringLiteral("cmdAllPoints"));
    grid.addWidget(this, row, column);
    grid.addWidget(all, row + 1, column);
    connect(all, &QPushButton::clicked, this, [this] {
        std::vector<int> every;
        for (int point = 0; point < count(); ++point)
            every.push_back(point);
        setPoints(every);
        emit allShown();
    });
}

std::vector<int> PointChecklist::points() const {
    std::vector<int> ticked;
    for (int point = 0; point < count(); ++point)
        if (item(point)->checkState() == Qt::Checked) ticked.push_back(point);
    return ticked;
}

void PointChecklist::setPoints(const std::vector<int>& points) {
    // Without the blocker toggled() would be emitted for each box that changes. Numbers that match
    // no row are ignored.
    const QSignalBlocker blocker(this);
    for (int point = 0; point < count(); ++point) {
        const bool shown = std::find(points.begin(), points.end(), point) != points.end();
        item(point)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
}
