// The per-pixel rules of the blend blitters, one function per rule, shared by
// the any-format loops and the 32-bit loops. All integer; ">> 8" drops the
// remainder on purpose (full-strength alpha turns 255 into 254).
#pragma once

#include <SDL/SDL.h>

#include <algorithm>

#include "engine/gfx/DodgeTable.h"

namespace E2 {

struct Px {
    Uint8 r, g, b, a;
};

enum class BlendKind {
    MatteUnscaled,  // colour weighted by opacity, source alpha copied
    MatteScaled,    // colour and alpha weighted by opacity
    Copy,
    Alpha,
    AlphaFull,
    Additive,
    AdditiveFull,
    Multiply,
    MultiplyFull,
    Dodge,
    DodgeFull,
    MaskTint,
};

struct BlendParams {
    unsigned a = 255;                 // opacity or intensity
    unsigned tr = 0, tg = 0, tb = 0;  // mask tint: intensity x colour channel
};

constexpr bool blend_reads_dst(BlendKind k) {
    return k != BlendKind::MatteUnscaled && k != BlendKind::MatteScaled && k != BlendKind::Copy;
}

// min(255, (d x 256) / (255 - weighted)), 255 when the raw source is 255
// (weighted is then at most 254, so the divisor is never 0).
inline unsigned dodge_channel(unsigned d, unsigned s_raw, unsigned s_weighted) {
    if (s_raw == 255) return 255;
    return dodge_table.q[s_weighted][d];
}

// Computes d from s; false when the pixel is skipped (left as it was).
template <BlendKind K>
inline bool blend_pixel(const BlendParams& p, const Px& s, Px& d) {
    const unsigned a = p.a;
    switch (K) {
        case BlendKind::MatteUnscaled:
        case BlendKind::MatteScaled:
            d.r = Uint8((a * s.r) >> 8);
            d.g = Uint8((a * s.g) >> 8);
            d.b = Uint8((a * s.b) >> 8);
            d.a = K == BlendKind::MatteUnscaled ? s.a : Uint8((a * s.a) >> 8);
            return true;
        case BlendKind::Copy:
            d = s;
            return true;
        case BlendKind::Alpha:
        case BlendKind::AlphaFull: {
            const unsigned k = K == BlendKind::Alpha ? (a * s.a) >> 8 : s.a;
            if (k == 0) return false;
            d.r = Uint8(((k * s.r) >> 8) + (((255 - k) * d.r) >> 8));
            d.g = Uint8(((k * s.g) >> 8) + (((255 - k) * d.g) >> 8));
            d.b = Uint8(((k * s.b) >> 8) + (((255 - k) * d.b) >> 8));
            return true;
        }
        case BlendKind::Additive:
        case BlendKind::AdditiveFull: {
            const unsigned k = K == BlendKind::Additive ? (a * s.a) >> 8 : s.a;
            if (k == 0) return false;
            d.r = Uint8(std::min(255u, d.r + ((k * s.r) >> 8)));
            d.g = Uint8(std::min(255u, d.g + ((k * s.g) >> 8)));
            d.b = Uint8(std::min(255u, d.b + ((k * s.b) >> 8)));
            return true;
        }
        case BlendKind::Multiply: {
            const unsigned k = (a * s.a) >> 8;
            if (k == 0) return false;
            d.r = Uint8((d.r * ((k * s.r) >> 8)) >> 8);
            d.g = Uint8((d.g * ((k * s.g) >> 8)) >> 8);
            d.b = Uint8((d.b * ((k * s.b) >> 8)) >> 8);
            return true;
        }
        case BlendKind::MultiplyFull:
            if (s.a == 0) return false;
            d.r = Uint8((unsigned(s.r) * d.r) >> 8);
            d.g = Uint8((unsigned(s.g) * d.g) >> 8);
            d.b = Uint8((unsigned(s.b) * d.b) >> 8);
            return true;
        case BlendKind::Dodge: {
            const unsigned k = (a * s.a) >> 8;
            if (k == 0) return false;
            d.r = Uint8(dodge_channel(d.r, s.r, (k * s.r) >> 8));
            d.g = Uint8(dodge_channel(d.g, s.g, (k * s.g) >> 8));
            d.b = Uint8(dodge_channel(d.b, s.b, (k * s.b) >> 8));
            return true;
        }
        case BlendKind::DodgeFull:
            if (s.a == 0) return false;
            d.r = Uint8(dodge_channel(d.r, s.r, s.r));
            d.g = Uint8(dodge_channel(d.g, s.g, s.g));
            d.b = Uint8(dodge_channel(d.b, s.b, s.b));
            return true;
        case BlendKind::MaskTint: {
            // s.r holds the mask value.
            const unsigned m = s.r;
            d.r = Uint8(std::min(255u, d.r + ((p.tr * m) >> 16)));
            d.g = Uint8(std::min(255u, d.g + ((p.tg * m) >> 16)));
            d.b = Uint8(std::min(255u, d.b + ((p.tb * m) >> 16)));
            return true;
        }
    }
    return false;
}

// SDL's own per-pixel alpha blit, which the full-opacity alpha blit
// reproduces byte for byte where both surfaces keep the alpha (or unused)
// byte on top and the colour bytes in the same order below it. Each colour
// channel is d + (s - d) x a / 256 rounded down, except that an opaque pixel
// is the source itself: one weight with 255 taken as 256 says both, and keeps
// both products unsigned and below 2^16. The destination's top byte stays as
// it was, also where the pixel is opaque.
inline Uint8 sdl_alpha_channel(unsigned s, unsigned d, unsigned a) {
    const unsigned w = a + ((a + 1) >> 8);
    return Uint8((w * s + (256 - w) * d) >> 8);
}

// One pixel, alpha on top; the two ends are shortcuts that give what the
// rule gives.
inline Uint32 sdl_alpha_word(Uint32 s, Uint32 d) {
    const unsigned a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    Uint32 out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= Uint32(sdl_alpha_channel((s >> shift) & 0xFF, (d >> shift) & 0xFF, a)) << shift;
    return out;
}

}  // namespace E2
