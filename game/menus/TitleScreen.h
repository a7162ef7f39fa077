// The title: while it shows its loading picture it decodes every image
// and then every sound that the screens queued, a little each frame; then
// a pulsing "click to begin", and the first release of a key or a mouse
// button leads on to the name entry or the main menu.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/Sprite.h"

class TitleScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    // The click-to-begin picture's opacity t ms into its 4000 ms breath.
    static int pulse_alpha(Uint32 pulse_ms);

    Sprite background;
    ButtonSprite click_to_begin;
    Sprite loading;
    Uint32 pulse_ms = 0;

private:
    void show_pointer();
};

// The one title screen.
extern TitleScreen title_screen;
