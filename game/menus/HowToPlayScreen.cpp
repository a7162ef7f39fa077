#include "game/menus/HowToPlayScreen.h"

#include "engine/frame/ScreenStack.h"
#include "game/menus/MainMenuScreen.h"

namespace {

// Layout: the check box answers clicks on its label too.
const ButtonImages main_menu_files = {".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png",
                                      ".i/menu/mainmenu_down.png", nullptr,
                                      ".i/menu/menu_glow.png"};
// Plain numbers: the screen is a static object built before this file's
// other constants may be.
constexpr int show_box_w = 271;
constexpr int show_box_h = 54;

}  // namespace

HowToPlayScreen how_to_play_screen;

HowToPlayScreen::HowToPlayScreen()
    : RulesScreen(main_menu_files, E2::Rect<int>(0, 0, show_box_w, show_box_h)) {}

void HowToPlayScreen::on_button() { switch_to(&main_menu_screen); }

void HowToPlayScreen::on_quit() { on_button(); }
