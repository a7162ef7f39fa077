/*
 * Hands the panel picture and the confirm button's pictures to init_menu_dialog; showing, input
 * and closing are left to ConfirmDialog.
 */
#include "game/menus/QuitDialog.h"

#include "game/ui/ButtonImages.h"

namespace {

const char* const panel_image = ".i/menu/popup_quit_bg.png";
const ButtonImages confirm_images = {".i/menu/popup_quit_up.png", ".i/menu/popup_quit_over.png",
                                     ".i/menu/popup_quit_down.png", nullptr,
                                     ".i/menu/popup_glow.png"};

}  // namespace

void QuitDialog::init(SurfCache& cache) { init_menu_dialog(cache, panel_image, confirm_images); }
