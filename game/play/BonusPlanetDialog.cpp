/*
 * Puts a won planet's picture between the panel and its title. The base classes supply the lock,
 * the button and the closing; only the thumbnail is changed from one showing to the next.
 */
#include "game/play/BonusPlanetDialog.h"

#include "engine/gfx/Surf.h"

namespace {

constexpr int thumbnail_x = 468, thumbnail_y = 359;

}  // namespace

BonusPlanetDialog::BonusPlanetDialog() : LockedContinueDialog(true) {
    thumbnail.set_position(thumbnail_x, thumbnail_y);
}

void BonusPlanetDialog::init(SurfCache& cache) {
    init_with_title(cache, ".i/game/popup_bonusplanet.png");
}

void BonusPlanetDialog::set_planet_thumbnail(Surf* planet_thumbnail) {
    // Passing the handle already held unloads it and loads it again; null only releases the old
    // one.
    if (thumbnail.surf) thumbnail.surf->unload();
    thumbnail.surf = planet_thumbnail;
    if (thumbnail.surf) thumbnail.surf->load();
}

void BonusPlanetDialog::display(SDL_Surface* screen) {
    // Goes past LockedContinueDialog::display, which would draw the title at once: the thumbnail
    // has to come before it.
    ContinueDialog::display(screen);
    if (!shown) return;
    thumbnail.display(screen);
    title.display(screen);
}
