// A music track: registered by path with its stated length, loaded when a
// play job first starts it, never unloaded.
#pragma once

#include <SDL/SDL_mixer.h>

#include <string>

class Mus {
public:
    // The one record of a path; a known one keeps its stated length.
    static Mus* get(const std::string& path, Uint32 length_ms);
    static bool has_pending();
    static void load_next_pending();

    void load();
    bool is_loaded() const { return music != nullptr; }
    Uint32 get_length_ms() const { return length_ms; }
    Mix_Music* get_music() const { return music; }
    const std::string& get_path() const { return path; }

private:
    Mus(std::string path, Uint32 length_ms) : path(std::move(path)), length_ms(length_ms) {}

    std::string path;
    Mix_Music* music = nullptr;
    Uint32 length_ms;
    bool failure_reported = false;
};
