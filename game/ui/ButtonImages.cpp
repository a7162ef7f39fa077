/*
 * Fills a button's state pictures and glow from the cache. Both public fetchers run the same
 * helper and differ just in the SurfCache method they hand it, deferred or plain. Loading and
 * unloading then walk whatever surfaces the button holds, so they act on what an earlier fetch put
 * there and pass over the null ones.
 */
#include "game/ui/ButtonImages.h"

#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/ButtonSprite.h"

namespace {

using Fetch = Surf* (SurfCache::*)(const std::string&);

Surf* fetch(SurfCache& cache, Fetch how, const char* file) {
    // A null file name gives a null surface, which the load and unload functions test for.
    return file ? (cache.*how)(file) : nullptr;
}

void fetch_images(SurfCache& cache, Fetch how, ButtonSprite& button, const ButtonImages& files) {
    button.images[ButtonSprite::up] = fetch(cache, how, files.up);
    button.images[ButtonSprite::over] = fetch(cache, how, files.over);
    button.images[ButtonSprite::down] = fetch(cache, how, files.down);
    button.images[ButtonSprite::off] = fetch(cache, how, files.off);
    button.glow = fetch(cache, how, files.glow);
    button.set_state(ButtonSprite::up);
}

}  // namespace

void fetch_button_images(SurfCache& cache, ButtonSprite& button, const ButtonImages& files) {
    fetch_images(cache, &SurfCache::get_deferred, button, files);
}

void fetch_plain_button_images(SurfCache& cache, ButtonSprite& button, const ButtonImages& files) {
    fetch_images(cache, &SurfCache::get, button, files);
}

void load_button_images(ButtonSprite& button) {
    for (Surf* s : button.images)
        if (s) s->load();
    if (button.glow) button.glow->load();
}

void unload_button_images(ButtonSprite& button) {
    for (Surf* s : button.images)
        if (s) s->unload();
    if (button.glow) button.glow->unload();
}
