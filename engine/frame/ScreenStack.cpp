#include "engine/frame/ScreenStack.h"

#include "engine/core/EffectsLevel.h"
#include "engine/frame/FadeOverlays.h"

ScreenList screen_stack;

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
    if (screen_stack.empty()) {
        push_screen(screen_stack, new FadeFromBlackOverlay(next, kFadeMs));
        return;
    }
    TDE* old = screen_stack.front();
    screen_stack.pop_front();
    if (effects_screen_fades()) {
        auto* fade_in = new FadeFromBlackOverlay(next, kFadeMs);
        push_screen(screen_stack, new FadeToBlackOverlay(old, fade_in, kFadeMs));
    } else {
        old->on_leave();
        push_screen(screen_stack, next);
    }
}
