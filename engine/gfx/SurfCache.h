// SurfCache: the map from image paths to their Surf handles. Handles are
// made on first request and live until the process ends, so a screen may
// keep the pointers it fetched in init. Besides plain lookup the cache
// queues images for preloading (spread over frames by the title screen)
// and unloads and reloads everything around a change of video mode.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Surf.h"

class SurfCache {
public:
    SurfCache() = default;
    SurfCache(const SurfCache&) = delete;
    SurfCache& operator=(const SurfCache&) = delete;

    // The global cache that every screen's init is given.
    static SurfCache& instance();

    // The path's handle, made unloaded when it is new. Never loads.
    Surf* get(const std::string& path);
    // As get, and queues the path for preloading.
    Surf* get_deferred(const std::string& path);
    // As get, but a handle made by this call is loaded at once; an existing
    // handle comes back as it is, loaded or not.
    Surf* get_loaded(const std::string& path);

    bool has_pending() const { return !pending.empty(); }
    // Loads the first pending path in byte order, if any.
    void load_next_pending();

    // Frees every image's pixels and the zoomed copies; every handle stays
    // valid.
    void unload_all();
    // Notes which images are loaded, so that reload_remembered can bring
    // back exactly those after unload_all.
    void remember_loaded();
    void reload_remembered();

    std::size_t size() const { return surfaces.size(); }
    // Every path that has a handle, in byte order.
    std::vector<std::string> paths() const;

private:
    // std::map never moves its nodes, which keeps the handles stable.
    std::map<std::string, Surf> surfaces;
    // Descending path order, as remember_loaded fills it from the front.
    std::list<std::string> remembered;
    std::set<std::string> pending;
};
