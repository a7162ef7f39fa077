// How the dialogs set out their pictures: a preloaded image (the title
// screen loads every one at start-up, and they stay loaded) at its place.
#pragma once

class Sprite;
class SurfCache;

void place_image(SurfCache& cache, Sprite& sprite, const char* image, int x, int y);
