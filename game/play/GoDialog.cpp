/*
 * Widens the continue panel's closing keys to all of them; the button and quit events stay with
 * the base class.
 */
#include "game/play/GoDialog.h"

#include "engine/core/EventPredicates.h"

namespace {

const char* const panel_image = ".i/game/popup_go_bg.png";
constexpr int panel_x = 284, panel_y = 280;
constexpr int button_x = 362, button_y = 345;

}  // namespace

void GoDialog::init(SurfCache& cache) {
    place_panel_and_button(cache, panel_image, panel_x, panel_y, button_x, button_y);
    ContinueDialog::init(cache);
}

bool GoDialog::proc_event(const SDL_Event& event) {
    // While hidden, a key falls through to the base class, which answers false and leaves it to
    // others.
    if (shown && is_key_down(&event)) {
        hide();
        return true;
    }
    return ContinueDialog::proc_event(event);
}
