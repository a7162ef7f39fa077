// The overlays through which a screen change fades to black and back.
// They sit on the screen stack like screens, draw the wrapped screen under
// a black veil, swallow every event, and hand over to the next stage when
// their time is up. Each deletes itself once it has handed over.
#pragma once

#include "engine/core/TDE.h"

class TDEOverlay : public TDE {
public:
    explicit TDEOverlay(TDE* screen);
    ~TDEOverlay() override;
    void display(SDL_Surface* surface) override;
    bool proc_event(const SDL_Event& event) override;

protected:
    TDE* screen;  // not owned
};

class FadeFromBlackOverlay : public TDEOverlay {
public:
    FadeFromBlackOverlay(TDE* new_screen, Uint32 duration);
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* surface) override;
    void on_enter() override;
    void on_leave() override;

    Uint32 get_elapsed_ms() const { return elapsed_ms; }
    // The screen being revealed, entered when the fade-in began.
    TDE* revealed_screen() const { return screen; }
    // How long the veil still needs to clear.
    Uint32 remaining_ms() const { return elapsed_ms < duration_ms ? duration_ms - elapsed_ms : 0; }
    // Another screen to reveal, before this fade-in has begun.
    void replace_screen(TDE* new_screen) { screen = new_screen; }

private:
    Uint32 duration_ms;
    Uint32 elapsed_ms = 0;
};

class FadeToBlackOverlay : public TDEOverlay {
public:
    // A fade that starts already started_ms of the way to black.
    FadeToBlackOverlay(TDE* old_screen, FadeFromBlackOverlay* next, Uint32 duration,
                       Uint32 started_ms = 0);
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* surface) override;
    void on_enter() override;
    void on_leave() override;

    Uint32 get_elapsed_ms() const { return elapsed_ms; }
    // The fade goes on, to reveal new_screen instead once it is black.
    void redirect(TDE* new_screen) { next->replace_screen(new_screen); }

private:
    void leave_old_screen();

    Uint32 duration_ms;
    Uint32 started_ms;
    Uint32 elapsed_ms = 0;
    FadeFromBlackOverlay* next;  // owned until pushed
};

// Deletes the overlays still alive: a quit during a fade empties the
// stack without letting them hand over, and shut-down releases them here.
void release_fade_overlays();

// The veil's opacity while fading to black after elapsed of duration ms:
// trunc(elapsed * 255 / duration) in single precision.
int fade_veil_alpha(Uint32 elapsed, Uint32 duration);
