#include "engine/gfx/Blit32.h"

namespace E2 {

namespace {

bool byte_channel(Uint32 mask, Uint8 shift, Uint8 loss) {
    return loss == 0 && shift % 8 == 0 && shift <= 24 && mask == (0xFFu << shift);
}

// Where the channels sit in a 4-byte destination word. `as` is the alpha
// byte, or the unused byte when the format has no alpha (never written there
// except as 0, which is what the writer's masks make of it).
struct Dst32 {
    int rs, gs, bs, as;
    Uint32 amask;
};

// How a source word becomes a word in the destination's layout, with the
// source alpha in the destination's alpha (or unused) byte.
struct Src32 {
    int rs, gs, bs, as;  // as < 0: no alpha, reads 0
    bool same_layout;
    Uint32 keep;
};

bool layout_dst(const SDL_PixelFormat* f, Dst32& out) {
    if (f->BytesPerPixel != 4) return false;
    if (!byte_channel(f->Rmask, f->Rshift, f->Rloss) ||
        !byte_channel(f->Gmask, f->Gshift, f->Gloss) ||
        !byte_channel(f->Bmask, f->Bshift, f->Bloss))
        return false;
    if (f->Rshift == f->Gshift || f->Rshift == f->Bshift || f->Gshift == f->Bshift) return false;
    const int pad = 48 - f->Rshift - f->Gshift - f->Bshift;
    if (f->Amask == 0) {
        out = {f->Rshift, f->Gshift, f->Bshift, pad, 0};
        return true;
    }
    if (!byte_channel(f->Amask, f->Ashift, f->Aloss) || f->Ashift != pad) return false;
    out = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask};
    return true;
}

bool layout_src(const SDL_PixelFormat* f, const Dst32& d, Src32& out) {
    Dst32 s;
    if (!layout_dst(f, s)) return false;
    out.rs = s.rs, out.gs = s.gs, out.bs = s.bs;
    out.as = s.amask ? s.as : -1;
    out.same_layout = s.rs == d.rs && s.gs == d.gs && s.bs == d.bs;
    out.keep = s.amask ? 0xFFFFFFFFu : ~(0xFFu << d.as);
    return true;
}

inline Uint32 to_dst_layout(Uint32 v, const Src32& s, const Dst32& d) {
    if (s.same_layout) return v & s.keep;
    Uint32 out = ((v >> s.rs) & 0xFF) << d.rs | ((v >> s.gs) & 0xFF) << d.gs |
                 ((v >> s.bs) & 0xFF) << d.bs;
    if (s.as >= 0) out |= ((v >> s.as) & 0xFF) << d.as;
    return out;
}

inline Px unpack(Uint32 v, const Dst32& d) {
    return {Uint8(v >> d.rs), Uint8(v >> d.gs), Uint8(v >> d.bs), Uint8(v >> d.as)};
}

inline Uint32 pack(const Px& p, const Dst32& d) {
    return Uint32(p.r) << d.rs | Uint32(p.g) << d.gs | Uint32(p.b) << d.bs |
           ((Uint32(p.a) << d.as) & d.amask);
}

// One row of n pixels: s already in the destination layout.
template <BlendKind K>
void blend_row(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Dst32& L) {
    for (int i = 0; i < n; ++i) {
        const Px sp = unpack(s[i], L);
        Px dp = blend_reads_dst(K) ? unpack(d[i], L) : Px{0, 0, 0, 0};
        if (blend_pixel<K>(p, sp, dp)) d[i] = pack(dp, L);
    }
}

Uint32* row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

constexpr int kChunk = 256;

}  // namespace

template <BlendKind K>
bool blit32_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst,
                     const UnscaledClip& c) {
    Dst32 dl;
    Src32 sl;
    if (!layout_dst(dst->format, dl) || !layout_src(src->format, dl, sl)) return false;
    Uint32 buf[kChunk];
    for (int j = 0; j < c.h; ++j) {
        const Uint32* sp = row(src, c.sx, c.sy + j);
        Uint32* dp = row(dst, c.dx, c.dy + j);
        for (int i = 0; i < c.w; i += kChunk) {
            const int n = std::min(kChunk, c.w - i);
            for (int k = 0; k < n; ++k) buf[k] = to_dst_layout(sp[i + k], sl, dl);
            blend_row<K>(p, buf, dp + i, n, dl);
        }
    }
    return true;
}

template <BlendKind K>
bool blit32_scaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, ScaledWalk& wx,
                   ScaledWalk& wy, const SDL_Rect& d) {
    Dst32 dl;
    Src32 sl;
    if (!layout_dst(dst->format, dl) || !layout_src(src->format, dl, sl)) return false;
    Uint32 buf[kChunk];
    for (int j = 0; j < d.h; ++j, wy.step()) {
        const Uint32* sp = row(src, 0, wy.pos());
        Uint32* dp = row(dst, d.x, d.y + j);
        wx.restart();
        for (int i = 0; i < d.w; i += kChunk) {
            const int n = std::min<int>(kChunk, d.w - i);
            for (int k = 0; k < n; ++k, wx.step()) buf[k] = to_dst_layout(sp[wx.pos()], sl, dl);
            blend_row<K>(p, buf, dp + i, n, dl);
        }
    }
    return true;
}

#define E2_BLIT32_INSTANCE(K)                                                                   \
    template bool blit32_unscaled<K>(const BlendParams&, SDL_Surface*, SDL_Surface*,           \
                                     const UnscaledClip&);                                     \
    template bool blit32_scaled<K>(const BlendParams&, SDL_Surface*, SDL_Surface*, ScaledWalk&, \
                                   ScaledWalk&, const SDL_Rect&);
E2_BLIT32_INSTANCE(BlendKind::MatteUnscaled)
E2_BLIT32_INSTANCE(BlendKind::MatteScaled)
E2_BLIT32_INSTANCE(BlendKind::Copy)
E2_BLIT32_INSTANCE(BlendKind::Alpha)
E2_BLIT32_INSTANCE(BlendKind::AlphaFull)
E2_BLIT32_INSTANCE(BlendKind::Additive)
E2_BLIT32_INSTANCE(BlendKind::AdditiveFull)
E2_BLIT32_INSTANCE(BlendKind::Multiply)
E2_BLIT32_INSTANCE(BlendKind::MultiplyFull)
E2_BLIT32_INSTANCE(BlendKind::Dodge)
E2_BLIT32_INSTANCE(BlendKind::DodgeFull)
E2_BLIT32_INSTANCE(BlendKind::MaskTint)
#undef E2_BLIT32_INSTANCE

}  // namespace E2
