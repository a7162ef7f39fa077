/*
 * Checks how points, rectangles and mouse events are mapped between two screen sizes, a and b. The
 * sizes are state shared by the whole test program: a test sets one or both, then compares scaled
 * values with numbers worked out by hand. TearDown puts both back to 1024 by 768, which the next
 * test takes as its starting point.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScreenSizeMapping.h"

namespace {

using P = E2::Vec2<int>;
using R = E2::Rect<int>;

class ScreenSizeMapping : public ::testing::Test {
protected:
    void TearDown() override {
        set_size_a(P(1024, 768));
        set_size_b(P(1024, 768));
    }
};

TEST_F(ScreenSizeMapping, EqualSizesMapEverythingUnchanged) {
    EXPECT_TRUE(screen_sizes_equal());
    set_size_a(P(640, 480));
    EXPECT_FALSE(screen_sizes_equal());
    set_size_b(P(640, 480));
    EXPECT_TRUE(screen_sizes_equal());
    for (const P& p : {P(0, 0), P(3, 7), P(-5, 100000)}) {
        EXPECT_EQ(scale_point_a_to_b(p), p);
        EXPECT_EQ(scale_point_b_to_a(p), p);
    }
    EXPECT_EQ(scale_rect_a_to_b(R(1, 2, 3, 4)), R(1, 2, 3, 4));
    EXPECT_EQ(scale_rect_b_to_a(R(1, 2, 3, 4)), R(1, 2, 3, 4));
}

TEST_F(ScreenSizeMapping, PointsAndRectsScaleWithRounding) {
    set_size_b(P(800, 600));
    // Each ratio is target size over source size: 800 / 1024 = 0.78125 and 768 / 600 = 1.28. So 1
    // gives 0.78 and rounds to 1, and 2 gives 1.56 and rounds to 2, where truncation would give 0
    // and 1.
    EXPECT_FLOAT_EQ(get_ratio_a_to_b().x, 0.78125f);
    EXPECT_FLOAT_EQ(get_ratio_b_to_a().y, 1.28f);
    const struct {
        P in, a_to_b;
    } cases[] = {{P(512, 384), P(400, 300)},
                 {P(1, 1), P(1, 1)},
                 {P(2, 2), P(2, 2)},
                 {P(-1, -1), P(-1, -1)},
                 {P(1024, 768), P(800, 600)}};
    for (const auto& c : cases) {
        EXPECT_EQ(scale_point_a_to_b(c.in), c.a_to_b) << c.in.x << "," << c.in.y;
    }
    EXPECT_EQ(scale_point_b_to_a(P(400, 300)), P(512, 384));
    EXPECT_EQ(scale_point_b_to_a(P(1, 1)), P(1, 1));
    // Each value rounds on its own: 10 * 0.78125 = 7.8125, 6 * 0.78125 = 4.6875.
    EXPECT_EQ(scale_rect_a_to_b(R(10, 6, 6, 10)), R(8, 5, 5, 8));
    EXPECT_EQ(scale_rect_b_to_a(R(400, 300, 25, 25)), R(512, 384, 32, 32));
}

TEST_F(ScreenSizeMapping, ZeroSizedSideMapsToZero) {
    set_size_a(P(0, 768));
    // A zero source width gives ratio 0 instead of a division by zero; the height keeps its ratio
    // of 1, so 5 stays 5.
    EXPECT_EQ(get_ratio_a_to_b().x, 0.0f);
    EXPECT_EQ(scale_point_a_to_b(P(5, 5)), P(0, 5));
}

TEST_F(ScreenSizeMapping, MouseEventsAreMappedOthersGiveZero) {
    set_size_b(P(512, 384));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 51;
    motion.motion.xrel = -3;
    motion.motion.yrel = 8;
    // Both ratios are 0.5, so y = 51 gives 25.5 and rounds to 26, and xrel = -3 gives -1.5 and
    // rounds to -2.
    EXPECT_EQ(scale_mouse_position(&motion), P(50, 26));
    EXPECT_EQ(scale_mouse_motion(&motion), P(-2, 4));

    for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.x = 1000;
        button.button.y = 10;
        EXPECT_EQ(scale_mouse_position(&button), P(500, 5));
        EXPECT_EQ(scale_mouse_motion(&button), P(0, 0));
    }

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_EQ(scale_mouse_position(&key), P(0, 0));
    EXPECT_EQ(scale_mouse_motion(&key), P(0, 0));
    EXPECT_EQ(scale_mouse_position(nullptr), P(0, 0));
}

}  // namespace
