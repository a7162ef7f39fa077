// SDL's per-pixel alpha blit, drawn by our own loops where the surfaces are
// the kind the game draws (4-byte images with their alpha on top, onto a
// 4-byte screen of the same colour order) and handed to SDL_UpperBlit
// otherwise. Either way the pixels, the return value and the clip are SDL's:
// SDL's loop for this case runs at a tenth of the speed of ours.
#pragma once

#include <SDL/SDL.h>

namespace E2 {

// Draws as SDL_UpperBlit(src, srect, dst, drect) does and returns what it
// returns, but leaves the caller's rectangles as they were.
int sdl_alpha_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                   const SDL_Rect* drect);

// True when sdl_alpha_blit draws with its own loop rather than SDL's.
bool sdl_alpha_blit_is_ours(const SDL_Surface* src, const SDL_Surface* dst);

}  // namespace E2
