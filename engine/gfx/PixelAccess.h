// Single-pixel and row access to SDL surfaces of 1 to 4 bytes per pixel,
// through the surface's own format (masks, shifts, losses, palette, key).
// Nothing here locks; the callers lock around a whole blit.
#pragma once

#include <SDL/SDL.h>

namespace E2 {

using GetPixelRgba = void (*)(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b,
                              Uint8& a);
using GetPixelFirst = void (*)(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v);
using PutPixelRgba = void (*)(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b,
                              Uint8 a);

// 2-byte surfaces only.
void get_pixel_rgba16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a);
// 4-byte surfaces only.
void get_pixel_rgba32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a);
// Any size: 1-byte pixels read their palette colour, alpha 0 at the colour
// key when keyed and 255 otherwise; unknown sizes read 127 everywhere.
void get_pixel_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& r, Uint8& g, Uint8& b, Uint8& a);

// The red channel alone; 1-byte and unknown sizes read 127.
void get_pixel_first16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v);
void get_pixel_first32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v);
void get_pixel_first(SDL_Surface* s, Uint16 x, Uint16 y, Uint8& v);

// 1-byte and unknown sizes are never written.
void put_pixel_rgba16(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
void put_pixel_rgba32(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
void put_pixel_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// The dedicated form for 2 and 4 bytes per pixel, the any-size form otherwise.
GetPixelRgba pick_get_pixel_rgba(const SDL_Surface* s);
GetPixelFirst pick_get_pixel_first(const SDL_Surface* s);
PutPixelRgba pick_put_pixel_rgba(const SDL_Surface* s);

// The value the writers store for (r, g, b, a) in this format.
Uint32 map_pixel_rgba(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// count pixels from (x, y) rightwards to or from byte quads r, g, b, a.
void read_row_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint16 count, Uint8* quads);
void write_row_rgba(SDL_Surface* s, Uint16 x, Uint16 y, Uint16 count, const Uint8* quads);

}  // namespace E2
