// Clipping of unscaled and scaled blits against the surfaces and the
// destination's clip rectangle, and two small rectangle helpers.
#pragma once

#include <SDL/SDL.h>

namespace E2 {

// Unscaled: clips the source rectangle (none = whole source) to the source
// and the destination position (none = 0, 0) to the destination's clip
// rectangle. False when a surface is missing or nothing is left.
bool clip_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst, const SDL_Rect* drect,
               SDL_Rect& out_src, SDL_Rect& out_dst);

// Scaled: the destination rectangle (none = whole destination) sets the
// scale. False when a surface is missing or nothing is left; the results
// are then not to be used.
bool clip_scaled_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                      const SDL_Rect* drect, SDL_Rect& out_src, SDL_Rect& out_dst);

// True when the intersection is non-empty.
bool rect_intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out);

// The second corner is an exclusive bound.
void rect_from_corners(int x1, int y1, int x2, int y2, SDL_Rect& out);

// Clip of an unscaled blit as the blitters do it, in full-width integers.
struct UnscaledClip {
    int sx, sy, dx, dy, w, h;
};
bool clip_unscaled(const SDL_Surface* src, const SDL_Rect& srect, int dx, int dy,
                   const SDL_Surface* dst, UnscaledClip& out);

// The clip SDL_UpperBlit makes (none = whole source, none = position 0, 0):
// the same steps as clip_unscaled, except that a source rectangle reaching
// left of or above the source moves the destination position within its
// 16-bit field, where it wraps, so that a far-off blit may land on the
// surface.
bool clip_upper_blit(const SDL_Surface* src, const SDL_Rect* srect, const SDL_Surface* dst,
                     const SDL_Rect* drect, UnscaledClip& out);

}  // namespace E2
