/*
 * Copies a surface into a packed RGB buffer, three bytes per pixel, and then writes that buffer
 * out through libpng. The surface is locked only for the copy, so no file work happens while it is
 * held. Each failure along the way comes back as false, for the caller to report.
 */
#include "tests/harness/preload/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace e2h {
namespace {

// Gives the raw pixel value that SDL_GetRGB expects. The 2 and 4 byte cases use memcpy because p
// need not be aligned for the wider type. Three bytes are joined in the machine's byte order: 10
// 20 30 (hex) reads as 0x302010 on a little-endian machine.
Uint32 read_pixel(const Uint8* p, int bytes) {
    switch (bytes) {
        case 1:
            return *p;
        case 2: {
            Uint16 v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16) | (p[1] << 8) | p[2]
                                                   : p[0] | (p[1] << 8) | (p[2] << 16);
        default: {
            Uint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
}

std::vector<Uint8> rgb_rows(SDL_Surface* s) {
    std::vector<Uint8> rgb(static_cast<size_t>(s->w) * s->h * 3);
    const int bytes = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, not by width times pixel size, because a row may end in
        // padding.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* out = &rgb[(static_cast<size_t>(y) * s->w + x) * 3];
            SDL_GetRGB(read_pixel(row + x * bytes, bytes), s->format, &out[0], &out[1], &out[2]);
        }
    }
    return rgb;
}

bool write_png(const std::string& path, int w, int h, const std::vector<Uint8>& rgb) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // On an error libpng jumps back here with a nonzero value, which skips the block. ok turns
    // true only after the last write, so after such a jump it is still false.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y)
            png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * w * 3]));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the test so the file is closed even after an error, and a failed final
    // flush counts as a failed save.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool save_png(SDL_Surface* surface, const std::string& path) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return false;
    std::vector<Uint8> rgb = rgb_rows(surface);
    if (lock) SDL_UnlockSurface(surface);
    return write_png(path, surface->w, surface->h, rgb);
}

}  // namespace e2h
