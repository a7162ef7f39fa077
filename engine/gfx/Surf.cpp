#include "engine/gfx/Surf.h"

#include <SDL/SDL_image.h>

#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/ZoomCache.h"

namespace {

// Every image file starts with a prefix that nothing interprets.
constexpr int kPrefixBytes = 8;

// An image file holds a PNG or a JPEG stream, so only those two decoders
// are asked: the library's others would take a damaged file for one of
// their formats, and some of them crash on such input. A picture larger
// than any the game has is refused before its decoder allocates for it: a
// few hundred bytes of JPEG can claim 16000 x 16000 pixels.
SDL_Surface* decode_png_or_jpeg(SDL_RWops* rw) {
    const ImageHeader header = read_image_header(rw);
    if (header.width < 1 || header.width > max_image_side || header.height < 1 ||
        header.height > max_image_side) {
        return nullptr;
    }
    if (header.format == ImageFormat::png && IMG_isPNG(rw)) return IMG_LoadPNG_RW(rw);
    if (header.format == ImageFormat::jpeg && IMG_isJPG(rw)) return IMG_LoadJPG_RW(rw);
    return nullptr;
}

}  // namespace

Surf::Surf(const std::string& path_, SDL_Surface* surface_) : surface(surface_), path(path_) {}

Surf::~Surf() {
    if (surface) SDL_FreeSurface(surface);
}

void Surf::load() {
    if (surface) return;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        E2::report_missing_image_file(path);
        return;
    }
    SDL_RWseek(rw, kPrefixBytes, RW_SEEK_SET);
    SDL_Surface* decoded = decode_png_or_jpeg(rw);
    SDL_RWclose(rw);
    if (!decoded) return;
    // SDL's conversion crashes instead of failing when no video mode is
    // set; without one the image cannot be converted, so it stays unloaded.
    SDL_Surface* converted = SDL_GetVideoSurface() ? SDL_DisplayFormatAlpha(decoded) : nullptr;
    if (converted != decoded) SDL_FreeSurface(decoded);
    surface = converted;
}

void Surf::unload() {
    if (!surface) return;
    ZoomCache::instance().drop(surface);
    SDL_FreeSurface(surface);
    surface = nullptr;
}

int Surf::width() const { return surface ? surface->w : 0; }

int Surf::height() const { return surface ? surface->h : 0; }
