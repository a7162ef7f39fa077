// The text cursor: shown for on_ms of every on_ms + off_ms.
#pragma once

#include "engine/sprites/Sprite.h"

class BlinkSprite : public Sprite {
public:
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    bool is_visible() const { return visible != 0; }

private:
    Uint32 elapsed_ms = 0;
    Uint32 on_ms = 600;
    Uint32 off_ms = 400;
    int visible = 0;
};
