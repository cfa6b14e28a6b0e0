#pragma once
// What a helper program on an X desktop (XDesktop.h) reads back from the
// window system and asks of it, through the program's own X connection: a
// window's state and real frame, the stacking order, the input focus, a key
// typed into the focused window and a request to the window manager.
#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace qz::test::x {

inline xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

inline xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit values of a window's property.
inline std::vector<uint32_t> property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(connection(), xcb_get_property(connection(), 0, w, name, type, 0, 1024), nullptr);
    std::vector<uint32_t> values;
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

inline xcb_window_t id(const QWidget& w) { return xcb_window_t(w.winId()); }

// Lets the program and the window manager answer, up to `ms`, until `done`.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    xcb_flush(connection());
    return QTest::qWaitFor(done, ms);
}
// Lets everything pending happen.
inline void settle(int ms = 300)
{
    xcb_flush(connection());
    QTest::qWait(ms);
}

inline bool windowManagerRuns() { return !property(root(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty(); }

// ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn (or not managed).
enum State : uint32_t { Withdrawn = 0, Normal = 1, Iconic = 3 };
inline uint32_t state(const QWidget& w)
{
    const xcb_atom_t a = atom("WM_STATE");
    const std::vector<uint32_t> v = property(id(w), a, a);
    return v.empty() ? Withdrawn : v.front();
}

// A request to the window manager about a window, as a pager or the window's
// own title bar sends it.
inline void ask(const QWidget& w, const char* message, std::array<uint32_t, 5> data)
{
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id(w);
    e.type = atom(message);
    std::memcpy(e.data.data32, data.data(), sizeof e.data.data32);
    xcb_send_event(connection(), 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(connection());
}
// What the title bar's "_" does.
inline void minimise(const QWidget& w) { ask(w, "WM_CHANGE_STATE", {Iconic, 0, 0, 0, 0}); }
// What a click on the window's task-bar entry does (source 2: a pager).
inline void activate(const QWidget& w) { ask(w, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0, 0, 0}); }

// The window's client area on the screen, as the X server has it.
inline QRect clientOnScreen(const QWidget& w)
{
    xcb_connection_t* c = connection();
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id(w)), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id(w), root(), 0, 0), nullptr);
    const QRect r = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(g);
    std::free(t);
    return r;
}
// A part of a window on the screen.
inline QRect onScreen(const QWidget& part)
{
    const QRect window = clientOnScreen(*part.window());
    return {window.topLeft() + part.mapTo(part.window(), QPoint(0, 0)), part.size()};
}
// The whole frame, title bar included: the client area grown by the
// window manager's _NET_FRAME_EXTENTS (left, right, top, bottom).
inline QRect frameOnScreen(const QWidget& w)
{
    const std::vector<uint32_t> e = property(id(w), atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    const QRect client = clientOnScreen(w);
    if (e.size() != 4)
        return client;
    return client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}
inline bool framed(const QWidget& w) { return property(id(w), atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL).size() == 4; }

// The managed windows from the bottom up.
inline std::vector<xcb_window_t> stacking() { return property(root(), atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW); }
inline bool stackedAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<xcb_window_t> s = stacking();
    const auto u = std::find(s.begin(), s.end(), id(upper)), l = std::find(s.begin(), s.end(), id(lower));
    return u != s.end() && l != s.end() && u > l;
}

// The window the keyboard types into.
inline xcb_window_t inputFocus()
{
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr);
    const xcb_window_t w = r ? r->focus : XCB_NONE;
    std::free(r);
    return w;
}
inline bool typesInto(const QWidget& w) { return inputFocus() == id(w); }

// A key typed on the keyboard: pressed and released in the window that has
// the input focus, whatever the program thinks is active.
inline void typeKey(uint32_t keysym)
{
    xcb_connection_t* c = connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t code = 0;
    if (map) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int i = 0; i < count * map->keysyms_per_keycode && !code; ++i)
            if (syms[i] == keysym)
                code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    }
    std::free(map);
    const xcb_window_t target = inputFocus();
    for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t e{};
        e.response_type = type;
        e.detail = code;
        e.time = XCB_CURRENT_TIME;
        e.root = root();
        e.event = target;
        e.same_screen = 1;
        xcb_send_event(c, 1, target, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
}
constexpr uint32_t kF1 = 0xffbe, kF12 = 0xffc9, kEscape = 0xff1b;

} // namespace qz::test::x
