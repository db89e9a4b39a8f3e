#pragma once

#include <QString>

#include <optional>

struct xcb_connection_t;

/// Watches the top-level windows that any client maps on the X display and presses keys in
/// them, so that another process's windows can be timed without a hook in that process.
class XWindowWatch {
public:
    XWindowWatch();
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    bool connected() const { return connection_ != nullptr; }

    struct Mapped {
        quint32 window = 0;
        QString title;
    };
    /// The next top-level window mapped (pop-ups that bypass the window manager are passed
    /// over), or nothing within timeoutMs.
    std::optional<Mapped> nextMapped(int timeoutMs);

    /// Sends Return, pressed and released, to the window.
    void pressReturn(quint32 window);

private:
    QString title(quint32 window);

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint32 netWmName_ = 0;
    quint32 utf8String_ = 0;
    quint8 returnKeycode_ = 0;
};
