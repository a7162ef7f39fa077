/*
 * Keeps one track object per path in a cache that owns it, and queues each new path in a sorted
 * set, from which tracks load in path order rather than order of registration.
 */
#include "engine/audio/Mus.h"

#include <map>
#include <memory>
#include <set>

#include "engine/audio/AudioSwitch.h"
#include "engine/platform/ErrorReport.h"

namespace {

std::map<std::string, std::unique_ptr<Mus>>& music_cache() {
    // Never destroyed: the loaded samples stay reachable until exit.
    static auto* cache = new std::map<std::string, std::unique_ptr<Mus>>;
    return *cache;
}

std::set<std::string>& pending_music() {
    static auto* pending = new std::set<std::string>;
    return *pending;
}

}  // namespace

Mus* Mus::get(const std::string& path, Uint32 length_ms) {
    auto& cache = music_cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    Mus* mus = new Mus(path, length_ms);
    cache.emplace(path, std::unique_ptr<Mus>(mus));
    pending_music().insert(path);
    return mus;
}

bool Mus::has_pending() { return !pending_music().empty(); }

void Mus::load_next_pending() {
    auto& pending = pending_music();
    // Passes over paths whose track is already loaded, so one call tries at most one load.
    while (!pending.empty()) {
        // Copied because the erase destroys the string held in the set.
        const std::string path = *pending.begin();
        pending.erase(pending.begin());
        auto it = music_cache().find(path);
        if (it != music_cache().end() && !it->second->is_loaded()) {
            it->second->load();
            return;
        }
    }
}

void Mus::load() {
    // With audio off, music stays null; load_next_pending has already dropped the path by then, so
    // only a direct call to load can try again.
    if (music || !is_audio_enabled()) return;
    music = Mix_LoadMUS(path.c_str());
    // Silent from now on; said once, however often it is tried again.
    if (!music && !failure_reported) {
        failure_reported = true;
        E2::report_error("cannot load music \"" + path + "\": " + Mix_GetError());
    }
}
