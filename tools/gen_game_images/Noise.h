// Seeded gradient noise for the procedural art: nebulae, planet surfaces,
// crater fields. Pure functions of their arguments, so every build draws the
// same pixels whatever the thread that runs it.
#pragma once

#include <cstdint>

namespace gameimg {

// Gradient noise in roughly -1..1.
float noise3(float x, float y, float z, uint32_t seed);

// Fractal sum of `octaves` noise layers, each twice as fine and `gain` as strong.
float fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain = 0.5f);

// Ridged variant: sharp creases where the noise crosses zero (ice cracks, lava veins).
float ridged3(float x, float y, float z, uint32_t seed, int octaves);

// A small deterministic generator for placing things (stars, craters).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float uniform();                  // 0..1
    float range(float lo, float hi);  // lo..hi
    int below(int n);                 // 0..n-1

private:
    uint64_t state_;
};

}  // namespace gameimg
