// The name entry of a first start: the current slot has no player yet, so
// a name must be typed before the main menu; the quit keys cannot skip it.
#pragma once

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextSprite.h"

class NewPlayerScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_enter() override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    Sprite background;
    ButtonSprite continue_button;
    TextSprite name_field;

private:
    void accept_name();
};

// The name prompt of a first start.
extern NewPlayerScreen new_player_screen;
