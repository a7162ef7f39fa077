// Saves a surface as an 8-bit RGB PNG, read through the surface's own pixel
// format so that any depth works.
#pragma once

#include <SDL/SDL.h>

#include <string>

namespace e2h {

bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace e2h
