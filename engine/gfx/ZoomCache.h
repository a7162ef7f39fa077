// ZoomCache: one smoothly zoomed copy per source surface, for the image
// that is drawn at a changing scale (the growing planet). Zooming is slow,
// so a copy is reused for as long as its zoom does not change.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <map>

struct ZoomedSurface {
    SDL_Surface* surface = nullptr;  // owned
    int32_t zoom = 1024;             // in 1/1024

    ZoomedSurface() = default;
    ZoomedSurface(SDL_Surface* surface_, int32_t zoom_) : surface(surface_), zoom(zoom_) {}
    ~ZoomedSurface();
    ZoomedSurface(const ZoomedSurface&) = delete;
    ZoomedSurface& operator=(const ZoomedSurface&) = delete;
};

class ZoomCache {
public:
    // Counted for inspection only; never reset.
    uint32_t hits = 0;
    uint32_t misses = 0;

    ZoomCache() = default;
    ~ZoomCache();
    ZoomCache(const ZoomCache&) = delete;
    ZoomCache& operator=(const ZoomCache&) = delete;

    // The global cache. Surf::unload and SurfCache::unload_all use it.
    static ZoomCache& instance();

    // The copy of `source` at zoom/1024, owned by the cache: null for a null
    // source or a zoom of 0 or less, the source itself at 1024. It stays
    // valid until the same source is asked for at another zoom, dropped,
    // unloaded or the cache cleared.
    SDL_Surface* get(SDL_Surface* source, int32_t zoom);
    void drop(SDL_Surface* source);
    void clear();

    bool has_entry(SDL_Surface* source) const { return entries.count(source) != 0; }
    std::size_t size() const { return entries.size(); }

private:
    // Keyed by identity: the pointer, not the pixels.
    std::map<SDL_Surface*, ZoomedSurface*> entries;
};
