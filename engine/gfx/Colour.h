// The engine's colour value: one packed 32-bit word 0xRRGGBBAA, passed to the
// blit jobs, the mask tint, the rectangle fills and the particle tweens.
#pragma once

#include <cstdint>

namespace E2 {

struct Colour {
    uint32_t value = 0;

    constexpr Colour() = default;
    constexpr Colour(uint32_t v) : value(v) {}

    constexpr uint8_t r() const { return static_cast<uint8_t>(value >> 24); }
    constexpr uint8_t g() const { return static_cast<uint8_t>(value >> 16); }
    constexpr uint8_t b() const { return static_cast<uint8_t>(value >> 8); }
    constexpr uint8_t a() const { return static_cast<uint8_t>(value); }

    constexpr bool operator==(const Colour& o) const { return value == o.value; }
    constexpr bool operator!=(const Colour& o) const { return value != o.value; }
};

// Euclidean distance in RGB space; alpha takes no part.
float colour_distance(const Colour& first, const Colour& second);

// The colour a fraction t (clamped to 0..1) of the way from first to second,
// alpha included; written to out and returned.
Colour& colour_lerp(Colour& out, const Colour& first, const Colour& second, float t);

}  // namespace E2
