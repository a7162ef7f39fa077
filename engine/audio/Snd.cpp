#include "engine/audio/Snd.h"

#include <map>
#include <memory>
#include <set>

#include "engine/audio/AudioSwitch.h"
#include "engine/platform/ErrorReport.h"

namespace {

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

std::map<std::string, std::unique_ptr<Snd>>& sound_cache() {
    // Never destroyed: the loaded samples stay reachable until exit.
    static auto* cache = new std::map<std::string, std::unique_ptr<Snd>>;
    return *cache;
}

std::set<std::string>& pending_sounds() {
    static auto* pending = new std::set<std::string>;
    return *pending;
}

}  // namespace

Snd::Snd(std::string path, float volume) : path(std::move(path)), volume(clamp01(volume)) {}

Snd* Snd::get(const std::string& path, float volume) {
    auto& cache = sound_cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    Snd* snd = new Snd(path, volume);
    cache.emplace(path, std::unique_ptr<Snd>(snd));
    pending_sounds().insert(path);
    return snd;
}

bool Snd::has_pending() { return !pending_sounds().empty(); }

void Snd::load_next_pending() {
    auto& pending = pending_sounds();
    while (!pending.empty()) {
        // Copied, because the erase destroys the set's own string. Paths leave in sorted order,
        // and before the load, so the set drains even when audio is off or a file fails.
        const std::string path = *pending.begin();
        pending.erase(pending.begin());
        auto it = sound_cache().find(path);
        if (it != sound_cache().end() && !it->second->is_loaded()) {
            it->second->load();
            return;
        }
    }
}

void Snd::load() {
    if (chunk || !is_audio_enabled()) return;
    // The mixer closes the stream, also when it fails to decode.
    chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    // Silent from now on; said once, however often it is tried again.
    if (!chunk && !failure_reported) {
        failure_reported = true;
        E2::report_error("cannot load sound \"" + path + "\": " + Mix_GetError());
    }
}

void Snd::set_volume(float v) { volume = clamp01(v); }

int Snd::channel_volume() const {
    // Level 64 with an own volume of 0.5 gives 64 / 128 * 0.5 * 128 = 32.
    int v = static_cast<int>(static_cast<float>(sound_volume_level()) * (1.0f / 128.0f) * volume *
                             128.0f);
    if (v < 0) v = 0;
    if (v > 128) v = 128;
    return v;
}

void Snd::play_loops(int loops) {
    // The title may be left before its preloading reached this sound. One
    // that failed once is not read again at every play.
    if (!chunk && !failure_reported) load();
    if (!chunk) return;
    Mix_VolumeChunk(chunk, channel_volume());
    if (Mix_PlayChannelTimed(-1, chunk, loops, -1) < 0) SDL_GetError();
}

void Snd::play() { play_loops(0); }
// The mixer counts repeats after the first pass, so 3 plays need 2 loops. n must be at least 1,
// since -1 loops endlessly.
void Snd::play_times(int n) { play_loops(n - 1); }
