/*
 * Splits SDL's application state bit mask into three flags of 0 or 1.
 */
#include "engine/core/AppState.h"

#include <SDL/SDL.h>

void AppState::refresh() {
    const Uint8 s = SDL_GetAppState();
    active = (s & SDL_APPACTIVE) ? 1 : 0;
    input_focus = (s & SDL_APPINPUTFOCUS) ? 1 : 0;
    mouse_focus = (s & SDL_APPMOUSEFOCUS) ? 1 : 0;
}
