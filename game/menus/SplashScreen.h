// The first screen: the studio logo fades in and out over three seconds
// on black, then the title takes over and the menu music starts.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/Sprite.h"

class SplashScreen : public MenuTDE {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    // The splash cannot be skipped.
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_leave() override;

    // The logo's opacity after t ms: rising over the first second, full
    // for the second, falling over the third; -1 once it is over.
    static int logo_alpha(Uint32 t);

    Sprite logo;
    Uint32 elapsed_ms = 0;
};

// The screen the program opens on.
extern SplashScreen splash_screen;
