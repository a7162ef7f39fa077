// Rectangle fills that blend a colour into the destination, and a straight
// line across a rectangle. They clip to the surface's bounds only, not to its
// clip rectangle. A null rectangle is the whole surface.
#pragma once

#include <SDL/SDL.h>

#include "engine/gfx/Colour.h"

namespace E2 {

// 0, or -1 when the destination is missing or cannot be locked. The colour's
// alpha only gates (0 draws nothing).
int fill_rect_additive(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour);
int fill_rect_multiply(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour);
int fill_rect_dodge(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour);

// From the rectangle's first pixel to its last, unblended, alpha included.
void draw_rect_line(SDL_Surface* dst, const SDL_Rect* rect, const Colour& colour);

}  // namespace E2
