#pragma once

#include <QPushButton>

/// A push button as narrow as its caption allows (4 px beside the text), so that three groups
/// of 20 rows fit side by side. It sizes itself: a style sheet on each of the pages' hundred
/// buttons cost about 3 MB.
class NarrowButton : public QPushButton {
    Q_OBJECT
public:
    NarrowButton(const QString& caption, int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int height_;
};
