/*
 * Checks the degree-based sine and cosine and the fast arctangent against the math library. Table
 * entries must match exactly, and wrapped angles must give the same value as their entry within
 * one turn. The arctangent is held to its own formula first and then, more loosely, to the real
 * function around the circle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/AngleTables.h"

namespace {

TEST(AngleTables, EntriesAreTheRoundedDegreeValues) {
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE(i);
        // Computed in double and rounded once to float, so an entry wrong in its last bit fails.
        EXPECT_EQ(E2::sin_deg(i), static_cast<float>(std::sin(i * M_PI / 180.0)));
        EXPECT_EQ(E2::cos_deg(i), static_cast<float>(std::cos(i * M_PI / 180.0)));
    }
    EXPECT_EQ(E2::sin_deg(30), 0.5f);
    EXPECT_EQ(E2::cos_deg(60), 0.5f);
    // M_PI is not exactly pi, so these entries are tiny values rather than 0.
    for (int zero : {180}) EXPECT_LT(std::fabs(E2::sin_deg(zero)), 1e-15f);
    for (int zero : {90, 270}) EXPECT_LT(std::fabs(E2::cos_deg(zero)), 1e-15f);
}

TEST(AngleTables, AnglesAreNormalisedIntoOneTurn) {
    // Negative angles count back from a full turn: -90 + 360 = 270. INT32_MIN leaves a remainder
    // of -128, hence 232.
    const struct {
        int degrees, entry;
    } cases[] = {{-90, 270}, {725, 5},    {-720, 0},        {360, 0},
                 {-1, 359},  {-361, 359}, {INT32_MIN, 232}, {INT32_MAX, 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(E2::sin_deg(c.degrees), E2::sin_deg(c.entry));
        EXPECT_EQ(E2::cos_deg(c.degrees), E2::cos_deg(c.entry));
    }
    EXPECT_EQ(E2::sin_deg(90), 1.0f);
    EXPECT_EQ(E2::sin_deg(-90), -1.0f);
    EXPECT_EQ(E2::cos_deg(360), 1.0f);
}

TEST(AngleTables, FastAtan2FollowsItsFormula) {
    // A quarter of pi, the formula's value on the diagonal.
    const float q = 0.7853982f;
    const struct {
        float y, x, angle;
    } cases[] = {{1, 1, q},
                 {-1, 1, -q},
                 {1, -1, 3 * q},
                 {-1, -1, -3 * q},
                 {1, 0, 2 * q},
                 {0, 1, 0},
                 {3, 4, q - q * ((4.0f - 3.0f) / (4.0f + 3.0f))}};
    for (const auto& c : cases) {
        EXPECT_NEAR(E2::fast_atan2(c.y, c.x), c.angle, 1e-6f) << c.y << "," << c.x;
    }
}

TEST(AngleTables, FastAtan2StaysCloseToAtan2) {
    for (int deg = -179; deg <= 180; ++deg) {
        const double r = deg * M_PI / 180.0;
        const float y = static_cast<float>(5 * std::sin(r));
        const float x = static_cast<float>(5 * std::cos(r));
        // The formula is linear in its ratio and already about 0.03 off at (3, 4), hence the wide
        // tolerance.
        EXPECT_NEAR(E2::fast_atan2(y, x), std::atan2(y, x), 0.075) << deg;
    }
}

}  // namespace
