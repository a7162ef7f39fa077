// The round's planet, drawn centred on its position at the play field's
// displayed size (in 1/1024 of the picture's natural size). While the size
// changes every frame the blitter scales the picture on the fly; once it
// has settled below full size a smooth zoom is made once and drawn from
// the zoom cache.
#pragma once

#include "engine/gfx/Surf.h"
#include "engine/sprites/Sprite.h"

class Planet : public Sprite {
public:
    Planet();
    ~Planet() override;

    void display(SDL_Surface* screen) override;

private:
    // The settled picture: a handle that only borrows the zoom cache's
    // copy. It is pointed at the copy every frame it is drawn, since the
    // cache may free and remake copies between frames. Each planet has its
    // own, because the dirty-cell check compares handles, not pixels: a
    // shared handle would let the next round's planet, settled at the same
    // size, pass for the last one.
    Surf settled;
};
