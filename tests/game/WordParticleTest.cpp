// A word particle drifts, turns at its final 500 ms and lands on its target
// in the word list, switching its letter's cell on as it arrives, or when
// it is deleted before that.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/play/WordParticle.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

class WordParticleTest : public PlayFieldTest {};

// The caller takes ownership: the tests either add the particle to word_particles or delete it
// themselves. Row and column choose the cell in found_letter_alpha that the particle will switch
// on.
WordParticle* make_particle(int row, int column) {
    auto* p = new WordParticle();
    p->row = row;
    p->column = column;
    // Column 2 gives 1300 + 80 = 1380 ms.
    p->lifetime_ms = 1300 + 40 * Uint32(column);
    p->start = E2::Vec2<int>(400, 150);
    p->velocity = E2::Vec2<int>(30, -70);
    // Both scales are 1500, so the 500 checked after the turn can only come from the turn itself.
    p->scale_from = p->scale_to = E2::Vec2<int>(1500, 1500);
    p->target = E2::Vec2<int>(16 + 21 * column + 4, 16 + 21 * row - 7);
    return p;
}

TEST_F(WordParticleTest, ItTurnsAtTheLastSecondAndLandsOnItsTarget) {
    for (int seed : {1, 2, 3, 4}) {  // both bends
        SCOPED_TRACE(seed);
        std::srand(static_cast<unsigned>(seed));
        // The passes share one cell, and the one before left it at 1.
        found_letter_alpha[5][2] = 0;
        WordParticle* p = make_particle(5, 2);
        word_particles.add(p);
        Uint32 ticks = 0;
        // First flight: 1380 ms, of which the last 1000 belong to the final one.
        while (p->phase == WordParticle::first_flight) {
            ASSERT_EQ(p->age_ms, 10 * ticks);
            word_particles.tick(0, 10);
            ++ticks;
        }
        // After 38 ticks the age is 380 and the phase is still the first; tick 39 finds the
        // condition met and restarts the age at 0, not 10.
        EXPECT_EQ(ticks, 39u);  // at age 380, 380 + 1000 reaches 1380
        EXPECT_EQ(p->age_ms, 0u);
        EXPECT_EQ(p->lifetime_ms, 500u);
        EXPECT_EQ(p->scale_to, E2::Vec2<int>(500, 500));
        EXPECT_EQ(p->acceleration.x, p->acceleration.y);
        EXPECT_EQ(std::abs(p->acceleration.x), 500);

        for (int i = 0; i < 49; ++i) {
            word_particles.tick(0, 10);
            ASSERT_EQ(found_letter_alpha[5][2], 0) << "arrived early, at " << p->age_ms;
        }
        ASSERT_EQ(p->age_ms, 490u);
        // The particle survives its arrival by one tick, so p can still be read below; the next
        // tick removes it.
        word_particles.tick(0, 10);  // the tick that reaches 500 ms
        EXPECT_EQ(found_letter_alpha[5][2], 1);
        EXPECT_EQ(p->position_at_age(), p->target);
        word_particles.tick(0, 10);
        EXPECT_TRUE(word_particles.is_empty());
    }
}

TEST_F(WordParticleTest, TheFinalFlightStartsWhereTheParticleWasLastDrawn) {
    WordParticle* p = make_particle(0, 0);
    word_particles.add(p);
    E2::Vec2<int> last_drawn;
    while (p->phase == WordParticle::first_flight) {
        // Sampled before each tick, so the loop ends holding the position from just before the
        // turn.
        last_drawn = p->position_at_age();
        word_particles.tick(0, 10);
    }
    EXPECT_NE(last_drawn, E2::Vec2<int>(400, 150));  // it had drifted away
    EXPECT_EQ(p->start, last_drawn);
    EXPECT_EQ(p->position_at_age(), last_drawn);  // no jump on turning
}

TEST_F(WordParticleTest, DeletedBeforeItArrivesItStillSwitchesItsCellOn) {
    word_particles.add(make_particle(3, 1));
    word_particles.add(make_particle(35, 7));
    word_particles.tick(0, 10);
    ASSERT_EQ(found_letter_alpha[3][1], 0);
    // Both particles are only 10 ms old here, so it is their deletion that marks the cells.
    word_particles.clear();
    EXPECT_EQ(found_letter_alpha[3][1], 1);
    EXPECT_EQ(found_letter_alpha[35][7], 1);
}

TEST_F(WordParticleTest, ACellAlreadyOnIsLeftAsItIs) {
    // Writing 1 without looking first would pass for 1 but spoil 77 and 255.
    for (std::uint8_t before : {std::uint8_t(1), std::uint8_t(77), std::uint8_t(255)}) {
        found_letter_alpha[9][4] = before;
        delete make_particle(9, 4);
        EXPECT_EQ(found_letter_alpha[9][4], before);
    }
}

TEST_F(WordParticleTest, AParticleWithoutACellMarksNothing) {
    // Row and column keep their defaults, which must not count as a cell.
    delete new WordParticle();
    for (const auto& row : found_letter_alpha)
        for (std::uint8_t cell : row) ASSERT_EQ(cell, 0);
}

TEST(WordParticleImage, TheBendPicksOneOfTwoPicturesInsideTheTable) {
    struct Case {
        int length, sign, image;
    };
    // Sign -1 gives the length itself, sign 1 gives length + 2 held to 11: 8 becomes 10, while 10
    // would be 12 and stays at 11.
    const Case cases[] = {{3, -1, 3}, {3, 1, 5},   {5, -1, 5}, {8, -1, 8},
                          {8, 1, 10}, {10, 1, 11}, {11, 1, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(word_particle_image(c.length, c.sign), c.image) << c.length << " " << c.sign;
}

}  // namespace
