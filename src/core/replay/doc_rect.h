#pragma once
// Rectangles of the replay area as left, top, right, bottom with the right and bottom edges
// excluded, in zoomed document pixels. A rectangle whose right <= left or bottom <= top is empty;
// the union ignores empty rectangles.
#include <QRect>
#include <algorithm>

namespace wl {

struct DocRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    DocRect united(const DocRect& other) const {
        if (other.isEmpty())
            return *this;
        if (isEmpty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    DocRect widened(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    DocRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Qt's inclusive form; an empty rectangle gives a null QRect.
    QRect toQRect() const { return isEmpty() ? QRect() : QRect(left, top, right - left, bottom - top); }
    static DocRect fromQRect(const QRect& r) {
        return r.isEmpty() ? DocRect{}
                           : DocRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    bool operator==(const DocRect&) const = default;
};

} // namespace wl
