/*
 * Shows the score table and leads back to the main menu. init reads the table and then gives its
 * text sprites their font and place, so it has to run before the first display; tick and display
 * then walk the same rows. The background is loaded on entering and unloaded on leaving. A click
 * on the button and the quit keys meet in on_click, which does the switch.
 */
#include "game/menus/HighScoresScreen.h"

#include "engine/core/EventPredicates.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "game/ui/ButtonImages.h"

namespace {

// The screen's layout: the background, the button, and row i of the table
// at y = first_row_y + row_step * i, names starting at name_x, scores
// ending at score_x.
const char* const background_image = ".i/menu/highscores_bg.jpg";
const ButtonImages main_menu_images = {".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png",
                                       ".i/menu/mainmenu_down.png", nullptr,
                                       ".i/menu/menu_glow.png"};
constexpr int main_menu_x = 313, main_menu_y = 670;
constexpr int name_x = 279, score_x = 789;
constexpr int first_row_y = 246, row_step = 38;

}  // namespace

HighScoresScreen high_scores_screen;

void HighScoresScreen::init(SurfCache& cache) {
    high_scores.read_high_scores();
    background.surf = cache.get(background_image);
    background.set_position(0, 0);
    fetch_button_images(cache, main_menu_button, main_menu_images);
    main_menu_button.set_position(main_menu_x, main_menu_y);
    main_menu_button.add_listener(this);
    for (int i = 0; i < high_score_row_count; ++i) {
        // With ten rows, row 0 stands at y = 246 and row 9 at 246 + 38 * 9 = 588, which leaves the
        // button at 670 clear.
        const int y = first_row_y + row_step * i;
        high_scores.names[i].font = &menu_font;
        high_scores.names[i].set_position(name_x, y);
        high_scores.scores[i].font = &menu_font;
        high_scores.scores[i].alignment = TextSprite::right;
        high_scores.scores[i].set_position(score_x, y);
    }
}

void HighScoresScreen::on_enter() { background.load(); }

void HighScoresScreen::on_leave() { background.unload(); }

void HighScoresScreen::tick(Uint32 now, Uint32 elapsed) {
    background.tick(now, elapsed);
    main_menu_button.tick(now, elapsed);
    for (int i = 0; i < high_score_row_count; ++i) {
        high_scores.names[i].tick(now, elapsed);
        high_scores.scores[i].tick(now, elapsed);
    }
}

void HighScoresScreen::display(SDL_Surface* screen) {
    background.display(screen);
    main_menu_button.display(screen);
    for (int i = 0; i < high_score_row_count; ++i) {
        high_scores.names[i].display(screen);
        high_scores.scores[i].display(screen);
    }
}

bool HighScoresScreen::proc_event(const SDL_Event& event) {
    // Passing the button itself lets the quit keys share its path, so they leave this screen and
    // do not end the program.
    if (is_quit_event(&event)) return on_click(&main_menu_button);
    return main_menu_button.proc_event(event) || background.proc_event(event);
}

bool HighScoresScreen::on_click(ButtonSprite* button) {
    if (button != &main_menu_button) return false;
    // While main_menu is still null the click is used up but the screen stays.
    if (main_menu) switch_to(main_menu);
    return true;
}
