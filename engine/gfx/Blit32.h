// The 32-bit pixel loops: the case the game runs on (4-byte images onto the
// 4-byte screen). They read and write the words directly instead of through
// the per-pixel reader and writer, and match those bit for bit.
#pragma once

#include <SDL/SDL.h>

#include "engine/gfx/BlendPixel.h"
#include "engine/gfx/BlitClip.h"
#include "engine/gfx/ScaledWalk.h"

namespace E2 {

// False, drawing nothing, when either surface is not a 4-byte format with
// 8-bit byte-aligned channels; the caller then takes the any-format loop.
template <BlendKind K>
bool blit32_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst,
                     const UnscaledClip& c);

template <BlendKind K>
bool blit32_scaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, ScaledWalk& wx,
                   ScaledWalk& wy, const SDL_Rect& d);

}  // namespace E2
