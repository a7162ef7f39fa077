// The letter moons: a button that fires on press, the first free slot on
// each move with the slots changed at once, slides with a trail as dense as
// the effects level says, and jumps below it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sprites/ParticleImages.h"
#include "game/play/Letter.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

// Drives single letters by hand: each test places them, starts a move, then calls tick with a step
// in milliseconds and reads the position, the slot arrays and the trail list. pool_letter and
// word_letter set both the slot and the place on screen, because a move picks its target from the
// slot arrays while the slide starts where the picture stands. effects_level is shared state that
// decides between slide and jump, so a test that moves a letter sets it first. Clicks keeps the
// order of the buttons it hears from and reports each click as handled.
struct Clicks : ButtonSprite::Listener {
    bool on_click(ButtonSprite* b) override {
        clicked.push_back(b);
        return true;
    }
    std::vector<ButtonSprite*> clicked;
};

// Walks the linked list from its front; an empty trail has a null front and counts as 0.
std::size_t sparks(const Letter& l) {
    std::size_t n = 0;
    for (const E2::ParticleBase* p = l.trail.front(); p; p = p->next) ++n;
    return n;
}

class LetterTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        Constellation& c = current_constellation(*current_player);
        c.set_position(180, 216);
        // Offsets count from the constellation's position, so star 3 lies at (180 + 190, 216 + 41)
        // = (370, 257). No two stars share an x or a y, so a letter on the wrong star shows in
        // either coordinate.
        for (int j = 0; j < 8; ++j) c.star_offsets[j] = E2::Vec2<int>(10 + 60 * j, 20 + 7 * j);
    }

    // A loaded letter placed in pool slot j, on its star.
    Letter* pool_letter(char ch, int j) {
        auto* l = new Letter(ch);
        l->init(SurfCache::instance());
        // Written straight into the slot, without a move, so a test can leave gaps where it needs
        // them. Slot j should be empty, since the old pointer is simply replaced.
        current_player->pool[j] = l;
        l->set_position(current_constellation(*current_player).star_position(j));
        return l;
    }
    Letter* word_letter(char ch, int k) {
        auto* l = new Letter(ch);
        l->init(SurfCache::instance());
        current_player->word_slots[k] = l;
        l->set_position(word_slot_positions[k]);
        return l;
    }
};

TEST_F(LetterTest, ANewLetterShowsItsMoonAndFiresOnPress) {
    Letter l('q');
    EXPECT_EQ(l.fire_on_press, 1);
    EXPECT_EQ(l.character, 'q');
    EXPECT_EQ(l.move_duration, 0u);
    EXPECT_EQ(l.trail_rate, 0u);
    l.init(SurfCache::instance());
    Surf* moon = SurfCache::instance().get(".i/game/lettermoons/q.png");
    ASSERT_TRUE(moon->is_loaded());
    EXPECT_EQ(l.images[ButtonSprite::up], moon);
    EXPECT_EQ(l.images[ButtonSprite::over], moon);
    EXPECT_EQ(l.images[ButtonSprite::down], moon);
    EXPECT_EQ(l.images[ButtonSprite::off], nullptr);
    EXPECT_EQ(l.glow, nullptr);
    EXPECT_EQ(l.get_state(), ButtonSprite::up);

    Clicks clicks;
    l.add_listener(&clicks);
    // The press below then lands 10 pixels inside the picture's corner.
    l.set_position(300, 200);
    l.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 310, 210));
    ASSERT_EQ(clicks.clicked.size(), 1u);
    EXPECT_EQ(clicks.clicked[0], &l);
    // The release that ends the same press must not count as a second click.
    l.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 210));
    EXPECT_EQ(clicks.clicked.size(), 1u);
}

TEST_F(LetterTest, TheTablesNameEveryLetter) {
    for (int i = 0; i < letter_count; ++i) {
        const char c = static_cast<char>('a' + i);
        EXPECT_EQ(std::string(letter_moon_paths[i]),
                  std::string(".i/game/lettermoons/") + c + ".png");
        EXPECT_EQ(std::string(little_letter_paths[i]),
                  std::string(".i/game/littleletters/") + c + ".png");
    }
    for (int k = 0; k < 8; ++k) EXPECT_EQ(word_slot_positions[k], E2::Vec2<int>(186 + 68 * k, 130));
}

TEST_F(LetterTest, ToTheWordTakesTheFirstFreeWordSlotAtOnce) {
    effects_level = 0.75f;
    Letter* a = pool_letter('a', 2);
    Letter* b = pool_letter('b', 5);
    // Word slots 0 and 2 are taken, so the first free one is 1; once a has it, the next is 3.
    word_letter('c', 0);
    word_letter('d', 2);
    a->move_to_word(1.0f);
    EXPECT_EQ(current_player->pool[2], nullptr);
    EXPECT_EQ(current_player->word_slots[1], a);
    b->move_to_word(1.0f);
    EXPECT_EQ(current_player->pool[5], nullptr);
    EXPECT_EQ(current_player->word_slots[3], b);
    // The picture follows over the move time.
    EXPECT_NE(b->get_position(), word_slot_positions[3]);
    // 21 ticks of 10 ms make 210 ms, enough for the slide to end on its target.
    for (int i = 0; i < 21; ++i) b->tick(0, 10);
    EXPECT_EQ(b->get_position(), word_slot_positions[3]);
    EXPECT_EQ(b->move_duration, letter_move_ms);
}

TEST_F(LetterTest, ToThePoolTakesTheFirstFreeStar) {
    effects_level = 0.0f;  // jumps, so the place shows at once
    // Leaves stars 0, 3 and 7 free, so w gets 0 and x gets 3, the lowest free one each time.
    for (int j : {1, 2, 4, 5, 6}) pool_letter(static_cast<char>('a' + j), j);
    Letter* w = word_letter('w', 0);
    Letter* x = word_letter('x', 1);
    w->move_to_pool(1.0f);
    EXPECT_EQ(current_player->word_slots[0], nullptr);
    EXPECT_EQ(current_player->pool[0], w);
    EXPECT_EQ(w->get_position(), E2::Vec2<int>(180 + 10, 216 + 20));
    x->move_to_pool(1.0f);
    EXPECT_EQ(current_player->pool[3], x);
    EXPECT_EQ(x->get_position(), E2::Vec2<int>(180 + 10 + 180, 216 + 20 + 21));
}

TEST_F(LetterTest, ClickedAgainDuringItsSlideItGoesBackToTheFirstFreeStar) {
    effects_level = 0.75f;
    pool_letter('a', 0);
    Letter* b = pool_letter('b', 1);
    Letter* c = pool_letter('c', 4);
    c->move_to_word(1.0f);
    // Empties star 1 after c has left star 4. Both are free when c returns, which tells the first
    // free star from the letter's old one.
    b->move_to_word(1.0f);
    c->tick(0, 50);
    const E2::Vec2<int> midway = c->get_position();
    c->move_to_pool(1.0f);  // its own star (4) is not the first free one (1)
    EXPECT_EQ(current_player->pool[1], c);
    EXPECT_EQ(current_player->word_slots[0], nullptr);
    EXPECT_EQ(current_player->word_slots[1], b);
    // The new slide starts where the letter was.
    EXPECT_EQ(c->get_effectors().size(), 1u);
    EXPECT_EQ(c->move_elapsed, 0u);
    // The trail measures from here, so it must restart at the turning point and not at the old
    // slide's start.
    EXPECT_EQ(c->last_position, midway);
    for (int i = 0; i < 21; ++i) c->tick(0, 10);
    EXPECT_EQ(c->get_position(), current_constellation(*current_player).star_position(1));
}

TEST_F(LetterTest, TheTrailFollowsTheEffectsLevelAndTheFactor) {
    struct Case {
        float level, factor;
        Uint32 dt;
        // 200 x level x factor with the fraction cut off: 200 x 0.75 x 0.925 = 138.75 gives 138.
        std::uint32_t rate;
        // rate x dt / 1000, rounded afresh on each tick with nothing carried over. At 0.4 a tick,
        // five ticks still leave 0 sparks, not 2.
        std::size_t per_tick;
    };
    const Case cases[] = {
        {0.75f, 1.0f, 10, 150, 2},    // round(1.5)
        {0.2f, 1.0f, 10, 40, 0},      // round(0.4)
        {0.2f, 1.0f, 13, 40, 1},      // round(0.52)
        {0.75f, 0.4f, 10, 60, 1},     // a row of eight moving together
        {0.75f, 0.925f, 10, 138, 1},  // one letter of a row
        {1.0f, 1.0f, 16, 200, 3},     // round(3.2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " factor " << c.factor);
        effects_level = c.level;
        Letter l('m');
        l.init(SurfCache::instance());
        l.set_position(100, 100);
        // A long slide, so that no spark dies while they are counted.
        l.move_to(E2::Vec2<int>(700, 400), 1000, c.factor);
        EXPECT_EQ(l.trail_rate, c.rate);
        for (int i = 1; i <= 5; ++i) {
            l.tick(0, c.dt);
            ASSERT_EQ(sparks(l), c.per_tick * i);
        }
    }
}

TEST_F(LetterTest, BelowTheSlideLevelEveryMoveIsAJumpWithoutTrail) {
    // Just under 0.2, a level that still slides in the trail test above.
    effects_level = 0.19f;
    Letter* l = pool_letter('j', 0);
    l->move_to_word(1.0f);
    EXPECT_EQ(l->get_position(), word_slot_positions[0]);
    // Moves along with the jump; a stale value would look like motion to the next tick.
    EXPECT_EQ(l->last_position, word_slot_positions[0]);
    EXPECT_EQ(l->move_duration, 0u);
    EXPECT_TRUE(l->get_effectors().empty());
    for (int i = 0; i < 30; ++i) l->tick(0, 10);
    EXPECT_TRUE(l->trail.is_empty());
}

TEST_F(LetterTest, ASlideLeavesSparksBehindUntilItsLastTick) {
    effects_level = 0.75f;
    Letter l('s');
    l.init(SurfCache::instance());
    l.set_position(200, 300);
    // 200 pixels in 200 ms: with ticks of 10 ms the slide takes 20 ticks of 10 pixels each.
    l.move_to(E2::Vec2<int>(400, 300), 200, 1.0f);
    std::size_t made = 0;
    for (int tick = 1; tick <= 20; ++tick) {
        const E2::Vec2<int> from = l.get_position();
        // New sparks go in at the front, so walking from the front to this one meets just those of
        // the coming tick. It is at most one tick old and lives 200 ms, so the walk is sure to
        // find it; on the first tick it is null, the list's end.
        const E2::ParticleBase* newest = l.trail.front();
        l.tick(0, 10);
        std::size_t fresh = 0;
        for (const E2::ParticleBase* p = l.trail.front(); p != newest; p = p->next) {
            const auto* s = static_cast<const LetterParticle*>(p);
            ++fresh;
            EXPECT_EQ(s->lifetime_ms, 200u);
            EXPECT_LE(s->image, 2);
            EXPECT_EQ(s->alpha_from, 255);
            EXPECT_EQ(s->alpha_to, 0);
            EXPECT_EQ(s->blit_mode, 32);
            // Backwards along the motion, about 30 pixels per second.
            EXPECT_LT(s->velocity.x, 0);
            EXPECT_LE(std::hypot(s->velocity.x, s->velocity.y), 31.0);
            // Around the letter's centre where it was, within the scatter
            // and one tick's step further back.
            EXPECT_LE(s->start.x, from.x + 28 + 20);
            // 28 leads from the letter's corner to its centre, 20 is the scatter and 10 the step
            // of one tick.
            EXPECT_GE(s->start.x, from.x + 28 - 20 - 10);
            EXPECT_LE(std::abs(s->start.y - (from.y + 28)), 20);
        }
        // The tick that ends the slide leaves none.
        EXPECT_EQ(fresh, tick < 20 ? 2u : 0u) << "tick " << tick;
        made += fresh;
    }
    EXPECT_EQ(l.get_position(), E2::Vec2<int>(400, 300));
    // 19 ticks with 2 sparks each; the twentieth adds none.
    EXPECT_EQ(made, 38u);
    // The trail lives on after the slide and dies by age.
    EXPECT_FALSE(l.trail.is_empty());
    // 210 ms outlast the 200 ms of even the youngest spark.
    for (int i = 0; i < 21; ++i) l.tick(0, 10);
    EXPECT_TRUE(l.trail.is_empty());
}

TEST_F(LetterTest, ASlideThatDoesNotMoveLeavesNoSparks) {
    effects_level = 1.0f;
    Letter l('n');
    l.init(SurfCache::instance());
    l.set_position(250, 250);
    // Target and start are the same. By rate alone, 200 x 10 / 1000 = 2 sparks a tick would come,
    // so the empty trail shows that distance counts too.
    l.move_to(E2::Vec2<int>(250, 250), 200, 1.0f);
    for (int i = 0; i < 10; ++i) l.tick(0, 10);
    EXPECT_TRUE(l.trail.is_empty());
    EXPECT_EQ(l.last_position, E2::Vec2<int>(250, 250));
}

TEST_F(LetterTest, TheTrailIsDrawnUnderTheLetter) {
    effects_level = 0.75f;
    load_particle_images();
    for (Surf* s : particle_images) s->load();
    Letter l('t');
    l.init(SurfCache::instance());
    l.set_position(200, 300);
    l.move_to(E2::Vec2<int>(500, 300), 200, 1.0f);
    for (int i = 0; i < 5; ++i) l.tick(0, 10);
    // Five ticks with 2 sparks each, all still alive after 50 ms.
    ASSERT_EQ(sparks(l), 10u);
    l.display(screen);
    const std::vector<BlitJob> jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 11u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(jobs[i].flags, BlitJob::surf | BlitJob::additive) << i;
    // Jobs are kept in drawing order, so the last one lies on top of the ten sparks.
    EXPECT_EQ(jobs[10].sp, l.images[ButtonSprite::up]);
    EXPECT_EQ(jobs[10].r.x, l.x);
}

}  // namespace
