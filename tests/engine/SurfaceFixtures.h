// Random test surfaces of every pixel size the blitters handle, with and
// without alpha, colour-keyed palettes included.
#pragma once

#include <SDL/SDL.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace fixture {

// One pixel layout to test, with masks as SDL_CreateRGBSurface takes them. An alpha mask of 0
// means no alpha, and keyed matters only for the 8-bit palette formats.
struct Format {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
    bool keyed;
};

// Besides the common layouts there are 16-bit and 24-bit ones with alpha, 32-bit ones with a byte
// that no mask covers, and one whose channels differ in width.
inline const Format kFormats[] = {
    {"pal8", 8, 0, 0, 0, 0, false},
    {"pal8-keyed", 8, 0, 0, 0, 0, true},
    {"rgb565", 16, 0xF800, 0x07E0, 0x001F, 0, false},
    {"argb4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000, false},
    {"rgb888", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, false},
    {"rgba6666", 24, 0xFC0000, 0x03F000, 0x000FC0, 0x00003F, false},
    {"argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, false},
    {"abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, false},
    {"rgba8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, false},
    {"xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, false},
    {"bgrx8888", 32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0, false},
    {"odd32", 32, 0x0000F800, 0x000007E0, 0x0000001F, 0x00FF0000, false},
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline SurfacePtr make(const Format& f, int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f.bits, f.r, f.g, f.b, f.a));
}

// Alpha (or palette index) values crowd at the edges where the rules change.
inline unsigned edgy_byte(std::mt19937& rng) {
    // Half of the draws are steered, a sixth each to 0, to 255 and to 1 or 2; the other half is
    // spread evenly over the whole range.
    switch (rng() % 6) {
        case 0:
            return 0;
        case 1:
            return 255;
        case 2:
            return 1 + rng() % 2;
        default:
            return rng() % 256;
    }
}

inline SurfacePtr make_random(const Format& f, int w, int h, std::mt19937& rng) {
    SurfacePtr s = make(f, w, h);
    auto* bytes = static_cast<Uint8*>(s->pixels);
    // Fills whole rows, padding included. The same generator state gives the same surface again.
    for (int i = 0; i < s->pitch * h; ++i) bytes[i] = Uint8(rng());
    const int bpp = s->format->BytesPerPixel;
    if (bpp == 1) {
        SDL_Color colours[256];
        for (auto& c : colours) c = {Uint8(rng()), Uint8(rng()), Uint8(rng()), 0};
        SDL_SetColors(s.get(), colours, 0, 256);
        // Drawn for unkeyed surfaces as well, so both palette formats use up the same random
        // numbers and differ only in the key being set.
        const Uint8 key = Uint8(rng());
        if (f.keyed) SDL_SetColorKey(s.get(), SDL_SRCCOLORKEY, key);
        // Turns about a third of the bytes into the key; by chance alone it would be about one in
        // 256.
        for (int i = 0; i < s->pitch * h; ++i)
            if (rng() % 3 == 0) bytes[i] = key;
        return s;
    }
    const SDL_PixelFormat* pf = s->format;
    if (!pf->Amask) return s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = bytes + y * s->pitch + x * bpp;
            // Starts at zero because fewer than 4 bytes are copied in for 16-bit and 24-bit
            // pixels.
            Uint32 v = 0;
            std::memcpy(&v, p, bpp);  // little-endian hosts: low bytes first
            // Fits the 8-bit alpha to the format. In argb4444, 255 becomes 15 and then 0xF000,
            // while 1 and 2 both become 0.
            const Uint32 alpha = (edgy_byte(rng) >> pf->Aloss) << pf->Ashift;
            v = (v & ~pf->Amask) | (alpha & pf->Amask);
            std::memcpy(p, &v, bpp);
        }
    return s;
}

inline SurfacePtr clone(SDL_Surface* s) {
    SurfacePtr c(SDL_ConvertSurface(s, s->format, s->flags));
    // Copies the raw bytes over the converted ones, so that the clone matches down to the row
    // padding and same_pixels holds at the start.
    std::memcpy(c->pixels, s->pixels, size_t(s->pitch) * s->h);
    // Clipping limits what a blit may write, so the clone needs the same rectangle to give
    // comparable results.
    SDL_SetClipRect(c.get(), &s->clip_rect);
    return c;
}

// Compares padding too, so a blitter that writes past the end of a row is caught. Pitch and height
// are checked first, which keeps memcmp inside both buffers.
inline bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    return a->pitch == b->pitch && a->h == b->h &&
           std::memcmp(a->pixels, b->pixels, size_t(a->pitch) * a->h) == 0;
}

// Expects two surfaces of equal pitch and height, since it walks by the first one's. At 4 bytes
// per pixel, byte 9 of a row is reported as pixel 2, byte 1; a pixel number beyond the width means
// the padding differs.
inline std::string first_difference(SDL_Surface* a, SDL_Surface* b) {
    const int bpp = a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->pitch; ++x) {
            const Uint8 u = static_cast<Uint8*>(a->pixels)[y * a->pitch + x];
            const Uint8 v = static_cast<Uint8*>(b->pixels)[y * b->pitch + x];
            if (u != v)
                return "pixel (" + std::to_string(x / bpp) + "," + std::to_string(y) + ") byte " +
                       std::to_string(x % bpp) + ": " + std::to_string(u) + " vs " +
                       std::to_string(v);
        }
    return "none";
}

}  // namespace fixture
