// A twinkling star of the round's sky: it fades in, shines, fades out,
// stays dark for a while and comes back elsewhere at another size, for as
// long as the round runs. It draws one of the particle images, shrunk.
#pragma once

#include <cstdint>

#include "engine/sprites/Sprite.h"

constexpr int distant_star_count = 8;

// The particle image of star k: 0, 11, 10, 9, 8, 7, 6, 5 for stars 0 to 7.
constexpr int distant_star_image(int k) { return (24 - k) % 12; }

class DistantStar : public Sprite {
public:
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;

    // Starts a new cycle at a random place, with random phase lengths and
    // size; the round set-up starts each star this way.
    void respawn();

    int active = 0;
    std::uint32_t elapsed = 0;
    std::uint32_t fade_in = 0;
    std::uint32_t hold = 0;
    std::uint32_t fade_out = 0;
    std::uint32_t pause = 0;
    float scale = 0.0f;
};
