/*
 * Creates handles on demand in one map and never removes them; unloading and reloading change only
 * the pixels inside. The preload queue and the remembered list hold paths, not handles, and look
 * them up again through the map.
 */
#include "engine/gfx/SurfCache.h"

#include <tuple>

#include "engine/gfx/ZoomCache.h"

SurfCache& SurfCache::instance() {
    static SurfCache cache;
    return cache;
}

Surf* SurfCache::get(const std::string& path) {
    auto it = surfaces.find(path);
    if (it == surfaces.end()) {
        // Built in place, since a Surf can be neither copied nor moved.
        it = surfaces
                 .emplace(std::piecewise_construct, std::forward_as_tuple(path),
                          std::forward_as_tuple(path, nullptr))
                 .first;
    }
    return &it->second;
}

Surf* SurfCache::get_deferred(const std::string& path) {
    pending.insert(path);
    return get(path);
}

Surf* SurfCache::get_loaded(const std::string& path) {
    const bool existed = surfaces.count(path) != 0;
    Surf* surf = get(path);
    if (!existed) surf->load();
    return surf;
}

void SurfCache::load_next_pending() {
    if (pending.empty()) return;
    const std::string path = *pending.begin();
    Surf* surf = get_loaded(path);
    pending.erase(pending.begin());
    // get_loaded leaves an existing handle alone, so one made earlier by get_deferred is loaded
    // here; an already loaded one returns at once.
    surf->load();
}

void SurfCache::unload_all() {
    // Zoomed copies are keyed by source pointer, so they go before the sources are freed.
    ZoomCache::instance().clear();
    for (auto& entry : surfaces) entry.second.unload();
}

void SurfCache::remember_loaded() {
    remembered.clear();
    for (const auto& entry : surfaces) {
        if (entry.second.is_loaded()) remembered.push_front(entry.first);
    }
}

void SurfCache::reload_remembered() {
    for (const std::string& path : remembered) get_loaded(path)->load();
    remembered.clear();
}

std::vector<std::string> SurfCache::paths() const {
    std::vector<std::string> out;
    out.reserve(surfaces.size());
    for (const auto& entry : surfaces) out.push_back(entry.first);
    return out;
}
