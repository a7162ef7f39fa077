/*
 * Runs a modal question as a small state machine: show sets open, and a quit event, a confirming
 * key or a click on either button ends in close, which stores the answer and clears open. Button
 * clicks come back through on_click, because init_menu_dialog registers the dialog as listener of
 * both buttons. While open is 0, ticking, drawing and input do nothing.
 */
#include "game/ui/ConfirmDialog.h"

#include "engine/core/EventPredicates.h"
#include "engine/gfx/SurfCache.h"
#include "game/ui/ButtonImages.h"
#include "game/ui/DialogDimming.h"

namespace {

constexpr int panel_x = 120, panel_y = 162;
constexpr int confirm_x = 202, confirm_y = 466;
constexpr int cancel_x = 523, cancel_y = 466;
const ButtonImages cancel_images = {".i/menu/popup_cancel_up.png", ".i/menu/popup_cancel_over.png",
                                    ".i/menu/popup_cancel_down.png", nullptr,
                                    ".i/menu/popup_glow.png"};

bool is_confirm_key(const SDL_Event& e) {
    if (!is_key_down(&e)) return false;
    const int sym = e.key.keysym.sym;
    return sym == SDLK_SPACE || is_enter_key(sym);
}

}  // namespace

ConfirmDialog::ConfirmDialog() {
    panel.set_position(panel_x, panel_y);
    confirm_button.set_position(confirm_x, confirm_y);
    cancel_button.set_position(cancel_x, cancel_y);
}

void ConfirmDialog::init_menu_dialog(SurfCache& cache, const char* panel_image,
                                     const ButtonImages& confirm) {
    panel.surf = cache.get_deferred(panel_image);
    fetch_button_images(cache, confirm_button, confirm);
    fetch_button_images(cache, cancel_button, cancel_images);
    confirm_button.set_position(confirm_x, confirm_y);
    cancel_button.set_position(cancel_x, cancel_y);
    confirm_button.add_listener(this);
    cancel_button.add_listener(this);
}

void ConfirmDialog::show() {
    result = 0;
    open = 1;
}

void ConfirmDialog::close(int r) {
    result = r;
    open = 0;
}

void ConfirmDialog::tick(Uint32 now, Uint32 elapsed) {
    if (!open) return;
    panel.tick(now, elapsed);
    confirm_button.tick(now, elapsed);
    cancel_button.tick(now, elapsed);
}

void ConfirmDialog::display(SDL_Surface* screen) {
    if (!open) return;
    // Queued ahead of the panel and buttons so that it darkens the screen behind and not the
    // dialog itself.
    queue_dialog_dimming(screen);
    panel.display(screen);
    confirm_button.display(screen);
    cancel_button.display(screen);
}

bool ConfirmDialog::proc_event(const SDL_Event& event) {
    if (!open) return false;
    if (is_quit_event(&event)) {
        close(0);
        return true;
    }
    if (is_confirm_key(event)) {
        close(1);
        return true;
    }
    // The confirm button is asked first, and the panel sees the event when neither button took it.
    // The answers do not matter to the caller: true is returned regardless, which keeps the input
    // from the screen below.
    if (!confirm_button.proc_event(event) && !cancel_button.proc_event(event))
        panel.proc_event(event);
    return true;
}

bool ConfirmDialog::on_click(ButtonSprite* button) {
    // A click reported after closing cannot overwrite the stored result.
    if (!open) return false;
    if (button == &confirm_button) {
        close(1);
        return true;
    }
    if (button == &cancel_button) {
        close(0);
        return true;
    }
    return false;
}
