// The splash logo's fade and the title's breathing click-to-begin picture,
// as the screens compute them frame by frame.
#include <gtest/gtest.h>

#include "game/menus/SplashScreen.h"
#include "game/menus/TitleScreen.h"

namespace {

// Pins the alpha that two static functions give for a time in milliseconds, with rows close to
// each turning point.
TEST(MenuTiming, TheSplashLogoFadesInHoldsAndFadesOut) {
    const struct {
        Uint32 t;
        // Fractions are cut off: 500 ms gives 127.5, so 127. From 3000 ms on it is -1, apart from
        // a mere 0.
        int alpha;
    } cases[] = {{0, 0},      {1, 0},      {4, 1},      {500, 127},  {999, 254},
                 {1000, 255}, {1999, 255}, {2000, 255}, {2001, 254}, {2500, 127},
                 {2999, 0},   {3000, -1},  {50000, -1}};
    for (const auto& c : cases) EXPECT_EQ(SplashScreen::logo_alpha(c.t), c.alpha) << c.t;
}

TEST(MenuTiming, ClickToBeginBreathesOnceEveryFourSecondsStartingDim) {
    const struct {
        Uint32 pulse_ms;
        // Halfway is (64 + 255) / 2 = 159.5, cut to 159; 9000 ms is two periods and 1000 ms.
        int alpha;
    } cases[] = {{0, 64}, {1000, 159}, {2000, 255}, {3000, 159}, {4000, 64}, {9000, 159}};
    for (const auto& c : cases)
        EXPECT_EQ(TitleScreen::pulse_alpha(c.pulse_ms), c.alpha) << c.pulse_ms;
    for (Uint32 t = 0; t < 4000; t += 7) {
        const int a = TitleScreen::pulse_alpha(t);
        EXPECT_GE(a, 64) << t;
        EXPECT_LE(a, 255) << t;
    }
}

}  // namespace
