#include "game/play/RoundImages.h"

#include <algorithm>

#include "engine/sprites/Sprite.h"

void RoundImages::change_to(Sprite& background, Sprite& constellation, Sprite& planet) {
    const std::array<Sprite*, 3> next = {&background, &constellation, &planet};
    // Released before the new ones load, so the two rounds' pictures are
    // never held at once.
    for (Sprite* old : loaded)
        if (old && std::find(next.begin(), next.end(), old) == next.end()) old->unload();
    for (Sprite* s : next) s->load();
    loaded = next;
}
