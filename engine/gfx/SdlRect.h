// An engine rectangle as SDL's 16-bit one. The fields are narrowed as they
// are: the caller has cut or checked the rectangle to fit first.
#pragma once

#include <SDL/SDL.h>

#include "engine/platform/Rect.h"

namespace E2 {

inline SDL_Rect to_sdl(const Rect<int>& r) {
    SDL_Rect out;
    out.x = static_cast<Sint16>(r.x);
    out.y = static_cast<Sint16>(r.y);
    out.w = static_cast<Uint16>(r.w);
    out.h = static_cast<Uint16>(r.h);
    return out;
}

}  // namespace E2
