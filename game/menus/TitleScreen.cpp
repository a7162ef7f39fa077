/*
 * Works in two phases, told apart by what is still pending. While images or sounds wait, tick
 * loads them and display shows the loading picture; after that tick advances the pulse and display
 * draws the click-to-begin picture with it. Images load before sounds, and only pending images
 * hold back the player's input. on_click picks the next screen by whether the current player is
 * empty.
 */
#include "game/menus/TitleScreen.h"

#include <cmath>

#include "engine/audio/Snd.h"
#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/PointerSprite.h"
#include "game/menus/MainMenuScreen.h"
#include "game/menus/NewPlayerScreen.h"
#include "game/players/Player.h"
#include "game/ui/ButtonImages.h"

namespace {

// Layout.
const char* const background_file = ".i/menu/title_bg.jpg";
const char* const loading_file = ".i/menu/loading.png";
// The button is never drawn as one: its picture breathes in its place.
const ButtonImages click_to_begin_files = {".i/menu/clicktobegin.png", ".i/menu/clicktobegin.png",
                                           ".i/menu/clicktobegin.png", nullptr, nullptr};
const E2::Vec2<int> click_to_begin_at(313, 651);
const E2::Vec2<int> loading_at(313, 651);
const E2::Vec2<int> screen_centre(512, 384);

// Each frame loads whole files until this much of it has gone.
constexpr Uint32 preload_budget_ms = 32;
// pulse_alpha divides by the same 4000 written as a literal, so the two have to change together.
constexpr Uint32 pulse_period_ms = 4000;

// Loads with `load_next` while `waiting` and the frame's budget lasts; at
// least one file per frame.
void preload(Uint32 now, bool (*waiting)(), void (*load_next)()) {
    // The first load runs untested, so callers check beforehand that something is waiting. The
    // budget counts from now, not from this call: if 20 ms have already gone, no further file is
    // started once another 12 have passed. It is tested only between files, so one slow file can
    // overrun it.
    do {
        load_next();
    } while (waiting() && SDL_GetTicks() - now < preload_budget_ms);
}

bool images_pending() { return SurfCache::instance().has_pending(); }
void load_next_image() { SurfCache::instance().load_next_pending(); }
bool anything_pending() { return images_pending() || Snd::has_pending(); }

}  // namespace

TitleScreen title_screen;

// Single precision throughout, the sine taken in double: the breath
// starts dim (64) and peaks (255) half-way.
int TitleScreen::pulse_alpha(Uint32 pulse) {
    // The remainder is taken in integers, so precision does not suffer as the pulse count grows.
    // The angle starts a quarter turn back, where the sine is -1: 0 ms gives 64, 1000 ms gives 64
    // + 95 = 159, and 2000 ms gives 255.
    const float t = static_cast<float>(pulse % pulse_period_ms) / 4000.0f;
    const float angle = t * 6.2831855f - 1.5707964f;
    const float wave = static_cast<float>(std::sin(static_cast<double>(angle)));
    return 64 + static_cast<int>(191.0f * (0.5f * wave + 0.5f));
}

void TitleScreen::init(SurfCache& cache) {
    background.surf = cache.get_loaded(background_file);
    background.set_position(0, 0);
    fetch_button_images(cache, click_to_begin, click_to_begin_files);
    click_to_begin.set_position(click_to_begin_at);
    click_to_begin.add_listener(this);
    loading.surf = cache.get_loaded(loading_file);
    loading.set_position(loading_at);
}

void TitleScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    click_to_begin.tick(now, elapsed);
    loading.tick(now, elapsed);
    // The early returns here and below keep the pulse from advancing and the pointer from being
    // shown by tick until both queues are empty.
    if (images_pending()) {
        preload(now, images_pending, load_next_image);
        return;
    }
    if (Snd::has_pending()) {
        preload(now, Snd::has_pending, Snd::load_next_pending);
        return;
    }
    show_pointer();
    pulse_ms += elapsed;
}

void TitleScreen::show_pointer() {
    // tick calls this on every frame once loading is done; without this test the mouse would be
    // warped back to the centre each time.
    if (pointer_sprite.is_visible()) return;
    SDL_WarpMouse(static_cast<Uint16>(screen_centre.x), static_cast<Uint16>(screen_centre.y));
    pointer_sprite.show();
}

void TitleScreen::display(SDL_Surface* screen) {
    background.display(screen);
    if (anything_pending()) {
        loading.display(screen);
        return;
    }
    Surf* picture = click_to_begin.surf;
    if (!Surf::is_loaded(picture)) return;
    BlitJobManager::instance().add(BlitJob(BlitJob::surf, BlitJob::alpha, picture,
                                           E2::Rect<int>(click_to_begin.x, click_to_begin.y, 0, 0),
                                           0x000000FF, pulse_alpha(pulse_ms)));
}

// Once the images are in, a release anywhere goes on, even while the
// sounds are still loading.
bool TitleScreen::proc_event(const SDL_Event& event) {
    if (!images_pending() && click_to_begin.proc_event(event)) return true;
    if (background.proc_event(event)) return true;
    // A release that neither the button nor the background took is treated as a click on the
    // button.
    if (!images_pending() && (is_mouse_up(&event) || is_key_up(&event))) on_click(&click_to_begin);
    return true;
}

bool TitleScreen::on_click(ButtonSprite* button) {
    if (images_pending() || button != &click_to_begin) return false;
    if (current_player->is_empty) {
        switch_to(&new_player_screen);
    } else {
        main_menu_screen.set_welcome_text();
        switch_to(&main_menu_screen);
    }
    return true;
}

void TitleScreen::on_leave() {
    background.unload();
    if (click_to_begin.images[ButtonSprite::up]) click_to_begin.images[ButtonSprite::up]->unload();
    // The player can leave while sounds are still loading, before tick has shown the pointer, so
    // it is shown here at the latest.
    show_pointer();
}
