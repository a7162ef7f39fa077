/*
 * Turns a position into a byte address, loads the pixel there as one integer in the machine's byte
 * order, and separates its channels with the format's masks, shifts and losses; writing runs the
 * same steps backwards. The sized functions go straight to one load or store, while the general
 * ones switch on the pixel size at each call, and the pick functions choose between the two. The
 * row functions copy bytes in one go when the layout already matches and otherwise work pixel by
 * pixel. Coordinates are not checked against the surface, so callers must clip first.
 */
#include "engine/gfx/PixelAccess.h"

#include <cstring>

namespace E2 {

namespace {

// The pitch is the byte distance between rows and may exceed width times pixel size, so rows must
// be stepped by it.
Uint8* pixel_address(SDL_Surface* s, Uint16 x, Uint16 y) {
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
}

// Widens a channel to 8 bits by shifting zeros in at the bottom. With mask 0xF800, shift 11 and
// loss 3, a full red field of 31 reads as 248, not 255. A zero mask gives 0, so a format without
// an alpha mask reads alpha 0.
Uint8 channel(Uint32 p, Uint32 mask, Uint8 shift, Uint8 loss) {
    return static_cast<Uint8>(((p & mask) >> shift) << loss);
}

void split(const SDL_PixelFormat* f, Uint32 p, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    r = channel(p, f->Rmask, f->Rshift, f->Rloss);
    g = channel(p, f->Gmask, f->Gshift, f->Gloss);
    b = channel(p, f->Bmask, f->Bshift, f->Bloss);
    a = channel(p, f->Amask, f->Ashift, f->Aloss);
}

Uint32 load16(const Uint8* p) {
    // Copied bytewise because the address need not be aligned for a 16-bit read.
    Uint16 v;
    std::memcpy(&v, p, 2);
    return v;
}

// No integer type has three bytes, so the value is put together by hand, in the byte order that
// the format's masks expect.
Uint32 load24(const Uint8* p) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2];
#else
    return Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0];
#endif
}

Uint32 load32(const Uint8* p) {
    Uint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

void store16(Uint8* p, Uint32 v) {
    const Uint16 w = static_cast<Uint16>(v);
    std::memcpy(p, &w, 2);
}

void store24(Uint8* p, Uint32 v) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    p[0] = Uint8(v >> 16), p[1] = Uint8(v >> 8), p[2] = Uint8(v);
#else
    p[2] = Uint8(v >> 16), p[1] = Uint8(v >> 8), p[0] = Uint8(v);
#endif
}

void store32(Uint8* p, Uint32 v) { std::memcpy(p, &v, 4); }

void get_palette(SDL_Surface* s, Uint8 index, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    const SDL_Palette* pal = s->format->palette;
    // An index beyond the palette reads as black; its alpha still depends on the colour key alone.
    if (pal && index < pal->ncolors) {
        r = pal->colors[index].r;
        g = pal->colors[index].g;
        b = pal->colors[index].b;
    } else {
        r = g = b = 0;
    }
    const bool keyed = (s->flags & SDL_SRCCOLORKEY) && index == s->format->colorkey;
    a = keyed ? 0 : 255;
}

// Whether 4-byte pixels lie in memory as r, g, b, a bytes.
bool rgba_byte_order(const SDL_PixelFormat* f) {
    if (f->BytesPerPixel != 4) return false;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return f->Rmask == 0xFF000000u && f->Gmask == 0x00FF0000u && f->Bmask == 0x0000FF00u &&
           f->Amask == 0x000000FFu;
#else
    // On a little-endian machine the lowest byte of the integer comes first in memory, so red must
    // have the lowest mask.
    return f->Rmask == 0x000000FFu && f->Gmask == 0x0000FF00u && f->Bmask == 0x00FF0000u &&
           f->Amask == 0xFF000000u;
#endif
}

}  // namespace

void get_pixel_rgba16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    split(s->format, load16(pixel_address(s, x, y)), r, g, b, a);
}

void get_pixel_rgba32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    split(s->format, load32(pixel_address(s, x, y)), r, g, b, a);
}

void get_pixel_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    const Uint8* p = pixel_address(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 1:
            get_palette(s, *p, r, g, b, a);
            return;
        case 2:
            split(s->format, load16(p), r, g, b, a);
            return;
        case 3:
            split(s->format, load24(p), r, g, b, a);
            return;
        case 4:
            split(s->format, load32(p), r, g, b, a);
            return;
        default:
            // All four outputs are set here too, so the caller never sees them uninitialised.
            r = g = b = a = 127;
            return;
    }
}

void get_pixel_first16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v) {
    const SDL_PixelFormat* f = s->format;
    v = channel(load16(pixel_address(s, x, y)), f->Rmask, f->Rshift, f->Rloss);
}

void get_pixel_first32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v) {
    const SDL_PixelFormat* f = s->format;
    v = channel(load32(pixel_address(s, x, y)), f->Rmask, f->Rshift, f->Rloss);
}

// Has no case for palette pixels, so a 1-byte surface gets the fixed 127 and not its palette's
// red.
void get_pixel_first(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v) {
    const SDL_PixelFormat* f = s->format;
    const Uint8* p = pixel_address(s, x, y);
    switch (f->BytesPerPixel) {
        case 2:
            v = channel(load16(p), f->Rmask, f->Rshift, f->Rloss);
            return;
        case 3:
            v = channel(load24(p), f->Rmask, f->Rshift, f->Rloss);
            return;
        case 4:
            v = channel(load32(p), f->Rmask, f->Rshift, f->Rloss);
            return;
        default:
            v = 127;
            return;
    }
}

// The inverse of channel: the low bits that the format cannot hold are dropped, and the mask keeps
// each field within its own bits. With shift 11 and loss 3, red 203 becomes 25, is stored as
// 0xC800 and reads back as 200.
Uint32 map_pixel_rgba(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return (f->Rmask & (Uint32(r >> f->Rloss) << f->Rshift)) |
           (f->Gmask & (Uint32(g >> f->Gloss) << f->Gshift)) |
           (f->Bmask & (Uint32(b >> f->Bloss) << f->Bshift)) |
           (f->Amask & (Uint32(a >> f->Aloss) << f->Ashift));
}

void put_pixel_rgba16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    store16(pixel_address(s, x, y), map_pixel_rgba(s->format, r, g, b, a));
}

void put_pixel_rgba32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    store32(pixel_address(s, x, y), map_pixel_rgba(s->format, r, g, b, a));
}

void put_pixel_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Uint8* p = pixel_address(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 2:
            store16(p, map_pixel_rgba(s->format, r, g, b, a));
            return;
        case 3:
            store24(p, map_pixel_rgba(s->format, r, g, b, a));
            return;
        case 4:
            store32(p, map_pixel_rgba(s->format, r, g, b, a));
            return;
        default:
            return;
    }
}

// Lets a loop settle the pixel size once per surface. The returned function must only be used on
// surfaces with that same pixel size, since the sized forms do not check it.
GetPixelRgba pick_get_pixel_rgba(const SDL_Surface* s) {
    switch (s->format->BytesPerPixel) {
        case 2:
            return get_pixel_rgba16;
        case 4:
            return get_pixel_rgba32;
        default:
            return get_pixel_rgba;
    }
}

GetPixelFirst pick_get_pixel_first(const SDL_Surface* s) {
    switch (s->format->BytesPerPixel) {
        case 2:
            return get_pixel_first16;
        case 4:
            return get_pixel_first32;
        default:
            return get_pixel_first;
    }
}

PutPixelRgba pick_put_pixel_rgba(const SDL_Surface* s) {
    switch (s->format->BytesPerPixel) {
        case 2:
            return put_pixel_rgba16;
        case 4:
            return put_pixel_rgba32;
        default:
            return put_pixel_rgba;
    }
}

void read_row_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint16 count, Uint8* quads) {
    const int bpp = s->format->BytesPerPixel;
    // For an unsupported size the buffer stays untouched, unlike get_pixel_rgba, which would fill
    // in 127.
    if (bpp < 1 || bpp > 4) return;
    if (rgba_byte_order(s->format)) {
        // With this layout each channel is a whole byte in r, g, b, a order, so a plain copy gives
        // the same quads as the loop below. The buffer must hold 4 * count bytes.
        std::memcpy(quads, pixel_address(s, x, y), size_t(count) * 4);
        return;
    }
    for (Uint16 i = 0; i < count; ++i, quads += 4)
        get_pixel_rgba(s, Uint16(x + i), y, quads[0], quads[1], quads[2], quads[3]);
}

void write_row_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint16 count, const Uint8* quads) {
    const int bpp = s->format->BytesPerPixel;
    // Starts at 2, not 1 as in the reader: palette surfaces can be read but not written.
    if (bpp < 2 || bpp > 4) return;
    if (rgba_byte_order(s->format)) {
        std::memcpy(pixel_address(s, x, y), quads, size_t(count) * 4);
        return;
    }
    for (Uint16 i = 0; i < count; ++i, quads += 4)
        put_pixel_rgba(s, Uint16(x + i), y, quads[0], quads[1], quads[2], quads[3]);
}

}  // namespace E2
