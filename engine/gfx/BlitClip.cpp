/*
 * Cuts blit rectangles down to the source surface and the destination's clip rectangle, treating x
 * and y as separate axes. Each public function loads positions and lengths into integers wider
 * than the 16-bit rectangle fields, runs an axis helper twice, and reports whether anything is
 * left. The helpers let lengths fall to zero or below, so the caller's final test is what rejects
 * an empty result. Unscaled cuts move both sides by equal amounts; scaled cuts convert between
 * them with a float ratio.
 */
#include "engine/gfx/BlitClip.h"

#include <algorithm>
#include <cstdlib>

namespace E2 {

namespace {

// One axis of the unscaled clip: source edge first, then the clip edge.
void clip_axis_unscaled(int& s, int& d, int& len, int src_size, int clip_pos, int clip_len) {
    // A source start of -3 with position 10 and length 20 becomes start 0, position 13, length 17,
    // so the pixels that remain keep their place.
    if (s < 0) {
        d -= s;
        len += s;
        s = 0;
    }
    // May turn negative when the start lies beyond the source; the later steps only shorten it
    // further.
    len = std::min(len, src_size - s);
    if (d < clip_pos) {
        s += clip_pos - d;
        len -= clip_pos - d;
        d = clip_pos;
    }
    const int over = d + len - clip_pos - clip_len;
    if (over > 0) len -= over;
}

// Wide enough for every step of the clip: a 16-bit length divided by the
// smallest ratio (1 / 65535) needs 32 bits and more.
using Wide = long long;

// Source start and length, then destination start and length, along one axis.
struct ScaledAxis {
    Wide s, slen, d, dlen;
};

// Truncation toward zero of a product or quotient of 16-bit values, which
// stays far inside the range of Wide.
Wide trunc_wide(float v) { return static_cast<Wide>(v); }

// One axis of the scaled clip. Float ratios truncated toward zero, as the
// source and clip edges shift the rectangles by whole pixels.
void clip_axis_scaled(ScaledAxis& a, bool src_given, int src_size, float ratio, int clip_pos,
                      int clip_len) {
    // Without a given rectangle the source is the whole surface and cannot reach past it.
    if (src_given) {
        if (a.s < 0) {
            // The start is negative, so t is zero or negative: start -4 at ratio 0.5 gives -2,
            // which moves the destination right by 2 and shortens it by 2. At ratio 0.2 the
            // product truncates to 0 and the destination stays.
            const Wide t = trunc_wide(ratio * static_cast<float>(a.s));
            a.d -= t;
            a.dlen += t;
            a.slen += a.s;
            a.s = 0;
        }
        if (a.slen > src_size - a.s) {
            a.slen = src_size - a.s;
            // Computed afresh from the remaining source length, replacing the value adjusted
            // above: 10 source pixels at ratio 0.5 give 5.
            a.dlen = trunc_wide(ratio * static_cast<float>(a.slen));
        }
    }
    if (a.d < clip_pos) {
        const Wide n = clip_pos - a.d;
        a.dlen -= n;
        a.d = clip_pos;
        // The ratio is destination over source, so going back divides: 3 pixels cut at ratio 0.5
        // skip 6 source pixels, while at ratio 4 they skip none.
        const Wide t = trunc_wide(static_cast<float>(n) / ratio);
        a.s += t;
        a.slen -= t;
    }
    const Wide n = a.d + a.dlen - clip_pos - clip_len;
    if (n > 0) {
        a.dlen -= n;
        a.slen -= trunc_wide(static_cast<float>(n) / ratio);
    }
}

}  // namespace

// Expects both surfaces to be present. The output is filled in even when the result is false.
bool clip_unscaled(const SDL_Surface* src, const SDL_Rect& srect, int dx, int dy,
                   const SDL_Surface* dst, UnscaledClip& out) {
    out = {srect.x, srect.y, dx, dy, srect.w, srect.h};
    const SDL_Rect& c = dst->clip_rect;
    clip_axis_unscaled(out.sx, out.dx, out.w, src->w, c.x, c.w);
    clip_axis_unscaled(out.sy, out.dy, out.h, src->h, c.y, c.h);
    return out.w > 0 && out.h > 0;
}

bool clip_upper_blit(const SDL_Surface* src, const SDL_Rect* srect, const SDL_Surface* dst,
                     const SDL_Rect* drect, UnscaledClip& out) {
    const SDL_Rect whole{0, 0, Uint16(src->w), Uint16(src->h)};
    const SDL_Rect s = srect ? *srect : whole;
    out = {s.x, s.y, drect ? drect->x : 0, drect ? drect->y : 0, s.w, s.h};
    if (out.sx < 0) {
        // Position 32767 with source start -32768 gives 65535, which wraps to -1; a width of 40000
        // shrinks to 7232 and so reaches the surface.
        out.dx = Sint16(out.dx - out.sx);
        out.w += out.sx;
        out.sx = 0;
    }
    if (out.sy < 0) {
        out.dy = Sint16(out.dy - out.sy);
        out.h += out.sy;
        out.sy = 0;
    }
    // The source start is no longer negative here, so the helper's own left-edge step, which would
    // not wrap, does nothing.
    const SDL_Rect& c = dst->clip_rect;
    clip_axis_unscaled(out.sx, out.dx, out.w, src->w, c.x, c.w);
    clip_axis_unscaled(out.sy, out.dy, out.h, src->h, c.y, c.h);
    return out.w > 0 && out.h > 0;
}

bool clip_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst, const SDL_Rect* drect,
               SDL_Rect& out_src, SDL_Rect& out_dst) {
    if (!src || !dst) return false;
    const SDL_Rect whole{0, 0, Uint16(src->w), Uint16(src->h)};
    const SDL_Rect s = srect ? *srect : whole;
    // Only the position of a given destination rectangle counts; its size is replaced by the
    // clipped source size.
    out_dst = drect ? *drect : SDL_Rect{0, 0, Uint16(dst->w), Uint16(dst->h)};
    UnscaledClip c;
    if (!clip_unscaled(src, s, out_dst.x, out_dst.y, dst, c)) return false;
    out_src = {Sint16(c.sx), Sint16(c.sy), Uint16(c.w), Uint16(c.h)};
    out_dst = {Sint16(c.dx), Sint16(c.dy), Uint16(c.w), Uint16(c.h)};
    return true;
}

bool clip_scaled_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                      const SDL_Rect* drect, SDL_Rect& out_src, SDL_Rect& out_dst) {
    if (!src || !dst) return false;
    out_dst = drect ? *drect : SDL_Rect{0, 0, Uint16(dst->w), Uint16(dst->h)};
    const SDL_Rect s = srect ? *srect : SDL_Rect{0, 0, Uint16(src->w), Uint16(src->h)};
    // An empty rectangle on either side draws nothing; caught here so that no
    // ratio is zero or infinite.
    if (s.w == 0 || s.h == 0 || out_dst.w == 0 || out_dst.h == 0) return false;
    // Taken from the rectangles before clipping, so cutting the edges does not change the scale.
    const float rx = static_cast<float>(out_dst.w) / static_cast<float>(s.w);
    const float ry = static_cast<float>(out_dst.h) / static_cast<float>(s.h);
    const SDL_Rect& c = dst->clip_rect;
    ScaledAxis ax{s.x, s.w, out_dst.x, out_dst.w};
    ScaledAxis ay{s.y, s.h, out_dst.y, out_dst.h};
    clip_axis_scaled(ax, srect != nullptr, src->w, rx, c.x, c.w);
    clip_axis_scaled(ay, srect != nullptr, src->h, ry, c.y, c.h);
    if (ax.slen <= 0 || ay.slen <= 0 || ax.dlen <= 0 || ay.dlen <= 0) return false;
    out_src = {Sint16(ax.s), Sint16(ay.s), Uint16(ax.slen), Uint16(ay.slen)};
    out_dst = {Sint16(ax.d), Sint16(ay.d), Uint16(ax.dlen), Uint16(ay.dlen)};
    return true;
}

// Rectangles that merely touch do not intersect: 0..10 and 10..20 give width 0 and false. The sums
// are made in int, so they do not wrap at 16 bits.
bool rect_intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x = std::max<int>(a.x, b.x);
    const int y = std::max<int>(a.y, b.y);
    const int w = std::max(0, std::min(a.x + a.w, b.x + b.w) - x);
    const int h = std::max(0, std::min(a.y + a.h, b.y + b.h) - y);
    out = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    return w != 0 && h != 0;
}

// The corners may come in any order: (10, 4) and (3, 9) give position 3, 4 and size 7 by 5.
void rect_from_corners(int x1, int y1, int x2, int y2, SDL_Rect& out) {
    out = {Sint16(std::min(x1, x2)), Sint16(std::min(y1, y2)), Uint16(std::abs(x2 - x1)),
           Uint16(std::abs(y2 - y1))};
}

}  // namespace E2
