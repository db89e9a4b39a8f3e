#include "NarrowButton.h"

namespace {

// 4 px between caption and border, and the border's own pixel on either side.
constexpr int kPadding = 4;
constexpr int kBorder = 1;

}  // namespace

NarrowButton::NarrowButton(const QString& caption, int height, QWidget* parent)
    : QPushButton(caption, parent), height_(height) {
    setFixedHeight(height);
}

QSize NarrowButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * (kPadding + kBorder), height_};
}

QSize NarrowButton::minimumSizeHint() const {
    return sizeHint();
}
