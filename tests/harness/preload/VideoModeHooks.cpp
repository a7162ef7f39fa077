// A window opened at "the display's depth" gets the script's depth, as on
// a desktop; the dummy driver alone would make it 8-bit and palettized.
// Until the first mode is set SDL's video info can report the script's
// desktop size, which the dummy driver leaves at 0 x 0. A script can make
// every mode fail, as on a display that cannot show it.
#include <SDL/SDL.h>

#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Session.h"

extern "C" {

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    if (e2h::session().script.refuse_video_mode) {
        SDL_SetError("the display refused %dx%d", width, height);
        return nullptr;
    }
    if (bpp == 0) bpp = static_cast<int>(e2h::session().script.display_bpp);
    return E2H_REAL(SDL_SetVideoMode)(width, height, bpp, flags);
}

const SDL_VideoInfo* SDL_GetVideoInfo(void) {
    const SDL_VideoInfo* info = E2H_REAL(SDL_GetVideoInfo)();
    const e2h::Script& script = e2h::session().script;
    if (!info || script.desktop_w == 0 || SDL_GetVideoSurface()) return info;
    static SDL_VideoInfo desktop;
    desktop = *info;
    desktop.current_w = script.desktop_w;
    desktop.current_h = script.desktop_h;
    return &desktop;
}

}  // extern "C"
