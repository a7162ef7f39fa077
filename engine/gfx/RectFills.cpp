/*
 * Blends a colour into a rectangle channel by channel, or draws a line across it. The three fills
 * hand their arithmetic to one shared template, which clips, locks, then reads, blends and writes
 * each pixel, passing its alpha on as read. The line maps its colour once and stores that raw
 * value at each step.
 */
#include "engine/gfx/RectFills.h"

#include <algorithm>
#include <cstring>

#include "engine/gfx/BlendPixel.h"
#include "engine/gfx/PixelAccess.h"

namespace E2 {

namespace {

struct Area {
    int x, y, w, h;
};

// The rectangle within the surface's bounds (its size read as 16 bits).
Area clip_to_surface(const SDL_Surface* dst, const SDL_Rect* rect) {
    const int sw = dst->w & 0xFFFF, sh = dst->h & 0xFFFF;
    if (!rect) return {0, 0, sw, sh};
    // A rectangle at x = -5 with width 20 gives left 0 and right 15, so 15 columns remain. One
    // wholly outside gives a negative difference, which becomes 0 below.
    const int left = std::max<int>(rect->x, 0), right = std::min(sw, rect->x + rect->w);
    const int top = std::max<int>(rect->y, 0), bottom = std::min(sh, rect->y + rect->h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Holds the lock for a scope, so early returns release it too. It unlocks only what it locked
// itself.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* s) : s_(s) {
        locked_ = SDL_MUSTLOCK(s_);
        ok_ = !locked_ || SDL_LockSurface(s_) == 0;
    }
    ~SurfaceLock() {
        if (ok_ && locked_) SDL_UnlockSurface(s_);
    }
    bool ok() const { return ok_; }

private:
    SDL_Surface* s_;
    bool locked_ = false;
    bool ok_ = false;
};

template <typename F>
int fill(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour, bool no_op_colour, F f) {
    if (!dst) return -1;
    const Area a = clip_to_surface(dst, rect);
    // Empty areas and colours without effect succeed before the lock is tried, so they return 0
    // even if locking would fail.
    if (a.w == 0 || a.h == 0) return 0;
    if (colour.a() == 0 || no_op_colour) return 0;
    const SurfaceLock lock(dst);
    if (!lock.ok()) return -1;
    const unsigned c[3] = {colour.r(), colour.g(), colour.b()};
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x) {
            Px d;
            get_pixel_rgba(dst, Uint16(x), Uint16(y), d.r, d.g, d.b, d.a);
            d.r = Uint8(f(d.r, c[0]));
            d.g = Uint8(f(d.g, c[1]));
            d.b = Uint8(f(d.b, c[2]));
            put_pixel_rgba(dst, Uint16(x), Uint16(y), d.r, d.g, d.b, d.a);
        }
    return 0;
}

// Takes a value already mapped to the surface's format, unlike put_pixel_rgba, which maps at each
// call.
void store_pixel(SDL_Surface* s, int x, int y, Uint32 v) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 2: {
            const Uint16 w = Uint16(v);
            std::memcpy(p, &w, 2);
            return;
        }
        case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
            p[0] = Uint8(v >> 16), p[1] = Uint8(v >> 8), p[2] = Uint8(v);
#else
            p[2] = Uint8(v >> 16), p[1] = Uint8(v >> 8), p[0] = Uint8(v);
#endif
            return;
        case 4:
            std::memcpy(p, &v, 4);
            return;
        default:
            return;
    }
}

}  // namespace

int fill_rect_additive(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour) {
    const bool black = colour.r() == 0 && colour.g() == 0 && colour.b() == 0;
    return fill(dst, rect, colour, black,
                [](unsigned d, unsigned c) { return std::min(255u, d + c); });
}

int fill_rect_multiply(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour) {
    // White needs the early exit: the shift divides by 256, so 255 * 255 would give 254 and darken
    // the picture.
    const bool white = colour.r() == 255 && colour.g() == 255 && colour.b() == 255;
    return fill(dst, rect, colour, white, [](unsigned d, unsigned c) { return (c * d) >> 8; });
}

int fill_rect_dodge(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour) {
    return fill(dst, rect, colour, false,
                [](unsigned d, unsigned c) { return dodge_channel(d, c, c); });
}

void draw_rect_line(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour) {
    if (!dst) return;
    // The line joins the corners of the clipped area, so clipping can change its slope.
    const Area a = clip_to_surface(dst, rect);
    if (a.w == 0 || a.h == 0) return;
    const Uint32 value =
        map_pixel_rgba(dst->format, colour.r(), colour.g(), colour.b(), colour.a());
    const SurfaceLock lock(dst);
    if (!lock.ok()) return;
    const bool y_major = a.h > a.w;
    const int major = y_major ? a.h - 1 : a.w - 1;
    const int minor = y_major ? a.w - 1 : a.h - 1;
    int x = a.x, y = a.y, e = 0;
    store_pixel(dst, x, y, value);
    for (int i = 0; i < major; ++i) {
        e += minor;
        (y_major ? y : x) += 1;
        // Steps sideways once the error passes half the major length. For 5 x 3 pixels, major is 4
        // and minor 2: e reaches 4 at the second and fourth steps, so the line ends at (4, 2), the
        // last pixel.
        if (2 * e > major) {
            (y_major ? x : y) += 1;
            e -= major;
        }
        store_pixel(dst, x, y, value);
    }
}

}  // namespace E2
