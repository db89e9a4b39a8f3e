#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The gap between the main window and a window beside it.
constexpr int kGap = 8;

const QScreen* ScreenOf(const QWidget* window) {
    if (window && window->screen()) return window->screen();
    return QGuiApplication::primaryScreen();
}

// The frame's margins around the client area: the window's own once it has been shown,
// else those of the main window, which the same window manager decorates.
QMargins FrameMargins(const QWidget& window, const QWidget* main) {
    const QWidget* framed = window.isVisible() || !main ? &window : main;
    const QRect frame = framed->frameGeometry();
    const QRect client = framed->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

QRect FrameBeside(QSize frame, const QRect& mainFrame, const QRect& room) {
    frame = frame.boundedTo(room.size());
    QPoint at(mainFrame.right() + 1 + kGap, mainFrame.top());
    if (at.x() + frame.width() > room.right() + 1) at.setX(room.right() + 1 - frame.width());
    at.setX(std::max(at.x(), room.left()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - frame.height()));
    return QRect(at, frame);
}

void ShowBeside(QWidget& window, const QWidget* main) {
    if (const QScreen* screen = ScreenOf(main)) {
        // The size the layout asks for, which may be more than the window was given.
        if (QLayout* layout = window.layout()) layout->activate();
        const QMargins margins = FrameMargins(window, main);
        const QSize client = window.size().expandedTo(window.minimumSizeHint());
        const QSize frame = client.grownBy(margins);
        const QRect mainFrame =
            main ? main->frameGeometry() : QRect(screen->availableGeometry().topLeft(), QSize());
        const QRect placed = FrameBeside(frame, mainFrame, screen->availableGeometry());
        window.resize(placed.size().shrunkBy(margins));
        window.move(placed.topLeft());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = ScreenOf(&window);
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
