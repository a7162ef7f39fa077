// The score on the play field. Points won are added as pending and counted
// into the shown value at `rate` points per second, while sparks rise or
// fall from the digits; how many sparks, how fast and which picture follow
// the length of the word found last.
#pragma once

#include <cstdint>

#include "engine/sprites/Particle.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TextSprite.h"

// The sparks of the count-up, one class so that they have a pool size and
// a name of their own.
class ScoreParticle : public E2::Particle {};

class ScoreSprite : public Sprite {
public:
    ScoreSprite();

    void init(SurfCache& cache) override;
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;

    // Shows n at once.
    void set_value(std::uint32_t n);
    // Drops what is still pending and shows n at once.
    void reset_value(std::uint32_t n);
    // Counts n more points up over the next frames.
    void add_points(std::uint32_t n);

    TextSprite text;
    std::uint32_t shown = 0;
    std::uint32_t rate = 1000;  // points per second; init makes it 100
    std::uint32_t pending = 0;

private:
    void emit_particles(std::uint32_t step);
};
