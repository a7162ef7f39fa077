/*
 * Runs one blit from start to finish: check the surfaces, lock them, clip, then draw with a loop
 * built for the requested blend kind. The kind becomes a template argument once per blit, after
 * which the 32-bit loops are tried and, if they refuse the formats, a per-pixel loop using
 * format-specific readers and writers takes over. Both routes share the clipped rectangle and,
 * when scaling, the same walk objects. The result is -1 for a missing surface or a failed lock and
 * 0 otherwise, even when clipping leaves nothing to draw.
 */
#include "engine/gfx/BlitCore.h"

#include <algorithm>
#include <type_traits>

#include "engine/gfx/Blit32.h"
#include "engine/gfx/BlitClip.h"
#include "engine/gfx/PixelAccess.h"
#include "engine/gfx/ScaledWalk.h"

namespace E2 {

namespace {

// Locks both surfaces (each only if it needs it) for the life of a blit.
class BlitLock {
public:
    // Ends with either both surfaces ready and ok() true, or no lock held and ok() false. Callers
    // must test ok() before touching pixels.
    BlitLock(SDL_Surface* src, SDL_Surface* dst) : src_(src), dst_(dst) {
        if (SDL_MUSTLOCK(src_) && SDL_LockSurface(src_) < 0) return;
        src_locked_ = SDL_MUSTLOCK(src_);
        if (SDL_MUSTLOCK(dst_) && SDL_LockSurface(dst_) < 0) {
            // The destructor does nothing unless ok_ is set, so the source lock has to be given
            // back here.
            if (src_locked_) SDL_UnlockSurface(src_);
            src_locked_ = false;
            return;
        }
        dst_locked_ = SDL_MUSTLOCK(dst_);
        ok_ = true;
    }
    ~BlitLock() {
        // A failed constructor has already released what it took; unlocking again would upset the
        // surface's lock state.
        if (!ok_) return;
        if (dst_locked_) SDL_UnlockSurface(dst_);
        if (src_locked_) SDL_UnlockSurface(src_);
    }
    bool ok() const { return ok_; }

private:
    SDL_Surface* src_;
    SDL_Surface* dst_;
    bool src_locked_ = false;
    bool dst_locked_ = false;
    bool ok_ = false;
};

// Reads the source pixel the mode works on: the mask tint sees the first
// channel alone (in r).
template <BlendKind K>
struct SourceReader {
    // The access routine for the surface's format is picked once per blit and then called for each
    // pixel.
    explicit SourceReader(SDL_Surface* s) : s_(s), rgba_(pick_get_pixel_rgba(s)) {}
    void operator()(int x, int y, Px& p) const {
        rgba_(s_, Uint16(x), Uint16(y), p.r, p.g, p.b, p.a);
    }
    SDL_Surface* s_;
    GetPixelRgba rgba_;
};

// The other channels are set to 0 so that the blend does not see values left from an earlier
// pixel.
template <>
struct SourceReader<BlendKind::MaskTint> {
    explicit SourceReader(SDL_Surface* s) : s_(s), first_(pick_get_pixel_first(s)) {}
    void operator()(int x, int y, Px& p) const {
        first_(s_, Uint16(x), Uint16(y), p.r);
        p.g = p.b = p.a = 0;
    }
    SDL_Surface* s_;
    GetPixelFirst first_;
};

// Destination side of the any-format loop: read if the kind needs it, blend, and write only if
// blend_pixel says so. This must stay in step with blend_row in the 32-bit path.
template <BlendKind K>
struct PixelSink {
    explicit PixelSink(SDL_Surface* d)
        : d_(d), get_(pick_get_pixel_rgba(d)), put_(pick_put_pixel_rgba(d)) {}
    void apply(const BlendParams& p, const Px& s, int x, int y) const {
        Px d{0, 0, 0, 0};
        if (blend_reads_dst(K)) get_(d_, Uint16(x), Uint16(y), d.r, d.g, d.b, d.a);
        if (blend_pixel<K>(p, s, d)) put_(d_, Uint16(x), Uint16(y), d.r, d.g, d.b, d.a);
    }
    SDL_Surface* d_;
    GetPixelRgba get_;
    PutPixelRgba put_;
};

// Relies on a clip that has already kept both coordinates inside their surfaces, as the casts to
// 16 bits would wrap a negative one.
template <BlendKind K>
void any_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, const UnscaledClip& c) {
    const SourceReader<K> read(src);
    const PixelSink<K> sink(dst);
    Px s;
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i) {
            read(c.sx + i, c.sy + j, s);
            sink.apply(p, s, c.dx + i, c.dy + j);
        }
}

// Needs wx and wy at their starting positions. The column walk restarts for each row, while the
// row walk moves on once per row.
template <BlendKind K>
void any_scaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, ScaledWalk& wx,
                ScaledWalk& wy, const SDL_Rect& d) {
    const SourceReader<K> read(src);
    const PixelSink<K> sink(dst);
    Px s;
    for (int j = 0; j < d.h; ++j, wy.step()) {
        wx.restart();
        for (int i = 0; i < d.w; ++i, wx.step()) {
            read(wx.pos(), wy.pos(), s);
            sink.apply(p, s, d.x + i, d.y + j);
        }
    }
}

template <BlendKind K>
void draw_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst,
                   const UnscaledClip& c) {
    // A false result means nothing was drawn, so the second loop does not blend any pixel twice.
    if (!blit32_unscaled<K>(p, src, dst, c)) any_unscaled<K>(p, src, dst, c);
}

template <BlendKind K>
void draw_scaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, ScaledWalk& wx,
                 ScaledWalk& wy, const SDL_Rect& d) {
    // The fallback can reuse wx and wy because the formats are refused before either is stepped.
    if (!blit32_scaled<K>(p, src, dst, wx, wy, d)) any_scaled<K>(p, src, dst, wx, wy, d);
}

// Calls f with the kind as a compile-time constant, so that each pixel loop
// is built for one rule and tests nothing per pixel.
template <typename F>
void with_kind(BlendKind kind, F&& f) {
    using K = BlendKind;
    // There is no default branch: a kind without a case draws nothing, and the blit still returns
    // 0. A new kind needs a case here and an instance in Blit32.cpp.
    switch (kind) {
        case K::MatteUnscaled:
            f(std::integral_constant<K, K::MatteUnscaled>{});
            break;
        case K::MatteScaled:
            f(std::integral_constant<K, K::MatteScaled>{});
            break;
        case K::Copy:
            f(std::integral_constant<K, K::Copy>{});
            break;
        case K::Alpha:
            f(std::integral_constant<K, K::Alpha>{});
            break;
        case K::AlphaFull:
            f(std::integral_constant<K, K::AlphaFull>{});
            break;
        case K::Additive:
            f(std::integral_constant<K, K::Additive>{});
            break;
        case K::AdditiveFull:
            f(std::integral_constant<K, K::AdditiveFull>{});
            break;
        case K::Multiply:
            f(std::integral_constant<K, K::Multiply>{});
            break;
        case K::MultiplyFull:
            f(std::integral_constant<K, K::MultiplyFull>{});
            break;
        case K::Dodge:
            f(std::integral_constant<K, K::Dodge>{});
            break;
        case K::DodgeFull:
            f(std::integral_constant<K, K::DodgeFull>{});
            break;
        case K::MaskTint:
            f(std::integral_constant<K, K::MaskTint>{});
            break;
    }
}

}  // namespace

int run_unscaled_blit(BlendKind kind, const BlendParams& p, SDL_Surface* src, const SDL_Rect* srect,
                      SDL_Surface* dst, int dx, int dy) {
    if (!src || !dst) return -1;
    // Held until the function returns, so every exit below unlocks. SDL guarantees the pixel
    // pointer of such surfaces only while they are locked.
    const BlitLock lock(src, dst);
    if (!lock.ok()) return -1;
    const SDL_Rect s = srect ? *srect : SDL_Rect{0, 0, Uint16(src->w), Uint16(src->h)};
    UnscaledClip c;
    if (!clip_unscaled(src, s, dx, dy, dst, c)) return 0;
    // The lambda's argument carries the kind in its type, and decltype(k)::value turns it back
    // into a template argument.
    with_kind(kind, [&](auto k) { draw_unscaled<decltype(k)::value>(p, src, dst, c); });
    return 0;
}

int run_scaled_blit(BlendKind kind, const BlendParams& p, SDL_Surface* src, const SDL_Rect* srect,
                    SDL_Surface* dst, const SDL_Rect* drect) {
    if (!src || !dst) return -1;
    const BlitLock lock(src, dst);
    if (!lock.ok()) return -1;
    SDL_Rect cs, cd;
    if (!clip_scaled_blit(src, srect, dst, drect, cs, cd)) return 0;
    // The unclipped rectangles are kept because they define the scale. The walks are built from
    // them, so clipping does not shift which source pixel lands where.
    const SDL_Rect s = srect ? *srect : SDL_Rect{0, 0, Uint16(src->w), Uint16(src->h)};
    const SDL_Rect d = drect ? *drect : SDL_Rect{0, 0, Uint16(dst->w), Uint16(dst->h)};
    // Readable source: the source rectangle as given, within the surface.
    const int lo_x = std::max<int>(s.x, 0), hi_x = std::min<int>(s.x + s.w, src->w) - 1;
    // The bounds are inclusive: start -2 and height 10 on a surface 6 high give rows 0 to 5.
    const int lo_y = std::max<int>(s.y, 0), hi_y = std::min<int>(s.y + s.h, src->h) - 1;
    // The source rectangle lies wholly outside the surface, so there is no pixel to read.
    if (hi_x < lo_x || hi_y < lo_y) return 0;
    // The last argument is how many destination pixels were cut off at the left: a rectangle at
    // -10 clipped to 0 starts its walk 10 pixels in.
    ScaledWalk wx(s.x, s.w, d.w, lo_x, hi_x, cd.x - d.x);
    ScaledWalk wy(s.y, s.h, d.h, lo_y, hi_y, cd.y - d.y);
    // Draws over the clipped rectangle cd, whose first pixel matches the offsets given to the
    // walks; passing d would pair them wrongly.
    with_kind(kind, [&](auto k) { draw_scaled<decltype(k)::value>(p, src, dst, wx, wy, cd); });
    return 0;
}

}  // namespace E2
