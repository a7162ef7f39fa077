/*
 * Hashes integer grid corners with a seed into repeatable gradients and blends the eight around a
 * point into smooth noise. fbm3 and ridged3 add layers of it at rising frequency, with a different
 * seed per layer, and divide by the summed weights so the octave count leaves the range alone. Rng
 * is separate and keeps state, so the order of its draws matters.
 */
#include "tools/gen_game_images/Noise.h"

#include <cmath>

namespace gameimg {
namespace {

// The casts wrap negative coordinates to unsigned values, and the shifts and multiplies spread
// their bits so that adjacent corners get unrelated gradients.
uint32_t hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed ^ 0x27d4eb2du;
    h ^= static_cast<uint32_t>(x) * 0x8da6b343u;
    h ^= static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= static_cast<uint32_t>(z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float grad(uint32_t h, float x, float y, float z) {
    // The twelve cube-edge directions of classic gradient noise.
    switch (h % 12) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        default:
            return -y - z;
    }
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
float fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float noise3(float x, float y, float z, uint32_t seed) {
    // Rounding down rather than towards zero keeps the offsets in 0..1 for negative input: -0.3
    // gives cell -1 and offset 0.7.
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float dx = x - fx, dy = y - fy, dz = z - fz;
    const float u = fade(dx), v = fade(dy), w = fade(dz);
    float c[2][2][2];
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                c[k][j][i] = grad(hash(ix + i, iy + j, iz + k, seed), dx - i, dy - j, dz - k);
    const float x00 = lerp(c[0][0][0], c[0][0][1], u), x10 = lerp(c[0][1][0], c[0][1][1], u);
    const float x01 = lerp(c[1][0][0], c[1][0][1], u), x11 = lerp(c[1][1][0], c[1][1][1], u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

float fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise3(x, y, z, seed + o * 1013u);
        norm += amp;
        amp *= gain;
        // The noise is zero at grid points; the shifts stop those of different layers from lining
        // up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
        z = z * 2.03f + 3.3f;
    }
    // Needs at least one octave, or this is zero divided by zero.
    return sum / norm;
}

float ridged3(float x, float y, float z, uint32_t seed, int octaves) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        const float n = 1.f - std::fabs(noise3(x, y, z, seed + o * 7919u));
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        x *= 2.1f;
        y *= 2.1f;
        z *= 2.1f;
    }
    return sum / norm;
}

uint32_t Rng::next() {
    // splitmix64: small, fast and identical on every platform.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// The 24 bits kept fit a float exactly, so the result stays just below 1.
float Rng::uniform() { return (next() >> 8) * (1.f / 16777216.f); }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
// For n of 1 or less the state does not advance.
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

}  // namespace gameimg
