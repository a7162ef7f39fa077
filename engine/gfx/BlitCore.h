// The common steps of every surface blitter after its opacity test: lock,
// clip, choose the pixel path, walk the pixels, unlock.
#pragma once

#include <SDL/SDL.h>

#include "engine/gfx/BlendPixel.h"

namespace E2 {

// Unscaled: the source lands at (dx, dy).
int run_unscaled_blit(BlendKind kind, const BlendParams& p, SDL_Surface* src, const SDL_Rect* srect,
                      SDL_Surface* dst, int dx, int dy);

// Scaled: the destination rectangle (null = whole destination) sets the scale.
int run_scaled_blit(BlendKind kind, const BlendParams& p, SDL_Surface* src, const SDL_Rect* srect,
                    SDL_Surface* dst, const SDL_Rect* drect);

}  // namespace E2
