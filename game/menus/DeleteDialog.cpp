/*
 * Supplies the artwork for the delete question: init hands one panel image and one button set to
 * init_menu_dialog, and all other behaviour is inherited.
 */
#include "game/menus/DeleteDialog.h"

#include "game/ui/ButtonImages.h"

namespace {

const char* const panel_image = ".i/menu/popup_deleteplayer_bg.png";
const ButtonImages confirm_images = {".i/menu/popup_delete_up.png", ".i/menu/popup_delete_over.png",
                                     ".i/menu/popup_delete_down.png", nullptr,
                                     ".i/menu/popup_glow.png"};

}  // namespace

void DeleteDialog::init(SurfCache& cache) { init_menu_dialog(cache, panel_image, confirm_images); }
