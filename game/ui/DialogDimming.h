// The dimming under every dialog: black at 51 of 255 over the whole
// screen, so that the screen behind shows through, darker, while the
// dialog holds the input.
#pragma once

#include <SDL/SDL.h>

void queue_dialog_dimming(SDL_Surface* screen);
