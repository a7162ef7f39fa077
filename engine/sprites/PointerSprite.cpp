/*
 * Polls the mouse each tick instead of handling events, moves the sprite there and picks the image
 * by the left button. It has no image until load has run and stays hidden until show is called.
 */
#include "engine/sprites/PointerSprite.h"

#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"

PointerSprite pointer_sprite;

void PointerSprite::set_mouse_state_source(MouseStateSource source) { mouse_state = source; }

void PointerSprite::load() {
    SurfCache& cache = SurfCache::instance();
    normal_image = cache.get_deferred(normal_image_file);
    pressed_image = cache.get_deferred(pressed_image_file);
}

void PointerSprite::unload() {
    // Both images are unloaded, whereas the base version would unload only the one in surf.
    if (normal_image) normal_image->unload();
    if (pressed_image) pressed_image->unload();
}

void PointerSprite::tick(Uint32 now, Uint32 dt) {
    Sprite::tick(now, dt);
    int mx = 0, my = 0;
    const Uint8 buttons = mouse_state ? mouse_state(&mx, &my) : SDL_GetMouseState(&mx, &my);
    set_position(mx, my);
    surf = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) ? pressed_image : normal_image;
}

void PointerSprite::display(SDL_Surface* screen) {
    if (visible) Sprite::display(screen);
}
