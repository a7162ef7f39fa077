/*
 * Runs the main menu as the point from which the other screens are reached. init builds the
 * buttons from one table, and proc_event then offers each event to them; a button that is clicked
 * reports to on_click, which picks the next screen by comparing addresses. While the quit dialog
 * is open it gets the events alone. The welcome line and the choice between rules and game both
 * read current_player, so a current player must be set before either is used.
 */
#include "game/menus/MainMenuScreen.h"

#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "game/menus/ChoosePlayerScreen.h"
#include "game/menus/HighScoresScreen.h"
#include "game/menus/HowToPlayFirstTimeScreen.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/OptionsScreen.h"
#include "game/play/PlayScreen.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/ui/ButtonImages.h"

namespace {

// Layout. On screen the column runs play, options, high scores, how to
// play, quit; the change-player hot spot has no up image, so it shows
// only under the pointer, over the welcome line's band.
const char* const background_file = ".i/menu/mainmenu_bg.jpg";
const char* const menu_glow_file = ".i/menu/menu_glow.png";

// One row of the button table. The button is a pointer to member, so the table can be constant and
// needs no screen object; init joins it to this screen with this->*.
struct ButtonPlace {
    ParticleButton MainMenuScreen::*button;
    int x, y;
    ButtonImages files;
};

// The order of the rows has no effect on drawing or events, which follow the buttons array; a
// button without a row here would get no images, no position and no listener.
const ButtonPlace button_places[] = {
    {&MainMenuScreen::play_button,
     313,
     163,
     {".i/menu/play_up.png", ".i/menu/play_over.png", ".i/menu/play_down.png", nullptr,
      menu_glow_file}},
    {&MainMenuScreen::options_button,
     313,
     265,
     {".i/menu/options_up.png", ".i/menu/options_over.png", ".i/menu/options_down.png", nullptr,
      menu_glow_file}},
    {&MainMenuScreen::help_button,
     313,
     469,
     {".i/menu/help_up.png", ".i/menu/help_over.png", ".i/menu/help_down.png", nullptr,
      menu_glow_file}},
    {&MainMenuScreen::high_scores_button,
     313,
     367,
     {".i/menu/highscores_up.png", ".i/menu/highscores_over.png", ".i/menu/highscores_down.png",
      nullptr, menu_glow_file}},
    {&MainMenuScreen::quit_button,
     313,
     571,
     {".i/menu/quit_up.png", ".i/menu/quit_over.png", ".i/menu/quit_down.png", nullptr,
      menu_glow_file}},
    {&MainMenuScreen::change_player_button,
     0,
     688,
     {nullptr, ".i/menu/changeplayer_over.png", ".i/menu/changeplayer_over.png", nullptr, nullptr}},
};

const E2::Vec2<int> welcome_at(512, 713);

}  // namespace

MainMenuScreen main_menu_screen;

void MainMenuScreen::init(SurfCache& cache) {
    background.surf = cache.get_deferred(background_file);
    background.set_position(0, 0);
    for (const ButtonPlace& place : button_places) {
        ParticleButton& b = this->*place.button;
        fetch_button_images(cache, b, place.files);
        b.set_position(E2::Vec2<int>(place.x, place.y));
        b.add_listener(this);
    }
    welcome_text.font = &menu_font;
    welcome_text.alignment = TextSprite::centre;
    welcome_text.set_position(welcome_at);
    quit_dialog.init(cache);
}

// The text is a copy made at the time of the call, so it has to be called again whenever the
// current player or that player's name changes.
void MainMenuScreen::set_welcome_text() {
    welcome_text.text() = "Welcome, " + current_player->name + "! If this is not you, click here.";
}

void MainMenuScreen::tick(Uint32 now, Uint32 elapsed) {
    quit_dialog.tick(now, elapsed);
    background.tick(now, elapsed);
    for (ParticleButton* b : buttons) b->tick(now, elapsed);
    welcome_text.tick(now, elapsed);
}

void MainMenuScreen::display(SDL_Surface* screen) {
    background.display(screen);
    for (ParticleButton* b : buttons) b->display(screen);
    welcome_text.display(screen);
    quit_dialog.display(screen);
}

bool MainMenuScreen::proc_event(const SDL_Event& event) {
    // An open dialog is modal: the return below keeps events from the buttons even when the dialog
    // did not use them.
    if (quit_dialog.open) {
        const bool used = quit_dialog.proc_event(event);
        // The dialog can close during the call above, so open is tested again. Closed with result
        // 1 means that quitting was confirmed; closed with another result just returns to the
        // menu.
        if (!quit_dialog.open && quit_dialog.result == 1) {
            // The records are written before the screen is popped, while the program is still sure
            // to be running.
            save_players();
            // The stack is then empty: the program ends.
            pop_screen(screen_stack);
        }
        return used;
    }
    // The quit keys only open the question, as the quit button does.
    if (is_quit_event(&event)) return on_click(&quit_button);
    for (ParticleButton* b : buttons)
        if (b->proc_event(event)) return true;
    return background.proc_event(event);
}

bool MainMenuScreen::on_click(ButtonSprite* button) {
    if (button == &play_button) {
        play();
    } else if (button == &options_button) {
        switch_to(&options_screen);
    } else if (button == &help_button) {
        switch_to(&how_to_play_screen);
    } else if (button == &high_scores_button) {
        switch_to(&high_scores_screen);
    } else if (button == &change_player_button) {
        // The rows are rebuilt first, so that the screen does not appear with old names or scores.
        choose_player_screen.refresh();
        switch_to(&choose_player_screen);
    } else if (button == &quit_button) {
        quit_dialog.show();
    } else {
        return false;
    }
    return true;
}

// A player who has asked for the rules sees them before a new game, but
// never in the middle of one.
void MainMenuScreen::play() {
    if (current_player->show_how_to_play && !current_player->in_progress) {
        switch_to(&how_to_play_first_time_screen);
        return;
    }
    play_game();
}
