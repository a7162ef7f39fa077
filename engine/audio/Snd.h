// A sound effect: registered by path at start-up, loaded once (by the
// title screen's preloading or on first use) and never unloaded.
#pragma once

#include <SDL/SDL_mixer.h>

#include <string>

class Snd {
public:
    // The one record of a path; a new one gets the (clamped) volume and
    // waits in the pending set, a known one keeps its own volume.
    static Snd* get(const std::string& path, float volume);
    static bool has_pending();
    // Loads at most one pending sound, passing over loaded ones.
    static void load_next_pending();

    void load();
    // Both load the sound first when it is not loaded yet.
    void play();
    void play_times(int n);
    bool is_loaded() const { return chunk != nullptr; }
    float get_volume() const { return volume; }
    void set_volume(float v);
    const std::string& get_path() const { return path; }

    // The mixer volume a play uses: the global sound volume scaled by the
    // sound's own, 0..128.
    int channel_volume() const;

private:
    Snd(std::string path, float volume);
    void play_loops(int loops);

    std::string path;
    Mix_Chunk* chunk = nullptr;
    float volume;
    bool failure_reported = false;
};
