// The base of the play screen's one-button panels: the dimmed play field,
// a panel image and the continue button; closing it is all a player can
// do with it. Like every dialog it is a member of its screen, which ticks,
// draws and feeds it while it is shown and acts when shown drops to 0.
//
// While shown it takes every event: Escape, Cmd-Q, Space, Return and
// keypad Enter close it like its button, the rest is swallowed.
#pragma once

#include "engine/core/TDE.h"
#include "engine/sprites/ButtonSprite.h"

class ContinueDialog : public TDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    // Tells this dialog of the button's clicks; the subclasses fetch and
    // place their images first.
    void init(SurfCache& cache) override;
    bool on_click(ButtonSprite* button) override;

    virtual void show();
    virtual void hide();

    int shown = 0;
    Sprite panel;
    ButtonSprite continue_button;

protected:
    // The panel at its place and the continue button (the go button's
    // pictures, which every one of these panels shares) at its own, up.
    void place_panel_and_button(SurfCache& cache, const char* panel_image, int panel_x, int panel_y,
                                int button_x, int button_y);
};
