// Surf: the stable handle of one image file. Screens fetch their handles
// once at start-up and keep them; the pixels come and go (screen entered
// and left, window and full screen swapped) while the handle stays.
#pragma once

#include <SDL/SDL.h>

#include <string>

class Surf {
public:
    // The loaded pixels in the display format with alpha; null while the
    // image is not loaded. Owned.
    SDL_Surface* surface;
    // Relative to the bundle's Contents folder, e.g. ".i/menu/cursor_normal.png".
    const std::string path;

    Surf(const std::string& path, SDL_Surface* surface);
    // Frees the pixels without touching the zoom cache: handles die only at
    // process exit, when the cache may already be gone.
    ~Surf();
    Surf(const Surf&) = delete;
    Surf& operator=(const Surf&) = delete;

    // Reads the file past its 8-byte prefix and converts it to the display
    // format. A file that does not open is reported (MissingImageFile.h);
    // one that does not decode or convert simply stays unloaded.
    void load();
    // Frees the pixels and the zoomed copy made from them.
    void unload();

    int width() const;
    int height() const;
    bool is_loaded() const { return surface != nullptr; }
    // For handles that may be null.
    static bool is_loaded(const Surf* s) { return s != nullptr && s->surface != nullptr; }
};
