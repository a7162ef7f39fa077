/*
 * A click flips the state, swaps the drawn image to match and then tells the listeners. Hit
 * testing uses the separate hit rectangle when there is one and otherwise the image. Filling
 * images does not change what is drawn: set_checked has to run afterwards, since nothing else here
 * sets surf.
 */
#include "engine/sprites/CheckboxSprite.h"

#include "engine/gfx/Surf.h"

CheckboxSprite::CheckboxSprite() { wants_mouse_buttons = 1; }

CheckboxSprite::~CheckboxSprite() { delete hit_rect; }

void CheckboxSprite::set_checked(int v) {
    checked = v;
    // Any value other than 0 or 1 shows no image, which keeps the index inside the array.
    surf = (v == 0 || v == 1) ? images[v] : nullptr;
}

void CheckboxSprite::set_checked_and_notify(int v) {
    // Taken before set_checked overwrites it. Setting the value already held refreshes surf but
    // tells nobody.
    const int old = checked;
    set_checked(v);
    if (checked == old) return;
    // By index: a listener may add another while it is told.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]->on_toggle(this);
}

bool CheckboxSprite::on_mouse_down(int, int) {
    set_checked_and_notify(1 - checked);
    return true;
}

E2::Rect<int> CheckboxSprite::get_hit_rect() {
    // With x = 100 and hit_rect->x = -10 the area starts at 90.
    if (hit_rect) return E2::Rect<int>(x + hit_rect->x, y + hit_rect->y, hit_rect->w, hit_rect->h);
    if (!Surf::is_loaded(surf)) return E2::Rect<int>(x, y, 0, 0);
    return E2::Rect<int>(x, y, surf->width(), surf->height());
}

bool CheckboxSprite::contains(int px, int py) {
    if (!hit_rect) return Sprite::contains(px, py);
    const E2::Rect<int> r = get_hit_rect();
    return r.x <= px && px < r.x + r.w && r.y <= py && py < r.y + r.h;
}

void CheckboxSprite::add_listener(Listener* l) { listeners.push_back(l); }

void CheckboxSprite::load() {
    for (Surf* img : images)
        if (img) img->load();
}

void CheckboxSprite::unload() {
    for (Surf* img : images)
        if (img) img->unload();
}
