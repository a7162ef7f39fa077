// The game's own mouse pointer, drawn through the blit jobs like
// everything else, last of all, so it lies over every screen. Its hot spot
// is the image's top-left corner.
#pragma once

#include "engine/sprites/Sprite.h"

class PointerSprite : public Sprite {
public:
    // Where the mouse is and which buttons are held, as SDL_GetMouseState
    // reports it; tests replace it.
    using MouseStateSource = Uint8 (*)(int* x, int* y);

    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    void load() override;
    void unload() override;

    void show() { visible = 1; }
    void hide() { visible = 0; }
    bool is_visible() const { return visible != 0; }

    void set_mouse_state_source(MouseStateSource source);

    static constexpr const char* normal_image_file = ".i/menu/cursor_normal.png";
    static constexpr const char* pressed_image_file = ".i/menu/cursor_click.png";

    Surf* normal_image = nullptr;   // not owned
    Surf* pressed_image = nullptr;  // not owned

private:
    int visible = 0;
    MouseStateSource mouse_state = nullptr;
};

extern PointerSprite pointer_sprite;
