/*
 * Fills a button's state images and glow from a set of file names, as deferred cache entries.
 */
#include "game/menus/ButtonImages.h"

#include "engine/gfx/SurfCache.h"
#include "engine/sprites/ButtonSprite.h"

namespace {

Surf* fetch(SurfCache& cache, const char* file) {
    // A null name means the button has no such picture; the cache is not asked.
    return file ? cache.get_deferred(file) : nullptr;
}

}  // namespace

void fetch_button_images(SurfCache& cache, ButtonSprite& button, const ButtonImages& files) {
    button.images[ButtonSprite::up] = fetch(cache, files.up);
    button.images[ButtonSprite::over] = fetch(cache, files.over);
    button.images[ButtonSprite::down] = fetch(cache, files.down);
    button.images[ButtonSprite::off] = fetch(cache, files.off);
    button.glow = fetch(cache, files.glow);
    button.set_state(ButtonSprite::up);
}
