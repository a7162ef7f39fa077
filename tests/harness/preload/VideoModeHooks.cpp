// A window opened at "the display's depth" gets the script's depth, as on
// a desktop; the dummy driver alone would make it 8-bit and palettized.
#include <SDL/SDL.h>

#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Session.h"

extern "C" {

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    if (bpp == 0) bpp = static_cast<int>(e2h::session().script.display_bpp);
    return E2H_REAL(SDL_SetVideoMode)(width, height, bpp, flags);
}

}  // extern "C"
