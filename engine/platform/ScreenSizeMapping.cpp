/*
 * Keeps two screen sizes as file-wide state and converts points and rectangles between them with
 * one ratio per axis. Each setter stores its size and refreshes the equality flag, which the
 * scaling helpers test before using a ratio. Ratios are computed afresh for each mapping, so a new
 * size takes effect at the next call.
 */
#include "engine/platform/ScreenSizeMapping.h"

#include <cmath>

#include "engine/core/EventPredicates.h"

namespace {

E2::Vec2<int> size_a(1024, 768);
E2::Vec2<int> size_b(1024, 768);
int sizes_equal = 1;

void update_equal() { sizes_equal = size_a == size_b ? 1 : 0; }

float ratio(int to, int from) {
    return from == 0 ? 0.0f : static_cast<float>(to) / static_cast<float>(from);
}

// Rounds to nearest with halves away from zero, so motion scales alike both ways: at 0.5, 3 gives
// 2 and -3 gives -2.
int scaled(int v, float r) { return static_cast<int>(std::roundf(static_cast<float>(v) * r)); }

E2::Vec2<int> scale_point(const E2::Vec2<int>& p, const E2::Vec2<float>& r) {
    if (sizes_equal) return p;
    return E2::Vec2<int>(scaled(p.x, r.x), scaled(p.y, r.y));
}

E2::Rect<int> scale_rect(const E2::Rect<int>& q, const E2::Vec2<float>& r) {
    if (sizes_equal) return q;
    // Position and extent are rounded separately: at 0.5, x = 1 and w = 1 give 1 and 1, an edge at
    // 2, though 2 itself scales to 1.
    return E2::Rect<int>(scaled(q.x, r.x), scaled(q.y, r.y), scaled(q.w, r.x), scaled(q.h, r.y));
}

}  // namespace

bool screen_sizes_equal() { return sizes_equal != 0; }

void set_size_a(const E2::Vec2<int>& size) {
    size_a = size;
    update_equal();
}

void set_size_b(const E2::Vec2<int>& size) {
    size_b = size;
    update_equal();
}

E2::Vec2<float> get_ratio_a_to_b() {
    return E2::Vec2<float>(ratio(size_b.x, size_a.x), ratio(size_b.y, size_a.y));
}

E2::Vec2<float> get_ratio_b_to_a() {
    return E2::Vec2<float>(ratio(size_a.x, size_b.x), ratio(size_a.y, size_b.y));
}

E2::Vec2<int> scale_point_a_to_b(const E2::Vec2<int>& p) {
    return scale_point(p, get_ratio_a_to_b());
}

E2::Vec2<int> scale_point_b_to_a(const E2::Vec2<int>& p) {
    return scale_point(p, get_ratio_b_to_a());
}

E2::Rect<int> scale_rect_a_to_b(const E2::Rect<int>& r) {
    return scale_rect(r, get_ratio_a_to_b());
}

E2::Rect<int> scale_rect_b_to_a(const E2::Rect<int>& r) {
    return scale_rect(r, get_ratio_b_to_a());
}

E2::Vec2<int> scale_mouse_position(const SDL_Event* e) {
    if (is_mouse_motion(e)) return scale_point_a_to_b(E2::Vec2<int>(e->motion.x, e->motion.y));
    if (is_mouse_button(e)) return scale_point_a_to_b(E2::Vec2<int>(e->button.x, e->button.y));
    return E2::Vec2<int>(0, 0);
}

E2::Vec2<int> scale_mouse_motion(const SDL_Event* e) {
    if (!is_mouse_motion(e)) return E2::Vec2<int>(0, 0);
    return scale_point_a_to_b(E2::Vec2<int>(e->motion.xrel, e->motion.yrel));
}
