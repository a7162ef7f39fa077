/*
 * Shows the sprite by its time within the cycle: 1600 % 1000 = 600 hides it.
 */
#include "engine/sprites/BlinkSprite.h"

void BlinkSprite::tick(Uint32, Uint32 dt) {
    elapsed_ms += dt;
    visible = (elapsed_ms % (on_ms + off_ms)) < on_ms ? 1 : 0;
}

void BlinkSprite::display(SDL_Surface* screen) {
    if (visible) Sprite::display(screen);
}
