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

// The pairs of formats whose per-pixel alpha blit SDL draws as
// sdl_alpha_channel says: 4-byte pixels, the same colour bytes in the low
// three bytes of both, the source's alpha in the top byte and the
// destination's top byte its alpha or unused.
bool sdl_alpha_layouts(const SDL_PixelFormat* src, const SDL_PixelFormat* dst);

// That blit on such a pair, already clipped and locked.
void blit32_sdl_alpha(SDL_Surface* src, SDL_Surface* dst, const UnscaledClip& c);

// Which loops the 32-bit path may use: the widest the processor has (the
// default), at most SSE2, or plain integer code. The tests check every level
// against the same reference.
enum class Blit32Lanes { Widest, Sse2, Scalar };
void blit32_use_lanes(Blit32Lanes lanes);

}  // namespace E2
