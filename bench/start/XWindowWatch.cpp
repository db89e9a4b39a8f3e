/*
 * Talks to the X server over its own xcb connection, apart from any toolkit. The constructor
 * subscribes to events on the root window, then looks up the atoms and the keycode that the other
 * methods use. nextMapped drains queued events and sleeps on the socket in between, reading the
 * title of the window it returns. That window id is what pressReturn takes to send its key events.
 * Both need a connection, so connected() comes first.
 */
#include "XWindowWatch.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr quint32 kReturnKeysym = 0xff0d;

// Waits for the server's answer, and creates the atom if it does not exist yet. A failed request
// gives 0.
quint32 Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}  // namespace

XWindowWatch::XWindowWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, and that object must still be released; the
    // null pointer then makes connected() false.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // A display named :0.1 gives screenNumber 1, so one step reaches its screen.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    netWmName_ = Atom(connection_, "_NET_WM_NAME");
    utf8String_ = Atom(connection_, "UTF8_STRING");

    // The keycode that carries Return in the display's keyboard map.
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr);
    if (map) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int k = 0; k < count && !returnKeycode_; ++k) {
            for (int s = 0; s < map->keysyms_per_keycode; ++s) {
                // The map is one flat table with a row per keycode. With min_keycode 8 and 7
                // keysyms per row, a match in row 28 starts at index 196 and gives keycode 36.
                if (syms[k * map->keysyms_per_keycode + s] == kReturnKeysym) {
                    returnKeycode_ = static_cast<quint8>(setup->min_keycode + k);
                    break;
                }
            }
        }
        std::free(map);
    }
    xcb_flush(connection_);
}

XWindowWatch::~XWindowWatch() {
    if (connection_) xcb_disconnect(connection_);
}

QString XWindowWatch::title(quint32 window) {
    // The length counts 4-byte units, so at most 1024 bytes of title are read.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, netWmName_, utf8String_, 0, 256),
        nullptr);
    QString text;
    if (reply) {
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return text;
}

std::optional<XWindowWatch::Mapped> XWindowWatch::nextMapped(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Drained before sleeping: xcb may already have taken events off the socket while waiting
        // for a title, and poll would not report those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The top bit marks events sent by another client and is masked off.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const bool topLevel = mapped && !map->override_redirect;
            const quint32 window = mapped ? map->window : 0;
            std::free(event);
            if (topLevel) return Mapped{window, title(window)};
        }
        if (xcb_connection_has_error(connection_) || deadline.hasExpired()) return std::nullopt;
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void XWindowWatch::pressReturn(quint32 window) {
    for (const quint8 type : {quint8(XCB_KEY_PRESS), quint8(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = returnKeycode_;
        key.time = XCB_CURRENT_TIME;
        key.root = root_;
        key.event = window;
        key.child = XCB_NONE;
        key.same_screen = 1;
        char bytes[32] = {};
        std::memcpy(bytes, &key, sizeof key);
        // xcb_send_event reads a full 32-byte event from the buffer.
        xcb_send_event(
            connection_, 0, window,
            type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE, bytes);
    }
    xcb_flush(connection_);
}
