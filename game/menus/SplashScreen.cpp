/*
 * Adds up the elapsed time in tick, turns it into the logo's opacity in display, and hands over to
 * the title once the time is up. Leaving releases the logo and starts the looped menu music.
 */
#include "game/menus/SplashScreen.h"

#include "engine/audio/MusicCtl.h"
#include "engine/audio/SoundHandles.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "game/menus/TitleScreen.h"

namespace {

// Layout.
const char* const logo_file = ".i/menu/splashlogo.png";
const E2::Vec2<int> logo_at(312, 184);

constexpr Uint32 fade_ms = 1000;
// Has to stay three times fade_ms: with a longer splash the falling part of logo_alpha would start
// above 255.
constexpr Uint32 splash_ms = 3000;
constexpr int menu_music_fade_in_ms = 500;

}  // namespace

SplashScreen splash_screen;

int SplashScreen::logo_alpha(Uint32 t) {
    // Multiplies before dividing, as t / fade_ms alone would be 0 for the whole fade. At 500 ms
    // this gives 127, and so does the fall at 2500 ms.
    if (t < fade_ms) return static_cast<int>(t * 255 / fade_ms);
    if (t < 2 * fade_ms) return 255;
    if (t < splash_ms) return static_cast<int>((splash_ms - t) * 255 / fade_ms);
    return -1;
}

void SplashScreen::init(SurfCache& cache) {
    logo.surf = cache.get_loaded(logo_file);
    logo.set_position(logo_at);
}

void SplashScreen::tick(Uint32 now, Uint32 elapsed) {
    logo.tick(now, elapsed);
    elapsed_ms += elapsed;
    if (elapsed_ms < splash_ms) return;
    // The stack is then empty, so the title comes in from black.
    pop_screen(screen_stack);
    switch_to(&title_screen);
}

void SplashScreen::display(SDL_Surface* screen) {
    BlitJobManager& jobs = BlitJobManager::instance();
    jobs.add(BlitJob(BlitJob::rect, BlitJob::alpha, nullptr,
                     E2::Rect<int>(0, 0, screen->w, screen->h), 0x000000FF, 255));
    const int alpha = logo_alpha(elapsed_ms);
    if (alpha < 0 || !Surf::is_loaded(logo.surf)) return;
    // The zero width and height stand for the picture's own size.
    jobs.add(BlitJob(BlitJob::surf, BlitJob::alpha, logo.surf, E2::Rect<int>(logo.x, logo.y, 0, 0),
                     0x000000FF, alpha));
}

bool SplashScreen::proc_event(const SDL_Event&) { return false; }

void SplashScreen::on_leave() {
    logo.unload();
    MusicCtl::instance().play_looped(mus_menu, menu_music_fade_in_ms);
}
