/*
 * Extends the confirm dialog with a title, a score, an optional high-score picture and a lock on
 * input. show starts the lock, tick runs it down, and proc_event passes events to the base class
 * only once it is no longer held. The confirm button carries the play-again pictures and the
 * cancel button the main-menu ones.
 */
#include "game/play/GameOverDialog.h"

#include "engine/sprites/Font.h"
#include "game/play/RoundEndPanel.h"
#include "game/ui/ButtonImages.h"
#include "game/ui/PlaceImage.h"

namespace {

// The panel one pixel right of and below the menus' confirm dialogs, with
// the buttons in swapped places: play again on the right.
const char* const title_image = ".i/game/popup_gameover.png";
constexpr int title_x = 223, title_y = 237;
const char* const new_high_score_file = ".i/game/popup_newhighscore.png";
constexpr int new_high_score_x = 222, new_high_score_y = 237;
const ButtonImages play_again_images = {
    ".i/game/popup_playagain_up.png", ".i/game/popup_playagain_over.png",
    ".i/game/popup_playagain_down.png", nullptr, ".i/menu/popup_glow.png"};
constexpr int play_again_x = 523, play_again_y = 466;
const ButtonImages main_menu_images = {
    ".i/game/popup_mainmenu_up.png", ".i/game/popup_mainmenu_over.png",
    ".i/game/popup_mainmenu_down.png", nullptr, ".i/menu/popup_glow.png"};
constexpr int main_menu_x = 202, main_menu_y = 466;
// The score is right-aligned, so a longer number grows to the left from here.
constexpr int score_right_x = 714, score_y = 306;

}  // namespace

void GameOverDialog::init(SurfCache& cache) {
    place_image(cache, panel, round_end_panel.image, round_end_panel.x, round_end_panel.y);
    place_image(cache, title, title_image, title_x, title_y);
    place_image(cache, new_high_score_image, new_high_score_file, new_high_score_x,
                new_high_score_y);
    fetch_button_images(cache, confirm_button, play_again_images);
    confirm_button.set_position(play_again_x, play_again_y);
    fetch_button_images(cache, cancel_button, main_menu_images);
    cancel_button.set_position(main_menu_x, main_menu_y);
    score_text.font = &menu_font;
    score_text.alignment = TextSprite::right;
    score_text.set_position(score_right_x, score_y);
    confirm_button.add_listener(this);
    cancel_button.add_listener(this);
}

void GameOverDialog::show() {
    // Started afresh on each show, before the base class opens the dialog.
    lock.start();
    ConfirmDialog::show();
}

void GameOverDialog::tick(Uint32 now, Uint32 elapsed) {
    // Time that passes while the dialog is closed does not count towards the lock.
    if (open) lock.run_down(elapsed);
    ConfirmDialog::tick(now, elapsed);
}

bool GameOverDialog::proc_event(const SDL_Event& event) {
    // Reported as taken although nothing acts on it, so a key or click still under way from the
    // round cannot answer the dialog by accident.
    if (open && lock.held()) return true;
    return ConfirmDialog::proc_event(event);
}

void GameOverDialog::display(SDL_Surface* screen) {
    if (!open) return;
    ConfirmDialog::display(screen);
    title.display(screen);
    // Drawn after the title, whose place it almost shares: x is 222 against 223, and y is the
    // same.
    if (new_high_score) new_high_score_image.display(screen);
    score_text.display(screen);
}
