/*
 * Drives buttons with made-up mouse events and frame times, then checks their state, clicks,
 * sounds and queued drawing. Events go in through press, release and move; drawing comes out as
 * blit jobs, which display queues and take_jobs collects and empties. The job queue, redraw_now,
 * effects_level and the particle image table outlive a test, so the fixtures reset or restore the
 * ones they use. The later tests cover the button that gives off particles while hovered: how many
 * it makes, their starting values and what ends them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/EffectsLevel.h"
#include "engine/core/RedrawNow.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/ParticleButton.h"
#include "engine/sprites/ParticleImages.h"
#include "engine/sprites/RandomVec2.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

using E2::Vec2;

// Counts clicks and the sounds the button would play.
struct CountingButton : ButtonSprite {
    void play_click_sound() override { ++clicks_heard; }
    void play_over_sound() override { ++hovers_heard; }
    int clicks_heard = 0;
    int hovers_heard = 0;
};

// Holds the log by reference, so several recorders can write to one log and show the order in
// which they were told.
struct Recorder : ButtonSprite::Listener {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    bool on_click(ButtonSprite*) override {
        log.push_back(name);
        return true;
    }
    std::vector<std::string>& log;
    std::string name;
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        take_jobs();
        redraw_now = 0;
        for (int i = 0; i < 4; ++i) b.images[i] = state_images[i].get();
        b.glow = glow.get();
        // With 40 x 20 images the button covers x 100 to 139 and y 100 to 119, so the helpers'
        // default point (110, 110) is inside and (500, 500) is outside.
        b.set_position(100, 100);
        b.set_state(ButtonSprite::up);
        // Cleared last, so a test counts hover sounds from its own first event, whatever the setup
        // caused.
        b.hovers_heard = 0;
    }
    void TearDown() override {
        take_jobs();
        redraw_now = 0;
        effects_level = saved_level;
    }

    bool press(int px = 110, int py = 110) {
        return b.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, py));
    }
    bool release(int px = 110, int py = 110) {
        return b.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, px, py));
    }
    bool move(int px, int py, Uint8 buttons = 0) {
        return b.proc_event(mouse_motion(px, py, buttons));
    }

    std::unique_ptr<Surf> state_images[4] = {make_image(40, 20, "up"), make_image(40, 20, "over"),
                                             make_image(40, 20, "down"), make_image(40, 20, "off")};
    std::unique_ptr<Surf> glow = make_image(40, 20, "glow");
    CountingButton b;
    // Read when the fixture is built, before a test body can change the level, so TearDown can put
    // it back.
    float saved_level = effects_level;
};

TEST_F(ButtonTest, APressAndReleaseInsideClicksOnceForEveryListenerInOrder) {
    std::vector<std::string> log;
    Recorder first(log, "first"), second(log, "second");
    b.add_listener(&first);
    // A null listener must be harmless: the log below still holds just the two real names.
    b.add_listener(nullptr);
    b.add_listener(&second);
    EXPECT_TRUE(press());
    EXPECT_EQ(b.get_state(), ButtonSprite::down);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(release());
    EXPECT_EQ(b.get_state(), ButtonSprite::over);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(b.clicks_heard, 1);
    EXPECT_EQ(b.hovers_heard, 1);
}

TEST_F(ButtonTest, AListenerMayAddAnotherWhileItIsTold) {
    // The sanitizer build turns a walk over moved storage into a failure.
    std::vector<std::string> log;
    Recorder late(log, "late");
    struct Adder : ButtonSprite::Listener {
        Adder(ButtonSprite::Listener* next, std::vector<std::string>& log) : next(next), log(log) {}
        bool on_click(ButtonSprite* button) override {
            log.push_back("adder");
            if (next) button->add_listener(next);
            // Cleared after the first click so that the second click does not add the same
            // listener again. The expected log also shows that a listener added during a click is
            // told of that same click.
            next = nullptr;
            return true;
        }
        ButtonSprite::Listener* next;
        std::vector<std::string>& log;
    } adder(&late, log);
    b.add_listener(&adder);
    press();
    release();
    press();
    release();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late", "adder", "late"}));
}

TEST_F(ButtonTest, FireOnPressClicksOnThePress) {
    b.fire_on_press = 1;
    press();
    EXPECT_EQ(b.clicks_heard, 1);
    release();
    // The count stays at 1: the release still moves the state to over but must not click a second
    // time.
    EXPECT_EQ(b.clicks_heard, 1);
    EXPECT_EQ(b.get_state(), ButtonSprite::over);
}

TEST_F(ButtonTest, OnlyTheLeftButtonClicks) {
    for (Uint8 button :
         {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        EXPECT_FALSE(b.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, button, 110, 110)));
        EXPECT_FALSE(b.proc_event(mouse_button(SDL_MOUSEBUTTONUP, button, 110, 110)));
    }
    EXPECT_EQ(b.clicks_heard, 0);
    EXPECT_EQ(b.get_state(), ButtonSprite::up);
}

TEST_F(ButtonTest, ADragOffAndReleaseOutsideFiresNothing) {
    press();
    // SDL_BUTTON(1) is the mask for a held left button, which makes this motion a drag rather than
    // a plain hover.
    EXPECT_TRUE(move(500, 500, SDL_BUTTON(1)));
    EXPECT_EQ(b.get_state(), ButtonSprite::up);
    EXPECT_FALSE(release(500, 500));
    EXPECT_EQ(b.clicks_heard, 0);
}

TEST_F(ButtonTest, DraggingOntoItShowsItDownAndReleasingClicks) {
    // No press came first. A drag that enters with the button held is enough to arm the click,
    // which then fires on the release.
    EXPECT_TRUE(move(110, 110, SDL_BUTTON(1)));
    EXPECT_EQ(b.get_state(), ButtonSprite::down);
    EXPECT_EQ(b.clicks_heard, 0);
    release();
    EXPECT_EQ(b.clicks_heard, 1);
}

TEST_F(ButtonTest, MotionIsUsedOnlyWhenItChangesTheStateAndThenAsksForARedraw) {
    EXPECT_FALSE(move(500, 500));
    EXPECT_EQ(redraw_now, 0);
    EXPECT_TRUE(move(110, 110));
    EXPECT_EQ(redraw_now, 1);
    redraw_now = 0;
    EXPECT_FALSE(move(111, 111));  // still over
    EXPECT_EQ(redraw_now, 0);
    EXPECT_TRUE(move(0, 0));
    EXPECT_EQ(b.get_state(), ButtonSprite::up);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTheMouseAndShowsItsOffImage) {
    b.disable();
    EXPECT_FALSE(b.is_enabled());
    EXPECT_EQ(b.surf, state_images[3].get());
    EXPECT_FALSE(press());
    EXPECT_FALSE(release());
    EXPECT_FALSE(move(110, 110));
    EXPECT_FALSE(b.on_mouse_down(110, 110));
    EXPECT_FALSE(b.on_mouse_move(110, 110, true));
    // Time passes before drawing so that a glow which wrongly ran while disabled would have a
    // chance to appear among the jobs.
    b.tick(0, 2000);
    b.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);  // the off image, no glow
    EXPECT_EQ(jobs[0].sp, state_images[3].get());
    b.enable();
    EXPECT_EQ(b.get_state(), ButtonSprite::up);
    EXPECT_TRUE(b.wants_mouse_buttons);
}

TEST_F(ButtonTest, HitTestFallsBackToTheFirstLoadedImage) {
    // A Surf without pixels stands for an image that is not loaded, so the hit box must come from
    // the next one. The over image is 80 wide, giving x 100 to 179: 170 hits and 180 misses.
    Surf unloaded("big", nullptr);
    b.images[ButtonSprite::up] = &unloaded;
    auto wide = make_image(80, 20, "wide-over");
    b.images[ButtonSprite::over] = wide.get();
    b.set_state(ButtonSprite::up);
    EXPECT_TRUE(b.contains(170, 110));  // the over image's width
    EXPECT_FALSE(b.contains(180, 110));
}

TEST_F(ButtonTest, GlowFadesInOverAndOutAfterwards) {
    effects_level = 0.15f;
    // Draws one frame and returns the alpha of its glow job, or -1 if there was none. That keeps a
    // glow drawn at alpha 0 apart from no glow at all.
    auto glow_alpha = [&]() -> int {
        b.display(nullptr);
        const auto jobs = take_jobs();
        for (const BlitJob& j : jobs)
            if (j.sp == glow.get()) {
                EXPECT_EQ(j.flags, BlitJob::surf | BlitJob::additive);
                return j.ai;
            }
        return -1;
    };
    move(110, 110);
    EXPECT_EQ(b.get_state_ms(), 0u);
    const struct {
        Uint32 dt;
        int alpha;
    } in[] = {{0, 0}, {75, 127}, {75, 255}, {500, 255}};
    for (const auto& s : in) {
        b.tick(0, s.dt);
        EXPECT_EQ(glow_alpha(), s.alpha);
    }
    move(0, 0);
    const struct {
        Uint32 dt;
        int alpha;
    } out[] = {{0, 255}, {200, 127}, {199, 0}, {1, -1}};
    for (const auto& s : out) {
        b.tick(0, s.dt);
        EXPECT_EQ(glow_alpha(), s.alpha);
    }
    // The glow appears at level 0.15, as above, but not just below it.
    effects_level = 0.14f;
    move(110, 110);
    b.tick(0, 200);
    EXPECT_EQ(glow_alpha(), -1);
}

TEST_F(ButtonTest, NoGlowImageMeansNoHoverSound) {
    b.glow = nullptr;
    move(110, 110);
    EXPECT_EQ(b.hovers_heard, 0);
    b.glow = glow.get();
    move(0, 0);
    move(110, 110);
    EXPECT_EQ(b.hovers_heard, 1);
}

TEST_F(ButtonTest, SetStateAndRedrawReportsAChange) {
    EXPECT_FALSE(b.set_state_and_redraw(ButtonSprite::up));
    EXPECT_EQ(redraw_now, 0);
    EXPECT_TRUE(b.set_state_and_redraw(ButtonSprite::over));
    EXPECT_EQ(redraw_now, 1);
}

class ParticleButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        take_jobs();
        // The table keeps a raw pointer to an image this fixture owns, so TearDown must put the
        // old entry back before that image is destroyed.
        saved_image = particle_images[2];
        particle_images[2] = particle.get();
        for (int i = 0; i < 4; ++i) b.images[i] = images[i].get();
        b.set_position(0, 0);
        b.set_state(ButtonSprite::up);
    }
    void TearDown() override {
        particle_images[2] = saved_image;
        effects_level = saved_level;
        take_jobs();
    }
    // Counts by walking the engine's linked list from its front.
    size_t particles() {
        size_t n = 0;
        for (auto* p = b.engine.front(); p; p = p->next) ++n;
        return n;
    }
    std::unique_ptr<Surf> images[4] = {make_image(300, 100), make_image(300, 100),
                                       make_image(300, 100), make_image(300, 100)};
    std::unique_ptr<Surf> particle = make_image(8, 8, "p2");
    Surf* saved_image = nullptr;
    float saved_level = effects_level;
    ParticleButton b;
};

// The expected values fit 1 + floor(level * ms / 10), with the time capped near 100 ms. For
// example, level 0.5 over 30 ms gives 1 + floor(1.5) = 2.
TEST(ParticleButtonCount, RateRulesAndTheCapOnLongFrames) {
    EXPECT_EQ(ParticleButton::emit_count(1.0f, 10), 2u);
    EXPECT_EQ(ParticleButton::emit_count(0.0f, 10), 1u);
    EXPECT_EQ(ParticleButton::emit_count(0.5f, 10), 1u);
    EXPECT_EQ(ParticleButton::emit_count(0.5f, 30), 2u);
    EXPECT_EQ(ParticleButton::emit_count(1.0f, 100), 11u);
    // An hour in one frame makes no more than a tenth of a second would.
    EXPECT_EQ(ParticleButton::emit_count(1.0f, 3600000), 11u);
}

TEST_F(ParticleButtonTest, AtHalfLevelAHoveredButtonMakesOneParticleAFrame) {
    effects_level = 0.5f;
    b.set_state(ButtonSprite::over);
    b.tick(0, 10);
    EXPECT_EQ(particles(), 1u);
    b.display(nullptr);  // particles first, then the button
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].sp, particle.get());
    EXPECT_EQ(jobs[0].flags, BlitJob::surf | BlitJob::additive);
    EXPECT_EQ(jobs[1].sp, images[1].get());
    b.tick(10, 10);
    EXPECT_EQ(particles(), 2u);
}

TEST_F(ParticleButtonTest, AParticleLeavesTheCentreWithARandomLifeAndTwiceAnEllipseDraw) {
    effects_level = 0.5f;  // one particle
    b.set_position(40, 60);
    b.set_state(ButtonSprite::over);
    // Replay the draws the emission makes: the lifetime, then the ellipse.
    std::srand(99);
    const float r = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
    // The draws must be repeated in the order the emission makes them, since both take from the
    // same rand sequence. Seeding again with 99 then makes the tick see the same numbers.
    const Vec2<int> v = E2::RandomVec2InEllipse<int>(90, 10)();
    std::srand(99);
    b.tick(0, 10);
    ASSERT_EQ(particles(), 1u);
    const auto* p = static_cast<const ButtonParticle*>(b.engine.front());
    // The base life is 500 ms plus up to 500 more, capped at 1000 and then doubled, hence the 1000
    // to 2000 range checked below.
    EXPECT_EQ(p->lifetime_ms, 2 * std::min(500u + static_cast<Uint32>(500.0f * r), 1000u));
    EXPECT_GE(p->lifetime_ms, 1000u);
    EXPECT_LE(p->lifetime_ms, 2000u);
    EXPECT_EQ(p->rect, E2::Rect<int>(40, 60, 300, 100));
    // The centre of the button: 40 + 300 / 2 = 190 and 60 + 100 / 2 = 110.
    EXPECT_EQ(p->start, Vec2<int>(190, 110));
    EXPECT_EQ(p->velocity, Vec2<int>(2 * v.x, 2 * v.y));
    EXPECT_EQ(p->acceleration, Vec2<int>(0, 0));
    EXPECT_EQ(p->image, 2);
    EXPECT_EQ(p->alpha_from, 255);
    EXPECT_EQ(p->alpha_to, 0);
    EXPECT_EQ(p->scale_from, Vec2<int>(2048, 2048));
    EXPECT_EQ(p->scale_to, Vec2<int>(2048, 2048));
}

TEST_F(ParticleButtonTest, BelowHalfLevelOrUnhoveredTheParticlesVanish) {
    effects_level = 1.0f;
    b.set_state(ButtonSprite::over);
    b.tick(0, 10);
    EXPECT_EQ(particles(), 2u);
    // Just under the 0.5 threshold, the two living particles must go at the next tick rather than
    // fade out over their remaining life.
    effects_level = 0.49f;
    b.tick(10, 10);
    EXPECT_EQ(particles(), 0u);
    effects_level = 1.0f;
    b.tick(20, 10);
    b.set_state(ButtonSprite::up);
    b.tick(30, 10);
    EXPECT_EQ(particles(), 0u);
}

TEST_F(ParticleButtonTest, AParticleWhoseBoxReachesTheFarEdgeDies) {
    ButtonParticle p;
    p.rect = E2::Rect<int>(0, 0, 100, 100);
    // Two ticks of 10 ms are far short of this life, so the death below comes from the edge and
    // not from age.
    p.lifetime_ms = 1000;
    p.position = E2::Vec2<int>(67, 50);  // 67 + 32 = 99: inside
    p.tick(0, 10);
    EXPECT_TRUE(p.alive);
    p.position = E2::Vec2<int>(68, 50);  // 100 is outside
    p.tick(0, 10);
    EXPECT_FALSE(p.alive);
}

}  // namespace
