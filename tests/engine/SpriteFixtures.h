// Helpers for sprite tests: in-memory images and a view of the jobs a
// display queued.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"

// A loaded image handle of the given size, not entered in any cache.
inline std::unique_ptr<Surf> make_image(int w, int h, const std::string& name = "test") {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00,
                                          0x000000FF, 0xFF000000);
    return std::make_unique<Surf>(name, s);
}

// The jobs queued since the last call, which also empties the queue.
inline std::vector<BlitJob> take_jobs() {
    BlitJobManager& m = BlitJobManager::instance();
    std::vector<BlitJob> out;
    for (const BlitJob* j : m.jobs) out.push_back(*j);
    m.end_frame();
    m.invalidate();
    return out;
}

inline SDL_Event mouse_button(Uint8 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

inline SDL_Event mouse_motion(int x, int y, Uint8 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = state;
    return e;
}

inline SDL_Event key_down(int sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    return e;
}
