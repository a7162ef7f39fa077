/*
 * Carries one check box between the screen and the current player's record: on_enter copies the
 * flag into the box, and on_leave copies it back and saves. Derived classes decide what the button
 * and a quit event do, through on_button and on_quit.
 */
#include "game/menus/RulesScreen.h"

#include "engine/core/EventPredicates.h"
#include "engine/gfx/SurfCache.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"

namespace {

// Layout.
const char* const background_file = ".i/menu/howtoplay_bg.jpg";
const char* const check_mark_file = ".i/menu/checkbox.png";
const E2::Vec2<int> button_at(313, 670);
const E2::Vec2<int> show_box_at(13, 692);

}  // namespace

RulesScreen::RulesScreen(const ButtonImages& files, const E2::Rect<int>& click_area)
    : button_files(files), box_click_area(click_area) {}

void RulesScreen::init(SurfCache& cache) {
    background.surf = cache.get(background_file);
    background.set_position(0, 0);
    fetch_button_images(cache, button, button_files);
    button.set_position(button_at);
    button.add_listener(this);
    show_box.images[1] = cache.get(check_mark_file);
    show_box.set_position(show_box_at);
    // Only a starting state that needs no player; on_enter replaces it with the player's own.
    show_box.set_checked(1);
    show_box.hit_rect = new E2::Rect<int>(box_click_area);
}

void RulesScreen::on_enter() {
    background.load();
    show_box.load();
    show_box.set_checked(current_player->show_how_to_play ? 1 : 0);
}

void RulesScreen::on_leave() {
    background.unload();
    // Stored before save_players, so that the new choice is in what gets saved. current_player
    // must still be the player from on_enter, or the box would be written into another record.
    current_player->show_how_to_play = show_box.checked;
    save_players();
    show_box.unload();
}

void RulesScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    button.tick(now, elapsed);
    show_box.tick(now, elapsed);
}

void RulesScreen::display(SDL_Surface* screen) {
    background.display(screen);
    button.display(screen);
    show_box.display(screen);
}

bool RulesScreen::proc_event(const SDL_Event& event) {
    if (is_quit_event(&event)) {
        on_quit();
        return true;
    }
    return button.proc_event(event) || show_box.proc_event(event) || background.proc_event(event);
}

bool RulesScreen::on_click(ButtonSprite* clicked) {
    if (clicked != &button) return false;
    on_button();
    return true;
}
