/*
 * Owns at most one zoomed copy per source pointer, replacing it when another zoom is asked for and
 * deleting it on drop or clear.
 */
#include "engine/gfx/ZoomCache.h"

#include <SDL/SDL_rotozoom.h>

ZoomedSurface::~ZoomedSurface() {
    if (surface) SDL_FreeSurface(surface);
}

ZoomCache::~ZoomCache() { clear(); }

ZoomCache& ZoomCache::instance() {
    static ZoomCache cache;
    return cache;
}

SDL_Surface* ZoomCache::get(SDL_Surface* source, int32_t zoom) {
    // A negative zoom, read as the huge unsigned scale it would become,
    // asks the zoomer for an impossible surface: treat it as no image.
    if (!source || zoom <= 0) return nullptr;
    if (zoom == 1024) return source;
    auto it = entries.find(source);
    if (it != entries.end()) {
        if (it->second->zoom == zoom) {
            ++hits;
            return it->second->surface;
        }
        // Ends the life of the pointer handed out for the previous zoom.
        delete it->second;
        entries.erase(it);
    }
    ++misses;
    // A zoom of 1536 gives a factor of 1.5.
    const double factor = static_cast<double>(static_cast<uint32_t>(zoom)) * (1.0 / 1024.0);
    SDL_Surface* copy = zoomSurface(source, factor, factor, SMOOTHING_ON);
    // A failed zoom is not stored, so the next call tries again; the source is not stored either,
    // as the entry would free it.
    if (!copy || copy == source) return copy;
    entries.emplace(source, new ZoomedSurface(copy, zoom));
    return copy;
}

void ZoomCache::drop(SDL_Surface* source) {
    auto it = entries.find(source);
    if (it == entries.end()) return;
    delete it->second;
    entries.erase(it);
}

void ZoomCache::clear() {
    for (auto& entry : entries) delete entry.second;
    entries.clear();
}
