/*
 * Runs a panel that closes by key or by button, both through hide(), which only clears shown. That
 * flag gates ticking, drawing, events and clicks alike. place_panel_and_button sets up the
 * pictures and places, while init only registers the dialog as the button's listener.
 */
#include "game/play/ContinueDialog.h"

#include "engine/core/EventPredicates.h"
#include "engine/gfx/SurfCache.h"
#include "game/ui/ButtonImages.h"
#include "game/ui/DialogDimming.h"
#include "game/ui/PlaceImage.h"

namespace {

const ButtonImages go_images = {".i/game/popup_go_up.png", ".i/game/popup_go_over.png",
                                ".i/game/popup_go_down.png", nullptr, ".i/menu/popup_glow.png"};

bool is_close_key(const SDL_Event& e) {
    // The key field of the event is read only after this test, since it holds nothing meaningful
    // for other event types. Releases do not count, so letting go of a key pressed before the
    // panel opened does not close it.
    if (!is_key_down(&e)) return false;
    const int sym = e.key.keysym.sym;
    return sym == SDLK_SPACE || is_enter_key(sym);
}

}  // namespace

void ContinueDialog::place_panel_and_button(SurfCache& cache, const char* panel_image, int panel_x,
                                            int panel_y, int button_x, int button_y) {
    place_image(cache, panel, panel_image, panel_x, panel_y);
    fetch_button_images(cache, continue_button, go_images);
    continue_button.set_position(button_x, button_y);
}

void ContinueDialog::init(SurfCache&) { continue_button.add_listener(this); }

void ContinueDialog::show() { shown = 1; }

void ContinueDialog::hide() { shown = 0; }

void ContinueDialog::tick(Uint32 now, Uint32 elapsed) {
    if (!shown) return;
    panel.tick(now, elapsed);
    continue_button.tick(now, elapsed);
}

void ContinueDialog::display(SDL_Surface* screen) {
    if (!shown) return;
    // Queued ahead of the panel and the button, which come after the dimming.
    queue_dialog_dimming(screen);
    panel.display(screen);
    continue_button.display(screen);
}

bool ContinueDialog::proc_event(const SDL_Event& event) {
    if (!shown) return false;
    if (is_quit_event(&event) || is_close_key(event)) {
        hide();
        return true;
    }
    // The panel gets only what the button did not take.
    if (!continue_button.proc_event(event)) panel.proc_event(event);
    return true;
}

bool ContinueDialog::on_click(ButtonSprite* button) {
    if (!shown || button != &continue_button) return false;
    hide();
    return true;
}
