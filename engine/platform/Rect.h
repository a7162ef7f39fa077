// An axis-aligned rectangle: top-left corner and size.
#pragma once

namespace E2 {

template <typename T>
struct Rect {
    T x{};
    T y{};
    T w{};
    T h{};

    Rect() = default;
    Rect(T x_, T y_, T w_, T h_) : x(x_), y(y_), w(w_), h(h_) {}

    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace E2
