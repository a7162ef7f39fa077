// The plain per-pixel rules of the blend blitters, written once and slowly:
// one pixel, one formula, no shared code with the engine. The blitter tests
// compare every blitter against it.
#pragma once

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ref {

struct Px {
    unsigned r, g, b, a;
};

enum class Mode {
    MatteUnscaled,
    MatteScaled,
    Copy,
    Alpha,
    AlphaFull,
    Additive,
    AdditiveFull,
    Multiply,
    MultiplyFull,
    Dodge,
    DodgeFull,
};

// Yields the pixel as one integer to which the format's masks apply. memcpy avoids an unaligned
// load, and three-byte pixels are assembled by hand because their byte order follows the machine.
// Any other size gives 0. There is no bounds check, so callers must keep x and y on the surface.
inline uint32_t raw(SDL_Surface* s, int x, int y) {
    const int bpp = s->format->BytesPerPixel;
    const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
    uint32_t v = 0;
    if (bpp == 2) {
        uint16_t w;
        std::memcpy(&w, p, 2);
        v = w;
    } else if (bpp == 3) {
        v = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                            : (p[2] << 16 | p[1] << 8 | p[0]);
    } else if (bpp == 4) {
        std::memcpy(&v, p, 4);
    }
    return v;
}

// The left shift restores the range but not the lost low bits: a full 5-bit channel, 31 with a
// loss of 3, reads as 248 and not 255. A channel with a zero mask reads as 0, so a format without
// alpha reads as fully transparent.
inline unsigned chan(uint32_t v, uint32_t mask, unsigned shift, unsigned loss) {
    return (((v & mask) >> shift) << loss) & 0xFF;
}

inline Px read(SDL_Surface* s, int x, int y) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel == 1) {
        const uint8_t i = static_cast<uint8_t*>(s->pixels)[y * s->pitch + x];
        const SDL_Color c = f->palette->colors[i];
        // The colour key counts only for one-byte surfaces with the flag set. It becomes alpha 0,
        // which the modes that test alpha then skip.
        const bool key = (s->flags & SDL_SRCCOLORKEY) && i == f->colorkey;
        return {c.r, c.g, c.b, key ? 0u : 255u};
    }
    if (f->BytesPerPixel < 1 || f->BytesPerPixel > 4) return {127, 127, 127, 127};
    const uint32_t v = raw(s, x, y);
    return {chan(v, f->Rmask, f->Rshift, f->Rloss), chan(v, f->Gmask, f->Gshift, f->Gloss),
            chan(v, f->Bmask, f->Bshift, f->Bloss), chan(v, f->Amask, f->Ashift, f->Aloss)};
}

// The mask tint's reading: the red channel alone, 127 for 1-byte masks.
inline unsigned read_first(SDL_Surface* s, int x, int y) {
    if (s->format->BytesPerPixel == 1) return 127;
    return read(s, x, y).r;
}

inline void write(SDL_Surface* s, int x, int y, const Px& c) {
    const SDL_PixelFormat* f = s->format;
    const int bpp = f->BytesPerPixel;
    if (bpp < 2 || bpp > 4) return;
    // The inverse of chan: low bits are dropped, not rounded, and bits outside the four masks come
    // out as 0.
    const uint32_t v = (f->Rmask & ((c.r >> f->Rloss) << f->Rshift)) |
                       (f->Gmask & ((c.g >> f->Gloss) << f->Gshift)) |
                       (f->Bmask & ((c.b >> f->Bloss) << f->Bshift)) |
                       (f->Amask & ((c.a >> f->Aloss) << f->Ashift));
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
    if (bpp == 2) {
        const uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    } else if (bpp == 3) {
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
            p[0] = uint8_t(v >> 16), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v);
        } else {
            p[2] = uint8_t(v >> 16), p[1] = uint8_t(v >> 8), p[0] = uint8_t(v);
        }
    } else {
        std::memcpy(p, &v, 4);
    }
}

inline unsigned dodge(unsigned d, unsigned raw_s, unsigned weighted) {
    // A full source channel gives 255 at any weight, even over black. For the others weighted is
    // at most raw_s, hence at most 254, and the divisor cannot reach 0: d 100 with weighted 128
    // gives 25600 / 127 = 201.
    if (raw_s == 255) return 255;
    return std::min(255u, d * 256 / (255 - weighted));
}

// Returns false when the pixel is left alone.
inline bool blend(Mode m, unsigned a, const Px& s, Px& d) {
    // Dividing by 256 turns 255 by 255 into 254, so full weight is out of reach here and the Full
    // modes leave k out. Small products vanish: a 1 with s.a 255 gives 0, and the modes that test
    // k leave the pixel alone.
    const unsigned k = (a * s.a) >> 8;
    const unsigned sc[3] = {s.r, s.g, s.b};
    unsigned* dc[3] = {&d.r, &d.g, &d.b};
    switch (m) {
        case Mode::MatteUnscaled:
        case Mode::MatteScaled:
            for (int i = 0; i < 3; ++i) *dc[i] = (a * sc[i]) >> 8;
            d.a = m == Mode::MatteUnscaled ? s.a : k;
            return true;
        case Mode::Copy:
            d = s;
            return true;
        case Mode::Alpha:
            if (k == 0) return false;
            // Each term is truncated on its own, so the sum cannot pass 255 but may fall short:
            // white over white at k 254 gives 253 + 0. Destination alpha stays as it was, as in
            // every mode but the mattes and Copy.
            for (int i = 0; i < 3; ++i) *dc[i] = ((k * sc[i]) >> 8) + (((255 - k) * *dc[i]) >> 8);
            return true;
        case Mode::AlphaFull:
            if (s.a == 0) return false;
            for (int i = 0; i < 3; ++i)
                *dc[i] = ((s.a * sc[i]) >> 8) + (((255 - s.a) * *dc[i]) >> 8);
            return true;
        case Mode::Additive:
            if (k == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = std::min(255u, *dc[i] + ((k * sc[i]) >> 8));
            return true;
        case Mode::AdditiveFull:
            if (s.a == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = std::min(255u, *dc[i] + ((s.a * sc[i]) >> 8));
            return true;
        case Mode::Multiply:
            if (k == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = (*dc[i] * ((k * sc[i]) >> 8)) >> 8;
            return true;
        case Mode::MultiplyFull:
            if (s.a == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = (sc[i] * *dc[i]) >> 8;
            return true;
        case Mode::Dodge:
            if (k == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = dodge(*dc[i], sc[i], (k * sc[i]) >> 8);
            return true;
        case Mode::DodgeFull:
            if (s.a == 0) return false;
            for (int i = 0; i < 3; ++i) *dc[i] = dodge(*dc[i], sc[i], sc[i]);
            return true;
    }
    return false;
}

// Source offset of destination pixel j of an unclipped scaled walk from
// src_len to dst_len pixels, stepped exactly as the blitters' rule says,
// from the walk's start; held to the last pixel at high magnifications.
inline int walk(int j, int src_len, int dst_len) {
    // Each step takes q whole source pixels, while e gathers twice the remainder and adds one more
    // pixel once it has reached dst_len. From 2 to 3 the offsets are 0, 0, 1. From 1 to 5 the last
    // offset comes to 1, which the final min brings back to 0. dst_len must be above 0.
    const int q = src_len / dst_len, e2 = 2 * (src_len - q * dst_len);
    int s = 0, e = 0;
    for (int i = 0; i < j; ++i) {
        if (e >= dst_len) {
            s += 1;
            e += e2 - 2 * dst_len;
        } else {
            e += e2;
        }
        s += q;
    }
    return std::min(s, src_len - 1);
}

// SDL keeps the clip rectangle within the surface, so this is also the bounds check for reading
// and writing the destination. The right and bottom edges are exclusive.
inline bool in_clip(const SDL_Surface* d, int x, int y) {
    const SDL_Rect& c = d->clip_rect;
    return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

// Unscaled: every source pixel of the rectangle that lies on the source lands
// at the same offset from (dx, dy), where that is inside the clip rectangle.
inline void blit_unscaled(Mode m, unsigned a, SDL_Surface* src, SDL_Rect sr, SDL_Surface* dst,
                          int dx, int dy) {
    for (int v = sr.y; v < sr.y + sr.h; ++v)
        for (int u = sr.x; u < sr.x + sr.w; ++u) {
            if (u < 0 || v < 0 || u >= src->w || v >= src->h) continue;
            const int x = dx + u - sr.x, y = dy + v - sr.y;
            if (!in_clip(dst, x, y)) continue;
            Px d = read(dst, x, y);
            // A skipped pixel must not be written back, since write would zero any bits outside
            // the masks.
            if (blend(m, a, read(src, u, v), d)) write(dst, x, y, d);
        }
}

// Scaled, with the source rectangle on the source: every destination pixel of
// the rectangle inside the clip takes its source pixel from its own offset.
template <typename F>
void for_each_scaled(SDL_Surface* dst, SDL_Rect sr, SDL_Rect dr, F f) {
    for (int j = 0; j < dr.h; ++j)
        for (int i = 0; i < dr.w; ++i) {
            const int x = dr.x + i, y = dr.y + j;
            if (!in_clip(dst, x, y)) continue;
            // Walking from the unclipped edge keeps the choice of source pixel independent of the
            // clip; starting at the first visible pixel would shift the rounding.
            f(x, y, sr.x + walk(i, sr.w, dr.w), sr.y + walk(j, sr.h, dr.h));
        }
}

inline void blit_scaled(Mode m, unsigned a, SDL_Surface* src, SDL_Rect sr, SDL_Surface* dst,
                        SDL_Rect dr) {
    for_each_scaled(dst, sr, dr, [&](int x, int y, int u, int v) {
        Px d = read(dst, x, y);
        if (blend(m, a, read(src, u, v), d)) write(dst, x, y, d);
    });
}

inline void mask_tint(SDL_Surface* mask, SDL_Rect sr, SDL_Surface* dst, SDL_Rect dr,
                      uint32_t colour, unsigned i) {
    // Red sits in the top byte of the colour, and the lowest byte is ignored.
    const unsigned cc[3] = {colour >> 24, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF};
    for_each_scaled(dst, sr, dr, [&](int x, int y, int u, int v) {
        const unsigned m = read_first(mask, u, v);
        Px d = read(dst, x, y);
        unsigned* dc[3] = {&d.r, &d.g, &d.b};
        // Three factors of 255 give 16581375, which shifts down to 253, so even the strongest tint
        // adds less than 255.
        for (int c = 0; c < 3; ++c) *dc[c] = std::min(255u, *dc[c] + ((i * cc[c] * m) >> 16));
        write(dst, x, y, d);
    });
}

}  // namespace ref
