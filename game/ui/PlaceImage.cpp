/*
 * Gives a sprite its picture through a deferred cache request and positions it.
 */
#include "game/ui/PlaceImage.h"

#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Sprite.h"

void place_image(SurfCache& cache, Sprite& sprite, const char* image, int x, int y) {
    sprite.surf = cache.get_deferred(image);
    sprite.set_position(x, y);
}
