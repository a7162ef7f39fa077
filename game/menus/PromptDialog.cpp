/*
 * Gates everything on shown: while it is 0, tick, display, proc_event and on_click do nothing, and
 * hide() only clears it. An event goes to the text field first, then to the enter-key test, then
 * to the button and last to the panel.
 */
#include "game/menus/PromptDialog.h"

#include "engine/core/EventPredicates.h"
#include "game/ui/DialogDimming.h"

namespace {

constexpr int panel_x = 120, panel_y = 162;
constexpr int enter_x = 202, enter_y = 466;

}  // namespace

PromptDialog::PromptDialog() {
    panel.set_position(panel_x, panel_y);
    enter_button.set_position(enter_x, enter_y);
    text_field.set_editable(true);
}

// Recomputed on each show and after each event the field takes, so the button's state follows the
// text.
void PromptDialog::enable_enter_button() { enter_button.set_enabled(!text_field.text().empty()); }

void PromptDialog::show() {
    shown = 1;
    enable_enter_button();
}

void PromptDialog::show_with_text(const std::string& text) {
    // The text goes in before show(), which derives the button's state from it.
    text_field.text() = text;
    show();
}

void PromptDialog::hide() { shown = 0; }

void PromptDialog::tick(Uint32 now, Uint32 elapsed) {
    if (!shown) return;
    panel.tick(now, elapsed);
    enter_button.tick(now, elapsed);
    text_field.tick(now, elapsed);
}

void PromptDialog::display(SDL_Surface* screen) {
    if (!shown) return;
    queue_dialog_dimming(screen);
    panel.display(screen);
    text_field.display(screen);
    enter_button.display(screen);
}

bool PromptDialog::proc_event(const SDL_Event& event) {
    if (!shown) return false;
    // With an empty text the quit event is still swallowed, but the prompt stays open.
    if (is_quit_event(&event)) {
        if (!text_field.text().empty()) hide();
        return true;
    }
    // The field takes every key-down but Return and keypad Enter with a
    // text; those two reach the next step only when there is one.
    if (text_field.proc_event(event)) {
        enable_enter_button();
        return true;
    }
    if (is_key_down(&event) && is_enter_key(event.key.keysym.sym)) {
        hide();
        return true;
    }
    if (!enter_button.proc_event(event)) panel.proc_event(event);
    return true;
}

bool PromptDialog::on_click(ButtonSprite* button) {
    if (!shown || button != &enter_button) return false;
    hide();
    return true;
}
