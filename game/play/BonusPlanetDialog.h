// Every word of the round found: a new planet for the collection, shown as
// its thumbnail under the title.
#pragma once

#include "game/play/LockedContinueDialog.h"

class Surf;

class BonusPlanetDialog : public LockedContinueDialog {
public:
    BonusPlanetDialog();
    void display(SDL_Surface* screen) override;
    void init(SurfCache& cache) override;

    // Shows the planet just won: the previous thumbnail's pixels are
    // released and this one's loaded. The handle is the play screen's
    // thumbnail of that planet.
    virtual void set_planet_thumbnail(Surf* planet_thumbnail);

    Sprite thumbnail;
};
