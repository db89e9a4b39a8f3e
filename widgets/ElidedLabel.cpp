/*
 * Holds the whole text and shows a shortened copy, which is cut afresh whenever the text, the note
 * or the width changes.
 */
#include "ElidedLabel.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    // Ignored lets the layout give the label any width, whatever its hint says; the height stays
    // fixed at one line.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    elide();
}

void ElidedLabel::setNote(const QString& note) {
    note_ = note;
    elide();
}

QSize ElidedLabel::sizeHint() const {
    // Measured on the whole text, so a cut label does not shrink its own hint.
    return {fontMetrics().horizontalAdvance(fullText_) + 2 * margin() + 2,
            fontMetrics().height() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("COM…")),
            fontMetrics().height() + 2 * margin()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide() {
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(fullText_, mode_, room) : fullText_);
    QString tip = fullText_;
    if (!note_.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + note_;
    setToolTip(tip);
}
