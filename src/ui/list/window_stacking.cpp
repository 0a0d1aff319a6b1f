/*
 * Finds out whether another top-level window overlaps a given one. coveredInStack is the plain
 * test on rectangles; with XCB, isWindowCovered prepares its input by climbing from the window to
 * its frame and listing the root's children. If the frame or that list cannot be had, the answer
 * is false.
 */
#include "ui/list/window_stacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

#ifdef WAYLOOM_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace wl::ui {

// Touching any part is enough: a shown 100 x 100 window at (50, 50) covers one of that size at (0,
// 0) below it. An index of -1, meaning the frame was not found, gives false.
bool coveredInStack(const QList<StackedWindow>& bottomToTop, int index) {
    if (index < 0 || index >= bottomToTop.size() || !bottomToTop[index].shown)
        return false;
    const QRect& target = bottomToTop[index].rect;
    for (int above = index + 1; above < bottomToTop.size(); ++above) {
        if (bottomToTop[above].shown && bottomToTop[above].rect.intersects(target))
            return true;
    }
    return false;
}

#ifdef WAYLOOM_HAVE_XCB
namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB replies are allocated with malloc and belong to the caller, so free is the deleter. A failed
// request gives a null reply, which callers must test.
template <typename T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The frame the window manager put around the window: its ancestor that is a child of the root.
xcb_window_t topLevelFrame(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root) {
    // Climbs one level a round. With root, frame and client nested, the first round moves from
    // client to frame and the second returns the frame; a window directly under the root is
    // returned at once.
    for (;;) {
        auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        *root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

} // namespace

bool isWindowCovered(const QWidget* window) {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !window ||
        !window->isVisible() || !window->windowHandle())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    xcb_window_t root = XCB_WINDOW_NONE;
    const xcb_window_t frame = topLevelFrame(connection, xcb_window_t(window->winId()), &root);
    if (frame == XCB_WINDOW_NONE)
        return false;
    auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return false;
    // X lists children bottom to top, the order coveredInStack needs. The array lies inside the
    // reply, so tree must stay alive through the loop.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    QList<StackedWindow> stack;
    int index = -1;
    for (int i = 0; i < count; ++i) {
        auto attributes = own(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        auto geometry =
            own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr));
        // A window may vanish between the listing and these queries. Skipped ones make the stack
        // shorter than the child list, which is why index comes from the stack's size and not from
        // i.
        if (!attributes || !geometry)
            continue;
        if (children[i] == frame)
            index = int(stack.size());
        // Menus and tooltips (override-redirect) come and go; they do not hide a window.
        const bool shown = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
        // X reports the size without the border: 200 wide with a border of 1 covers 202 pixels.
        const int border = geometry->border_width;
        stack.append(
            {QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border),
             shown || children[i] == frame});
    }
    return coveredInStack(stack, index);
}
#else
bool isWindowCovered(const QWidget*) {
    return false;
}
#endif

} // namespace wl::ui
