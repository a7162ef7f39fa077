// The engine's software blend blitters: matte, alpha, additive, multiply and
// dodge, each unscaled, scaled (nearest neighbour) and at full strength, plus
// a scaled copy and the mask tint.
//
// All return 0 when done (also when the opacity or the clip left nothing to
// draw) and -1 when a surface is missing or cannot be locked. A null source rectangle is
// the whole source; the unscaled forms use only x and y of the destination
// rectangle (null = 0, 0); the scaled forms take their scale from it (null =
// the whole destination). Drawing respects the destination's clip rectangle.
#pragma once

#include <SDL/SDL.h>

#include "engine/gfx/Colour.h"
#include "engine/platform/Vec2.h"

namespace E2 {

int blit_surf_matte(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 opacity);
// Opacity 255 is SDL's own per-pixel alpha blit, to the byte (sdl_alpha_blit);
// its clip too, and the caller's rectangles are not rewritten.
int blit_surf_alpha(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 opacity);
int blit_surf_additive(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const SDL_Rect* drect, Uint8 opacity);
int blit_surf_multiply(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const SDL_Rect* drect, Uint8 opacity);
int blit_surf_dodge(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 opacity);

// Opacity 255 goes to the full-strength form (the matte to the alpha one).
int blit_surf_scale_matte(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 opacity);
int blit_surf_scale_alpha(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 opacity);
int blit_surf_scale_additive(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect, Uint8 opacity);
int blit_surf_scale_multiply(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect, Uint8 opacity);
int blit_surf_scale_dodge(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 opacity);

// Full strength: the source's own alpha weights (alpha, additive) or gates
// (multiply, dodge) each pixel.
int blit_scale_alpha_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect);
int blit_scale_additive_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect);
int blit_scale_multiply_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect);
int blit_scale_dodge_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect);
int blit_additive_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const Vec2<int>* dpos);
int blit_multiply_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const Vec2<int>* dpos);
int blit_dodge_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const Vec2<int>* dpos);

// All four channels, no blending.
int blit_scale_copy(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect);

// Adds colour (its alpha unused) to the destination in proportion to the
// mask's red channel and the intensity; scaled like the scaled forms.
int blit_mask_tint(SDL_Surface* mask, const SDL_Rect* mrect, SDL_Surface* dst,
                   const SDL_Rect* drect, const Colour& colour, Uint8 intensity);

}  // namespace E2
