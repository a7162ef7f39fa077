/*
 * Checks how the global effects_level gates the visual effects and scales the button particle
 * rate. Each predicate is called at its threshold, just below it, at both ends of the range and
 * with NaN. The tests write to the global itself, so those that change it first take a LevelGuard,
 * whose destructor puts the old level back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EffectsLevel.h"

namespace {

struct LevelGuard {
    float saved = effects_level;
    ~LevelGuard() { effects_level = saved; }
};

TEST(EffectsLevel, DefaultIsThreeQuarters) { EXPECT_FLOAT_EQ(effects_level, 0.75f); }

TEST(EffectsLevel, EachTestTurnsOnAtItsThreshold) {
    LevelGuard guard;
    const struct {
        const char* name;
        bool (*test)();
        float threshold;
    } tests[] = {
        {"screen fades", effects_screen_fades, 0.1f},
        {"button glow", effects_button_glow, 0.15f},
        {"letter slides", effects_letter_slides, 0.2f},
        {"message fades", effects_message_fades, 0.4f},
        {"button particles", effects_button_particles, 0.5f},
    };
    for (const auto& t : tests) {
        SCOPED_TRACE(t.name);
        effects_level = t.threshold;
        EXPECT_TRUE(t.test());
        effects_level = std::nextafter(t.threshold, 0.0f);
        EXPECT_FALSE(t.test());
        effects_level = 0.0f;
        EXPECT_FALSE(t.test());
        effects_level = 1.0f;
        EXPECT_TRUE(t.test());
        effects_level = NAN;
        EXPECT_FALSE(t.test());
    }
}

TEST(EffectsLevel, RateFactor) {
    LevelGuard guard;
    // The expected rates follow (level - 0.5) * 2 held between 0 and 1, so 0.6 gives 0.2 and 2.0
    // gives 1.
    const struct {
        float level, rate;
    } cases[] = {
        {0.0f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}, {0.6f, 0.2f}, {2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        effects_level = c.level;
        EXPECT_NEAR(effects_button_particle_rate(), c.rate, 1e-6f) << c.level;
        EXPECT_NEAR(effects_rate_factor(c.level), c.rate, 1e-6f) << c.level;
    }
    // NaN gives the full rate here, whereas the on/off predicates above answer false for it.
    EXPECT_EQ(effects_rate_factor(NAN), 1.0f);
}

}  // namespace
