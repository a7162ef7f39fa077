#include "game/menus/HowToPlayFirstTimeScreen.h"

#include "engine/frame/ScreenStack.h"
#include "game/menus/MainMenuScreen.h"
#include "game/play/PlayScreen.h"

namespace {

// Layout.
const ButtonImages play_files = {".i/menu/play_up.png", ".i/menu/play_over.png",
                                 ".i/menu/play_down.png", nullptr, ".i/menu/menu_glow.png"};
// Plain numbers: the screen is a static object built before this file's
// other constants may be.
constexpr int show_box_w = 256;
constexpr int show_box_h = 40;

}  // namespace

HowToPlayFirstTimeScreen how_to_play_first_time_screen;

HowToPlayFirstTimeScreen::HowToPlayFirstTimeScreen()
    : RulesScreen(play_files, E2::Rect<int>(0, 0, show_box_w, show_box_h)) {}

void HowToPlayFirstTimeScreen::on_button() { play_game(); }

void HowToPlayFirstTimeScreen::on_quit() { switch_to(&main_menu_screen); }
