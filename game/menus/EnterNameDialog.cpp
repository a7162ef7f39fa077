#include "game/menus/EnterNameDialog.h"

#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Font.h"
#include "game/ui/ButtonImages.h"

namespace {

// The panel stays where the prompt put it; the text is centred on the
// panel's field and the cursor's top stands 12 pixels above the text.
const char* const panel_image = ".i/menu/popup_typename_bg.png";
const ButtonImages enter_images = {".i/menu/popup_enter_up.png", ".i/menu/popup_enter_over.png",
                                   ".i/menu/popup_enter_down.png", ".i/menu/popup_enter_off.png",
                                   nullptr};
const char* const cursor_image = ".i/menu/cursor.png";
constexpr int enter_x = 362, enter_y = 466;
constexpr int text_x = 512, text_y = 334;
constexpr int cursor_x = 509, cursor_y = 322;

}  // namespace

EnterNameDialog enter_name_dialog;

void EnterNameDialog::init(SurfCache& cache) {
    panel.surf = cache.get_deferred(panel_image);
    fetch_button_images(cache, enter_button, enter_images);
    enter_button.set_position(enter_x, enter_y);
    enter_button.disable();
    enter_button.add_listener(this);
    text_field.alignment = TextSprite::centre;
    text_field.font = &menu_font;
    text_field.set_editable(true);
    text_field.set_position(text_x, text_y);
    text_field.max_length = max_player_name_length;
    text_field.cursor.surf = cache.get_deferred(cursor_image);
    text_field.cursor.set_position(cursor_x, cursor_y);
}
