/*
 * Checks colours packed in 32 bits as red, green, blue and alpha from the highest byte down, the
 * distance between two of them, and blending from one to the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/Colour.h"

namespace {

using E2::Colour;

TEST(Colour, ChannelsComeFromTheirBytes) {
    const Colour c(0x12345678u);
    EXPECT_EQ(c.r(), 0x12);
    EXPECT_EQ(c.g(), 0x34);
    EXPECT_EQ(c.b(), 0x56);
    EXPECT_EQ(c.a(), 0x78);
}

TEST(Colour, DistanceIgnoresAlpha) {
    // All three channels differ by 255, so the distance is the square root of 3 * 255 * 255, about
    // 441.67.
    EXPECT_NEAR(E2::colour_distance(0x000000FFu, 0xFFFFFFFFu), 255.0f * std::sqrt(3.0f), 1e-3f);
    EXPECT_EQ(E2::colour_distance(0x10203000u, 0x102030FFu), 0.0f);
    // Channels are unsigned: 0 - 255 counts as 255, not wrapped.
    EXPECT_EQ(E2::colour_distance(0x00000000u, 0xFF000000u), 255.0f);
    // Green differs by 3 and blue by 4, giving a distance of 5.
    EXPECT_EQ(E2::colour_distance(0x00030000u, 0x00000400u), 5.0f);
}

TEST(Colour, LerpTable) {
    const struct {
        uint32_t first, second;
        float t;
        uint32_t want;
    } cases[] = {
        {0x000000FFu, 0xFFFFFFFFu, 0.5f, 0x7F7F7FFFu},   // 127.5 floors to 127
        {0x000000FFu, 0xFFFFFFFFu, -1.0f, 0x000000FFu},  // clamped to the first
        {0x000000FFu, 0xFFFFFFFFu, 2.0f, 0xFFFFFFFFu},   // clamped to the second
        {0x12345678u, 0x9ABCDEF0u, 0.0f, 0x12345678u},
        {0x12345678u, 0x9ABCDEF0u, 1.0f, 0x9ABCDEF0u},
        {0x10101010u, 0xF0F0F0F0u, 0.5f, 0x80808080u},
        {0xF0F0F0F0u, 0x10101010u, 0.5f, 0x80808080u},   // falling channels too
        {0xFF000000u, 0x000000FFu, 0.25f, 0xBF00003Fu},  // 191.25 and 63.75 floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Starts with unrelated bits, so a channel the blend failed to write would show up in the
        // result. The returned reference must be this same object.
        Colour out(0xDEADBEEFu);
        Colour& ret = E2::colour_lerp(out, c.first, c.second, c.t);
        EXPECT_EQ(&ret, &out);
        EXPECT_EQ(out.value, c.want);
    }
}

}  // namespace
