// A distant star through its cycle on a virtual clock: fade in, hold, fade
// out, a dark pause, then a new place, new phase lengths and a new size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/RandomFraction.h"
#include "game/play/DistantStar.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

class DistantStarTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        star.surf = image.get();
        star.active = 1;
        star.elapsed = 0;
        star.fade_in = 400;
        star.hold = 1000;
        star.fade_out = 400;
        star.pause = 2000;
        star.scale = 0.5f;
        star.set_position(300, 200);
    }

    // The opacity drawn now, or -1 when nothing is drawn.
    int drawn_alpha() {
        star.display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        if (jobs.empty()) return -1;
        EXPECT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].flags, BlitJob::surf | BlitJob::additive);
        EXPECT_EQ(jobs[0].sp, image.get());
        EXPECT_EQ(jobs[0].r,
                  E2::Rect<int>(star.x, star.y, int(star.scale * 33), int(star.scale * 31)));
        return jobs[0].ai;
    }

    std::unique_ptr<Surf> image = make_image(33, 31, "star");
    DistantStar star;
};

TEST_F(DistantStarTest, TheOpacityFollowsThePhases) {
    struct Step {
        Uint32 at;  // elapsed ms
        int alpha;  // -1: dark
    };
    const Step steps[] = {
        {0, 0},      {200, 127},  {399, 254},  // fading in: trunc(e x 255 / 400)
        {400, 255},  {1399, 255},              // shining
        {1400, 255}, {1600, 128}, {1799, 1},   // fading out
        {1800, -1},  {3799, -1},  {3800, -1},  // the pause, to the last millisecond
    };
    Uint32 clock = 0;
    for (const Step& s : steps) {
        star.tick(clock, s.at - clock);
        clock = s.at;
        ASSERT_EQ(star.elapsed, s.at);
        EXPECT_EQ(drawn_alpha(), s.alpha) << "at " << s.at;
        EXPECT_EQ(star.get_position(), E2::Vec2<int>(300, 200)) << "at " << s.at;
    }
}

TEST_F(DistantStarTest, PastItsCycleItRespawnsWithFreshDraws) {
    star.tick(0, 3800);
    EXPECT_EQ(star.elapsed, 3800u);  // equal to the cycle is not past it

    std::srand(99);
    // The draws of a respawn, in their order: x, y, then the phases and size.
    const float rx = E2::random_fraction(), ry = E2::random_fraction();
    const float r[5] = {E2::random_fraction(), E2::random_fraction(), E2::random_fraction(),
                        E2::random_fraction(), E2::random_fraction()};
    std::srand(99);
    star.tick(3800, 1);
    EXPECT_EQ(star.active, 1);
    EXPECT_EQ(star.elapsed, 0u);
    EXPECT_EQ(star.x, std::min(int(1024.0f * rx), 1024));
    EXPECT_EQ(star.y, std::min(int(768.0f * ry), 768));
    EXPECT_EQ(star.fade_in, std::min(250u + unsigned(r[0] * 750.0f), 1000u));
    EXPECT_EQ(star.hold, std::min(1000u + unsigned(r[1] * 19000.0f), 20000u));
    EXPECT_EQ(star.fade_out, std::min(250u + unsigned(r[2] * 750.0f), 1000u));
    EXPECT_FLOAT_EQ(star.scale, std::min(r[3] * 0.6f + 0.2f, 0.8f));
    EXPECT_EQ(star.pause, std::min(2000u + unsigned(r[4] * 3000.0f), 5000u));
    EXPECT_EQ(drawn_alpha(), 0);  // the new cycle starts dark and fades in
}

TEST_F(DistantStarTest, EveryRespawnStaysWithinItsRanges) {
    for (int i = 0; i < 500; ++i) {
        star.respawn();
        ASSERT_GE(star.x, 0);
        ASSERT_LE(star.x, 1024);
        ASSERT_GE(star.y, 0);
        ASSERT_LE(star.y, 768);
        ASSERT_GE(star.fade_in, 250u);
        ASSERT_LE(star.fade_in, 1000u);
        ASSERT_GE(star.hold, 1000u);
        ASSERT_LE(star.hold, 20000u);
        ASSERT_GE(star.fade_out, 250u);
        ASSERT_LE(star.fade_out, 1000u);
        ASSERT_GE(star.pause, 2000u);
        ASSERT_LE(star.pause, 5000u);
        ASSERT_GE(star.scale, 0.2f);
        ASSERT_LE(star.scale, 0.8f);
    }
}

TEST_F(DistantStarTest, AStarNotStartedStandsStillAndDark) {
    DistantStar idle;
    idle.surf = image.get();
    idle.tick(0, 5000);
    EXPECT_EQ(idle.elapsed, 0u);
    EXPECT_EQ(idle.get_position(), E2::Vec2<int>(0, 0));
    idle.display(screen);
    EXPECT_TRUE(take_jobs().empty());
}

TEST_F(DistantStarTest, StarsTakeTheirParticleImagesFromTheEnd) {
    const int images[distant_star_count] = {0, 11, 10, 9, 8, 7, 6, 5};
    for (int k = 0; k < distant_star_count; ++k) EXPECT_EQ(distant_star_image(k), images[k]);
}

}  // namespace
