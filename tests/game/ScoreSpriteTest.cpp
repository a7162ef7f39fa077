// The score's count-up: whole points per frame at its rate, pending drained
// to exactly the score, and sparks by the effects level and the length of
// the word found last.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sprites/Font.h"
#include "game/play/ScoreSprite.h"
#include "game/words/WordList.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

std::vector<const E2::Particle*> sparks() {
    std::vector<const E2::Particle*> out;
    for (const E2::ParticleBase* p = score_particles.front(); p; p = p->next)
        out.push_back(static_cast<const E2::Particle*>(p));
    return out;
}

class ScoreSpriteTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        score.init(SurfCache::instance());
    }

    // Makes the round's first word of `length` letters the word found last;
    // length 0 leaves the round with no word found.
    void find_word_of_length(int length) {
        if (length == 0) return;
        const Puzzle& puzzle = current_puzzle(*current_player);
        for (int k = 0; k < puzzle_word_count(puzzle); ++k) {
            if (puzzle_word_length(puzzle, k) == length) {
                current_player->found[k] = 1;
                current_player->last_found_word = static_cast<std::uint32_t>(k);
                return;
            }
        }
        // Try another round until one has a word of that length.
        next_planet(*current_player);
        find_word_of_length(length);
    }

    ScoreSprite score;
};

TEST_F(ScoreSpriteTest, InitGivesTheRateAndPlacesTheText) {
    ScoreSprite fresh;
    EXPECT_EQ(fresh.rate, 1000u);
    EXPECT_EQ(fresh.pending, 0u);
    EXPECT_EQ(fresh.shown, 0u);
    EXPECT_EQ(score.rate, 100u);
    EXPECT_EQ(score.text.x, 882);
    EXPECT_EQ(score.text.y, 621);
    EXPECT_EQ(score.text.alignment, TextSprite::centre);
    EXPECT_EQ(score.text.font, &menu_font);
}

TEST_F(ScoreSpriteTest, EachFrameCountsWholePointsAtTheRate) {
    effects_level = 0.0f;
    struct Case {
        Uint32 dt;
        std::uint32_t pending, counted;
    };
    const Case cases[] = {
        {10, 90, 1}, {25, 90, 2},  // 2.5 points: the remainder is dropped
        {9, 90, 0},  {100, 90, 10}, {1000, 90, 90}, {1000, 40, 40},  // never past what is pending
    };
    for (const Case& c : cases) {
        score.reset_value(500);
        score.add_points(c.pending);
        score.tick(0, c.dt);
        EXPECT_EQ(score.shown, 500 + c.counted) << "dt " << c.dt;
        EXPECT_EQ(score.pending, c.pending - c.counted) << "dt " << c.dt;
        EXPECT_EQ(score.text.text(), std::to_string(500 + c.counted)) << "dt " << c.dt;
    }
}

TEST_F(ScoreSpriteTest, PendingDrainsExactlyToTheScore) {
    effects_level = 0.75f;
    find_word_of_length(5);
    score.reset_value(1000);
    score.add_points(250);
    score.add_points(160);
    const Uint32 frames[] = {10, 17, 25, 10, 33};
    int n = 0;
    while (score.pending != 0) {
        score.tick(0, frames[n++ % 5]);
        ASSERT_LT(n, 1000);
    }
    EXPECT_EQ(score.shown, 1410u);
    EXPECT_EQ(score.text.text(), "1410");
    score.tick(0, 10);
    EXPECT_EQ(score.shown, 1410u);
}

// Near the largest score the count-up stops there instead of wrapping.
TEST_F(ScoreSpriteTest, TheCountUpStopsAtTheLargestScore) {
    score.reset_value(0xFFFFFFFFu - 100);
    score.add_points(640);
    score.add_points(640);
    for (int n = 0; score.pending != 0; ++n) {
        score.tick(0, 1000);
        ASSERT_LT(n, 100);
    }
    EXPECT_EQ(score.shown, 0xFFFFFFFFu);
    EXPECT_EQ(score.text.text(), "4294967295");
}

TEST_F(ScoreSpriteTest, NothingPendingLeavesTheTextAlone) {
    score.reset_value(70);
    score.text.text() = "marker";
    score.tick(0, 10);
    EXPECT_EQ(score.text.text(), "marker");
    EXPECT_TRUE(score_particles.is_empty());
}

TEST_F(ScoreSpriteTest, SettingTheValueStopsTheCountUp) {
    score.reset_value(100);
    score.add_points(640);
    score.tick(0, 10);
    score.reset_value(740);
    score.tick(0, 10);
    EXPECT_EQ(score.shown, 740u);
    EXPECT_EQ(score.pending, 0u);
}

TEST_F(ScoreSpriteTest, SparksFollowTheLevelTheStepAndTheLastWord) {
    struct Case {
        float level;
        int length;  // of the word found last; 0 for none, which counts as 3
        Uint32 dt;
        std::size_t sparks;
    };
    const Case cases[] = {
        {0.75f, 5, 10, 1},                    // round(3 x 1 x 0.5 x 0.5)
        {0.75f, 8, 20, 3},                    // round(6 x 2 x 0.5 x 0.5)
        {1.0f, 8, 20, 6},  {1.0f, 0, 10, 1},  // round(0.5) rounds up
        {0.75f, 0, 10, 0},                    // round(0.25)
        {0.5f, 8, 100, 0}, {0.3f, 8, 100, 0}, {0.0f, 7, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " length " << c.length);
        for (int& f : current_player->found) f = 0;
        current_player->last_found_word = 0;
        find_word_of_length(c.length);
        score_particles.clear();
        effects_level = c.level;
        score.reset_value(0);
        score.add_points(1000);
        score.tick(0, c.dt);
        const std::vector<const E2::Particle*> made = sparks();
        ASSERT_EQ(made.size(), c.sparks);
        const int L = c.length == 0 ? 3 : c.length;
        for (const E2::Particle* p : made) {
            EXPECT_EQ(p->image, L);
            EXPECT_GE(p->lifetime_ms, 100u);
            EXPECT_LE(p->lifetime_ms, 400u);
            EXPECT_EQ(p->alpha_from, 255);
            EXPECT_EQ(p->alpha_to, 32);
            EXPECT_EQ(p->blit_mode, 32);
            EXPECT_EQ(p->velocity.x, 0);
            const int speed = p->velocity.y < 0 ? -p->velocity.y : p->velocity.y;
            EXPECT_GE(speed, (50 + 20 * L) / 2);
            EXPECT_LE(speed, (150 + 20 * L) / 2);
            // On the text's line, spread over the estimated width of its digits.
            EXPECT_EQ(p->start.y, 621 + 18);
            const int hw = static_cast<int>(score.text.text().size()) * 23 / 2;
            EXPECT_GE(p->start.x, 882 - hw - 1);
            EXPECT_LE(p->start.x, 882 + hw);
        }
    }
}

}  // namespace
