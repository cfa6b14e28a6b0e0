// On the X server of DISPLAY, under its window manager: shows each dialog
// whose title is long for its width beside a wide one of its kind, and prints
// whether the window manager draws its title whole ("CLASS whole") or cut
// ("CLASS cut"): a cut title is drawn narrower than the same title in the
// wide window. QZ_TITLE_SHOT=prefix saves the screens it looked at as
// prefixCLASS.png.
#include "TReportPageDialogs.h"
#include "TSetAutoIDForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits for the window manager to run: it names its check window on the root.
bool managed()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool found = false;
    QElapsedTimer t;
    t.start();
    while (!found && t.elapsed() < 10000) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        found = reply && xcb_get_property_value_length(reply) == 4;
        std::free(reply);
        if (!found)
            settle(50);
    }
    std::free(atom);
    return found;
}

// A window's frame as the window manager made it: the root's child holding
// the window, and where the window itself begins in it (the title bar above).
struct Frame {
    QRect rect;
    int clientTop = 0;
};

std::optional<Frame> frameOf(QWidget& w)
{
    xcb_connection_t* c = connection();
    const xcb_window_t client = xcb_window_t(w.winId());
    xcb_window_t at = client;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, at), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t parent = tree->parent, root = tree->root;
        std::free(tree);
        if (parent == root)
            break;
        at = parent;
    }
    if (at == client)
        return std::nullopt; // not reparented yet
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, at), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root, 0, 0), nullptr);
    std::optional<Frame> f;
    if (g && t && t->dst_y > g->y + 4)
        f = Frame{QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width), t->dst_y};
    std::free(g);
    std::free(t);
    return f;
}

// Waits for the window manager's frame around a shown window.
std::optional<Frame> framed(QWidget& w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (const std::optional<Frame> f = frameOf(w))
            return f;
    }
    return std::nullopt;
}

// A window's title bar: for each column, how many of its pixels differ from
// the bar's plain background (the bar's gradient runs down it, never across).
std::vector<int> inkProfile(const QImage& shot, const Frame& f)
{
    const QRect frame = f.rect;
    const int top = frame.top() + 3, bottom = f.clientTop - 3;
    std::vector<int> plain; // the lightness most of each row has
    for (int y = top; y <= bottom; ++y) {
        std::vector<int> row;
        for (int x = frame.left() + 2; x < frame.right() - 1; ++x)
            row.push_back(shot.pixelColor(x, y).lightness());
        std::nth_element(row.begin(), row.begin() + long(row.size() / 2), row.end());
        plain.push_back(row[row.size() / 2]);
    }
    std::vector<int> profile;
    for (int x = frame.left() + 2; x < frame.right() - 1; ++x) {
        int inked = 0;
        for (int y = top; y <= bottom; ++y)
            inked += std::abs(shot.pixelColor(x, y).lightness() - plain[size_t(y - top)]) > 40;
        profile.push_back(inked);
    }
    return profile;
}

struct Stretch {
    int from, to; // inked columns from..to - 1
};

std::vector<Stretch> stretches(const std::vector<int>& profile)
{
    std::vector<Stretch> out;
    for (int x = 0; x < int(profile.size()); ++x) {
        if (!profile[size_t(x)])
            continue;
        if (!out.empty() && out.back().to == x)
            ++out.back().to;
        else
            out.push_back({x, x + 1});
    }
    return out;
}

// The title's columns: after the icon (the first inked stretch) and before
// the buttons, which begin `buttons` columns before the bar's end.
std::vector<int> titleColumns(const std::vector<int>& profile, int buttons)
{
    const std::vector<Stretch> s = stretches(profile);
    const int end = int(profile.size()) - buttons;
    int from = -1, to = -1;
    for (size_t i = 1; i < s.size() && s[i].to <= end; ++i) {
        if (from < 0)
            from = s[i].from;
        to = s[i].to;
    }
    if (from < 0)
        return {};
    return {profile.begin() + from, profile.begin() + to};
}

// Where a wide bar's buttons begin, counted from its end: after the widest
// stretch of plain background that follows the title.
int buttonsOf(const std::vector<int>& profile)
{
    const std::vector<Stretch> s = stretches(profile);
    int widest = 0, buttonsFrom = int(profile.size());
    for (size_t i = 2; i < s.size(); ++i)
        if (const int gap = s[i].from - s[i - 1].to; gap > widest) {
            widest = gap;
            buttonsFrom = s[i].from;
        }
    return int(profile.size()) - buttonsFrom;
}

// How far two titles' ink differs, as a share of the whole title's ink, at
// the best of a few columns' shift.
double difference(const std::vector<int>& mine, const std::vector<int>& whole)
{
    int total = 0;
    for (int v : whole)
        total += v;
    double best = 1e9;
    for (int shift = -3; shift <= 3; ++shift) {
        int diff = 0;
        for (int x = -3; x < int(std::max(mine.size(), whole.size())) + 3; ++x) {
            const int a = x >= 0 && x < int(mine.size()) ? mine[size_t(x)] : 0;
            const int b = x + shift >= 0 && x + shift < int(whole.size()) ? whole[size_t(x + shift)] : 0;
            diff += std::abs(a - b);
        }
        best = std::min(best, double(diff));
    }
    return total ? best / total : 1;
}

template <class W> void probe(const char* name)
{
    // Both drawn alike, as windows that never take the focus.
    W own;
    own.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    own.move(10, 10);
    own.show();
    W wide;
    wide.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    wide.setFixedWidth(700);
    wide.move(10, 420);
    wide.show();
    std::optional<Frame> ownFrame = framed(own), wideFrame = framed(wide);
    if (ownFrame && wideFrame) {
        settle(500); // placed and drawn
        ownFrame = frameOf(own);
        wideFrame = frameOf(wide);
    }
    if (!ownFrame || !wideFrame) {
        std::printf("%s unframed\n", name);
        std::fflush(stdout);
        return;
    }
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (const QByteArray file = qgetenv("QZ_TITLE_SHOT"); !file.isEmpty())
        shot.save(QString::fromLocal8Bit(file) + QLatin1String(name) + QStringLiteral(".png"));
    const std::vector<int> wideProfile = inkProfile(shot, *wideFrame);
    const int buttons = buttonsOf(wideProfile);
    const std::vector<int> whole = titleColumns(wideProfile, buttons);
    const std::vector<int> mine = titleColumns(inkProfile(shot, *ownFrame), buttons);
    // Drawn whole, the same title inks the same columns; cut, it is narrower
    // and its middle another.
    const double off = difference(mine, whole);
    if (whole.empty())
        std::printf("%s unread\n", name);
    else
        std::printf("%s %s %.2f\n", name, off < 0.2 ? "whole" : "cut", off);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!managed()) {
        std::printf("no window manager\n");
        return 2;
    }
    probe<TSetAutoIDForm>("TSetAutoIDForm");
    probe<TSetPrintPaperForm>("TSetPrintPaperForm");
    return 0;
}
