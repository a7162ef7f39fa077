/*
 * Shows one row per player slot, where a player can be picked, created or deleted. row_state
 * derives each row's condition afresh from the player records, and drawing, event routing and
 * clicks all branch on it. Buttons report to on_click, which opens a dialog for a creation or
 * deletion and remembers the row; proc_event carries the change out once that dialog has closed.
 * The texts and enabled flags are copies, so refresh_rows must follow a change to the records.
 * init comes before all of this, since it sets up images, positions and listeners.
 */
#include "game/menus/ChoosePlayerScreen.h"

#include <string>

#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "game/menus/EnterNameDialog.h"
#include "game/menus/MainMenuScreen.h"
#include "game/ui/ButtonImages.h"

namespace {

// Layout: row i starts at y 163 + 101 i. Within a row the player button
// stands at x 41, the check mark at (64, +23), the name at (129, +28), the
// score ends at x 777 (+25), and the create or delete button at x 826.
const char* const background_file = ".i/menu/chooseplayer_bg.jpg";
const char* const check_mark_file = ".i/menu/checkbox.png";
const ButtonImages main_menu_files = {".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png",
                                      ".i/menu/mainmenu_down.png", nullptr,
                                      ".i/menu/menu_glow.png"};
// The plate never changes: its hover shows only through its glow.
const ButtonImages player_files = {".i/menu/player_up.png", ".i/menu/player_up.png",
                                   ".i/menu/player_up.png", ".i/menu/player_up.png",
                                   ".i/menu/player_over.png"};
// No off picture: this button is drawn only in an empty row, where refresh_rows enables it.
const ButtonImages create_files = {".i/menu/create_up.png", ".i/menu/create_over.png",
                                   ".i/menu/create_down.png", nullptr,
                                   ".i/menu/createdelete_glow.png"};
// The off picture matters here, because the current player's row shows its delete button disabled.
const ButtonImages delete_files = {".i/menu/delete_up.png", ".i/menu/delete_over.png",
                                   ".i/menu/delete_down.png", ".i/menu/delete_off.png",
                                   ".i/menu/createdelete_glow.png"};
const E2::Vec2<int> main_menu_at(313, 670);
constexpr int first_row_y = 163;
constexpr int row_pitch = 101;
constexpr int player_button_x = 41;
constexpr int side_button_x = 826;
constexpr int name_x = 129;
constexpr int name_dy = 28;
constexpr int score_right_x = 777;
constexpr int score_dy = 25;

// Written out, not computed: row 2 is 163 + 101 * 2 = 365, plus 23 for the mark, giving 388. A
// change to first_row_y or row_pitch must be repeated here.
const E2::Vec2<int> check_mark_positions[player_slot_count] = {
    {64, 186}, {64, 287}, {64, 388}, {64, 489}, {64, 590}};

int row_y(int row) { return first_row_y + row_pitch * row; }

}  // namespace

ChoosePlayerScreen choose_player_screen;

// The current player is tested first, so that slot never counts as named or empty, and this screen
// neither deletes it nor creates over it.
ChoosePlayerScreen::Row ChoosePlayerScreen::row_state(int slot) {
    const Player& r = player_record(slot);
    if (is_current_player(r)) return Row::current;
    return r.is_empty ? Row::empty : Row::named;
}

// Sets the texts, but leaves the enabled flags and the check mark's place to refresh_rows.
void ChoosePlayerScreen::init(SurfCache& cache) {
    background.surf = cache.get(background_file);
    background.set_position(0, 0);
    for (int i = 0; i < player_slot_count; ++i) {
        fetch_plain_button_images(cache, player_buttons[i], player_files);
        player_buttons[i].set_position(E2::Vec2<int>(player_button_x, row_y(i)));
        player_buttons[i].add_listener(this);
        fetch_plain_button_images(cache, create_buttons[i], create_files);
        create_buttons[i].set_position(E2::Vec2<int>(side_button_x, row_y(i)));
        create_buttons[i].add_listener(this);
        fetch_plain_button_images(cache, delete_buttons[i], delete_files);
        // The same spot as the create button; the row's state decides which of the two is drawn
        // and gets events.
        delete_buttons[i].set_position(E2::Vec2<int>(side_button_x, row_y(i)));
        delete_buttons[i].add_listener(this);
        const Player& r = player_record(i);
        name_texts[i].font = &menu_font;
        name_texts[i].set_position(name_x, row_y(i) + name_dy);
        name_texts[i].text() = r.name;
        score_texts[i].font = &menu_font;
        score_texts[i].alignment = TextSprite::right;
        score_texts[i].set_position(score_right_x, row_y(i) + score_dy);
        score_texts[i].text() = std::to_string(r.score);
    }
    fetch_button_images(cache, main_menu_button, main_menu_files);
    main_menu_button.set_position(main_menu_at);
    main_menu_button.add_listener(this);
    check_mark.surf = cache.get(check_mark_file);
    delete_dialog.init(cache);
}

// Must cover the same images as unload_images, since the two run in pairs on entering and leaving.
// The main menu button is in neither.
void ChoosePlayerScreen::load_images() {
    background.load();
    for (int i = 0; i < player_slot_count; ++i) {
        load_button_images(player_buttons[i]);
        load_button_images(create_buttons[i]);
        load_button_images(delete_buttons[i]);
    }
    check_mark.load();
}

void ChoosePlayerScreen::unload_images() {
    background.unload();
    for (int i = 0; i < player_slot_count; ++i) {
        unload_button_images(player_buttons[i]);
        unload_button_images(create_buttons[i]);
        unload_button_images(delete_buttons[i]);
    }
    check_mark.unload();
}

void ChoosePlayerScreen::on_enter() { load_images(); }

void ChoosePlayerScreen::on_leave() { unload_images(); }

void ChoosePlayerScreen::refresh() { refresh_rows(); }

void ChoosePlayerScreen::refresh_rows() {
    for (int i = 0; i < player_slot_count; ++i) {
        const Row state = row_state(i);
        player_buttons[i].set_enabled(state != Row::empty);
        create_buttons[i].set_enabled(state == Row::empty);
        delete_buttons[i].set_enabled(state == Row::named);
        if (state == Row::current) check_mark.set_position(check_mark_positions[i]);
        const Player& r = player_record(i);
        name_texts[i].text() = r.name;
        score_texts[i].text() = std::to_string(r.score);
    }
    // Selecting, creating and deleting all end in refresh_rows, so the main menu's greeting is
    // renewed here once for all three.
    main_menu_screen.set_welcome_text();
}

void ChoosePlayerScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    main_menu_button.tick(now, elapsed);
    for (int i = 0; i < player_slot_count; ++i) {
        player_buttons[i].tick(now, elapsed);
        create_buttons[i].tick(now, elapsed);
        delete_buttons[i].tick(now, elapsed);
        name_texts[i].tick(now, elapsed);
        score_texts[i].tick(now, elapsed);
    }
    delete_dialog.tick(now, elapsed);
    check_mark.tick(now, elapsed);
    enter_name_dialog.tick(now, elapsed);
}

void ChoosePlayerScreen::display(SDL_Surface* screen) {
    background.display(screen);
    main_menu_button.display(screen);
    for (int i = 0; i < player_slot_count; ++i) {
        player_buttons[i].display(screen);
        // The current row falls to the delete branch too, where its button appears disabled.
        if (row_state(i) == Row::empty)
            create_buttons[i].display(screen);
        else
            delete_buttons[i].display(screen);
        name_texts[i].display(screen);
        score_texts[i].display(screen);
    }
    check_mark.display(screen);
    // The dialogs come last so that they lie over the rows.
    delete_dialog.display(screen);
    enter_name_dialog.display(screen);
}

bool ChoosePlayerScreen::proc_event(const SDL_Event& event) {
    // An open dialog takes the event whole: nothing beneath it, not even the quit test below, sees
    // it.
    if (delete_dialog.open) {
        const bool used = delete_dialog.proc_event(event);
        // Tested right after the event that may have closed the dialog, so an old result of 1
        // cannot delete a slot again later.
        if (!delete_dialog.open && delete_dialog.result == 1) {
            reset_player_slot(static_cast<unsigned>(delete_row));
            refresh_rows();
        }
        return used;
    }
    if (enter_name_dialog.shown) {
        const bool used = enter_name_dialog.proc_event(event);
        if (!enter_name_dialog.shown) {
            // Selecting comes first because the name is written through current_player, which must
            // already be the new slot.
            select_player(create_row);
            current_player->name = enter_name_dialog.text();
            refresh_rows();
        }
        return used;
    }
    // Leaving by a quit event takes the same path as a click on the main menu button.
    if (is_quit_event(&event)) return on_click(&main_menu_button);
    for (int i = 0; i < player_slot_count; ++i) {
        // The result is dropped on purpose of the loop: each row is offered the event, even after
        // another has used it.
        player_buttons[i].proc_event(event);
        // Read after the player button has had the event: a click that just selected this row
        // makes it current, so its delete button is passed over.
        switch (row_state(i)) {
            case Row::current:
                break;
            case Row::empty:
                create_buttons[i].proc_event(event);
                break;
            case Row::named:
                delete_buttons[i].proc_event(event);
                break;
        }
    }
    // The background is offered the event only if the main menu button did not use it.
    return main_menu_button.proc_event(event) || background.proc_event(event);
}

// Checks the row's state again before acting. A row button's click counts as handled even when the
// state forbids the action; false is returned only for a button that is not of this screen.
bool ChoosePlayerScreen::on_click(ButtonSprite* button) {
    for (int i = 0; i < player_slot_count; ++i) {
        const Row state = row_state(i);
        if (button == &player_buttons[i]) {
            if (state == Row::named) {
                select_player(i);
                refresh_rows();
                // Comes after refresh_rows so that hover is the state left standing, as the
                // pointer is still on the plate.
                player_buttons[i].set_state(ButtonSprite::over);
            }
            return true;
        }
        if (button == &delete_buttons[i]) {
            if (state == Row::named) {
                // Kept for proc_event, since the answer arrives with a later event.
                delete_row = i;
                delete_dialog.show();
            }
            return true;
        }
        if (button == &create_buttons[i]) {
            if (state == Row::empty) {
                create_row = i;
                enter_name_dialog.show_with_text("");
            }
            return true;
        }
    }
    if (button != &main_menu_button) return false;
    switch_to(&main_menu_screen);
    return true;
}
