#include "engine/gfx/Surf.h"

#include <SDL/SDL_image.h>

#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/ZoomCache.h"

namespace {

// Every image file starts with a prefix that nothing interprets.
constexpr int kPrefixBytes = 8;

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
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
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
