/*
 * Measures and mixes packed colours one channel at a time.
 */
#include "engine/gfx/Colour.h"

#include <cmath>

namespace E2 {

float colour_distance(const Colour& first, const Colour& second) {
    const int dr = int(first.r()) - int(second.r());
    const int dg = int(first.g()) - int(second.g());
    const int db = int(first.b()) - int(second.b());
    // At most 3 * 255 * 255 = 195075, which a float holds exactly.
    const float squared = static_cast<float>(dr * dr + dg * dg + db * db);
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

namespace {

// One fused multiply-add in single precision, then floor: 127.5 becomes 127.
uint32_t lerp_channel(uint8_t f, uint8_t s, float t) {
    const float ff = static_cast<float>(f);
    // Floor also applies when the channel falls: from 200 to 101 at t = 0.5 gives 150.5, hence
    // 150.
    const float v = std::floor(std::fmaf(t, static_cast<float>(s) - ff, ff));
    return static_cast<uint32_t>(static_cast<int>(v)) & 0xFF;
}

}  // namespace

// All four channels are computed before out is written, so out may be first or second itself.
Colour& colour_lerp(Colour& out, const Colour& first, const Colour& second, float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    out.value = lerp_channel(first.r(), second.r(), t) << 24 |
                lerp_channel(first.g(), second.g(), t) << 16 |
                lerp_channel(first.b(), second.b(), t) << 8 |
                lerp_channel(first.a(), second.a(), t);
    return out;
}

}  // namespace E2
