/*
 * Takes the name of a new player and does not let go until there is one. Typing goes to the text
 * field first, and after each event it uses the continue button is enabled or disabled to match
 * whether the text is empty. Return and the button both end in accept_name, which fills the
 * current player's record and moves on to the main menu.
 */
#include "game/menus/NewPlayerScreen.h"

#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "game/menus/EnterNameDialog.h"
#include "game/menus/MainMenuScreen.h"
#include "game/players/Player.h"
#include "game/ui/ButtonImages.h"

namespace {

// Layout.
const char* const background_file = ".i/menu/newplayer_bg.jpg";
const char* const text_cursor_file = ".i/menu/cursor.png";
const ButtonImages continue_files = {".i/menu/continue_up.png", ".i/menu/continue_over.png",
                                     ".i/menu/continue_down.png", ".i/menu/continue_off.png",
                                     ".i/menu/menu_glow.png"};
const E2::Vec2<int> continue_at(313, 660);
const E2::Vec2<int> name_at(512, 334);
const E2::Vec2<int> text_cursor_at(509, 322);

}  // namespace

NewPlayerScreen new_player_screen;

void NewPlayerScreen::init(SurfCache& cache) {
    background.surf = cache.get(background_file);
    background.set_position(0, 0);
    fetch_button_images(cache, continue_button, continue_files);
    continue_button.set_position(continue_at);
    continue_button.add_listener(this);
    // The button starts disabled because no name has been typed yet; proc_event enables it with
    // the first character.
    continue_button.disable();
    name_field.font = &menu_font;
    name_field.alignment = TextSprite::centre;
    name_field.set_editable(true);
    name_field.max_length = max_player_name_length;
    name_field.set_position(name_at);
    name_field.cursor.surf = cache.get_deferred(text_cursor_file);
    name_field.cursor.set_position(text_cursor_at);
}

void NewPlayerScreen::on_enter() { background.load(); }

void NewPlayerScreen::on_leave() { background.unload(); }

void NewPlayerScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    continue_button.tick(now, elapsed);
    name_field.tick(now, elapsed);
}

void NewPlayerScreen::display(SDL_Surface* screen) {
    background.display(screen);
    name_field.display(screen);
    continue_button.display(screen);
}

bool NewPlayerScreen::proc_event(const SDL_Event& event) {
    // The quit keys are swallowed before the field or the button sees them.
    if (is_quit_event(&event)) return true;
    if (name_field.proc_event(event)) {
        // Checked after every event the field uses, so deleting the last character disables the
        // button again.
        continue_button.set_enabled(!name_field.text().empty());
        return true;
    }
    // The field keeps Return while it is empty, so a name is there.
    if (is_key_down(&event) && is_enter_key(event.key.keysym.sym)) {
        accept_name();
        return true;
    }
    return continue_button.proc_event(event) || background.proc_event(event);
}

bool NewPlayerScreen::on_click(ButtonSprite* button) {
    if (button != &continue_button) return false;
    accept_name();
    return true;
}

// Needs a current player and a name that is not empty; it does not check either, but relies on the
// disabled button and on the field's handling of Return.
void NewPlayerScreen::accept_name() {
    current_player->name = name_field.text();
    // Clearing the flag marks the slot as taken.
    current_player->is_empty = 0;
    switch_to(&main_menu_screen);
    // Has to come after the name is stored, since the greeting is built from the record.
    main_menu_screen.set_welcome_text();
}
