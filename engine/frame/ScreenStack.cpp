#include "engine/frame/ScreenStack.h"

#include "engine/core/EffectsLevel.h"
#include "engine/frame/FadeOverlays.h"

ScreenList screen_stack;

namespace {
// While a screen is being left without a fade, where a switch it asks for
// meanwhile goes: that switch replaces the screen about to be entered.
TDE** leaving_towards = nullptr;
}  // namespace

void push_screen(ScreenList& list, TDE* screen) {
    list.push_front(screen);
    list.front()->on_enter();
}

void pop_screen(ScreenList& list) {
    if (list.empty()) return;
    TDE* old = list.front();
    list.pop_front();
    old->on_leave();
}

void switch_to(TDE* next) {
    if (leaving_towards) {
        *leaving_towards = next;
        return;
    }
    if (screen_stack.empty()) {
        push_screen(screen_stack, new FadeFromBlackOverlay(next, kFadeMs));
        return;
    }
    TDE* front = screen_stack.front();
    // Still fading out: the screen it wraps is the one that leaves, and the
    // fade goes on towards the screen asked for last.
    if (auto* fade_out = dynamic_cast<FadeToBlackOverlay*>(front)) {
        fade_out->redirect(next);
        return;
    }
    screen_stack.pop_front();
    TDE* old = front;
    Uint32 darkened_ms = 0;
    // Fading in: the screen it reveals has been entered, so that screen is
    // the one that leaves, from the darkness the veil has reached.
    if (auto* fade_in = dynamic_cast<FadeFromBlackOverlay*>(front)) {
        old = fade_in->revealed_screen();
        darkened_ms = fade_in->remaining_ms();
        delete fade_in;
    }
    if (effects_screen_fades()) {
        auto* fade_in = new FadeFromBlackOverlay(next, kFadeMs);
        push_screen(screen_stack, new FadeToBlackOverlay(old, fade_in, kFadeMs, darkened_ms));
    } else {
        TDE* target = next;
        leaving_towards = &target;
        old->on_leave();
        leaving_towards = nullptr;
        push_screen(screen_stack, target);
    }
}
