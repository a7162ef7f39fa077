/*
 * Checks how sprites take mouse events, report their rectangle, queue their drawing and change
 * with time. Events are built by hand and given to proc_event, and a probe sprite logs which
 * handler was called. Drawing is judged by the blit jobs that display leaves in the shared
 * BlitJobManager, which take_jobs copies out and empties. That queue and effects_level are global,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/EffectsLevel.h"
#include "engine/sprites/BlinkSprite.h"
#include "engine/sprites/MsgSprite.h"
#include "engine/sprites/Sprite.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

// Logs each handler call as text, so a test can compare calls, order and coordinates in one go. It
// switches on both interest flags, without which proc_event does not call the handlers.
struct ClickProbe : Sprite {
    ClickProbe() {
        wants_mouse_motion = 1;
        wants_mouse_buttons = 1;
    }
    bool on_mouse_down(int px, int py) override {
        log.push_back("down " + std::to_string(px) + "," + std::to_string(py));
        return true;
    }
    bool on_mouse_up(int px, int py) override {
        log.push_back("up " + std::to_string(px) + "," + std::to_string(py));
        return true;
    }
    bool on_mouse_move(int px, int py, bool free) override {
        log.push_back("move " + std::to_string(px) + "," + std::to_string(py) +
                      (free ? " free" : " held"));
        return true;
    }
    std::vector<std::string> log;
};

class SpriteTest : public ::testing::Test {
protected:
    // Jobs left in the shared queue by an earlier test would be counted in this one.
    void SetUp() override { take_jobs(); }
    void TearDown() override {
        take_jobs();
        effects_level = saved;
    }
    // Set when the fixture object is built, before the test body can change the global, so
    // TearDown puts back the earlier value.
    float saved = effects_level;
};

TEST_F(SpriteTest, LeftPressesInsideTheImageReachTheHandlers) {
    auto img = make_image(20, 10);
    ClickProbe p;
    p.surf = img.get();
    p.set_position(100, 50);
    // The 20 x 10 image at (100, 50) covers x 100 to 119 and y 50 to 59. The first and last pixels
    // hit, while x 120 and x 99 are just outside.
    EXPECT_TRUE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)));
    EXPECT_TRUE(p.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 119, 59)));
    EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 55)));
    EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 99, 55)));
    EXPECT_EQ(p.log, (std::vector<std::string>{"down 100,50", "up 119,59"}));
}

TEST_F(SpriteTest, OnlyTheLeftButtonClicks) {
    auto img = make_image(20, 10);
    ClickProbe p;
    p.surf = img.get();
    // SDL 1.2 reports wheel turns as button presses, so they arrive as the same event type as a
    // click and must be told apart by button number.
    for (Uint8 button :
         {SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, button, 5, 5))) << int(button);
        EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONUP, button, 5, 5))) << int(button);
    }
    EXPECT_TRUE(p.log.empty());
}

TEST_F(SpriteTest, NoImageOrNoInterestMeansNoButtonCalls) {
    ClickProbe p;  // no image
    // Without an image there is nothing to click on, although get_rect gives such a sprite a size
    // of 1 x 1.
    EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)));
    auto img = make_image(20, 10);
    p.surf = img.get();
    p.wants_mouse_buttons = 0;
    EXPECT_FALSE(p.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)));
    EXPECT_TRUE(p.log.empty());
}

TEST_F(SpriteTest, MotionReachesTheSpriteWherever) {
    ClickProbe p;
    // Motion is not tested against the sprite's area: this probe has no image at all and still
    // gets the call.
    EXPECT_TRUE(p.proc_event(mouse_motion(900, 700, 0)));
    // The state field is a mask of held buttons; a mask of 0 is reported as free.
    EXPECT_TRUE(p.proc_event(mouse_motion(1, 2, SDL_BUTTON(1))));
    p.wants_mouse_motion = 0;
    EXPECT_FALSE(p.proc_event(mouse_motion(1, 2, 0)));
    EXPECT_EQ(p.log, (std::vector<std::string>{"move 900,700 free", "move 1,2 held"}));
    Sprite plain;
    EXPECT_FALSE(plain.proc_event(mouse_motion(1, 2, 0)));
    EXPECT_FALSE(plain.proc_event(key_down(SDLK_a)));
}

TEST_F(SpriteTest, RectsAndCentring) {
    Sprite s;
    s.set_position(3, 4);
    // No image gives a 1 x 1 rectangle, while a handle whose pixels are not loaded gives 0 x 0.
    EXPECT_EQ(s.get_rect(), E2::Rect<int>(3, 4, 1, 1));
    Surf unloaded("unloaded", nullptr);
    s.surf = &unloaded;
    EXPECT_EQ(s.get_rect(), E2::Rect<int>(3, 4, 0, 0));
    s.center_on_screen();
    // With a size of 0 x 0 the position is the screen's centre itself, (512, 384).
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(512, 384));
    auto img = make_image(21, 11);
    s.surf = img.get();
    EXPECT_EQ(s.get_rect(), E2::Rect<int>(512, 384, 21, 11));
    s.center_on_screen();
    // Half the size is taken in whole numbers: 21 / 2 = 10 and 11 / 2 = 5, so 512 - 10 = 502 and
    // 384 - 5 = 379.
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(502, 379));
    s.center_at(E2::Vec2<int>(100, 100));
    EXPECT_EQ(s.get_position(), E2::Vec2<int>(90, 95));
}

TEST_F(SpriteTest, DisplayQueuesOneAlphaJobAtItsPosition) {
    auto img = make_image(20, 10);
    Sprite s;
    s.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());  // no image: nothing
    s.surf = img.get();
    s.set_position(-5, 70000);  // y wraps to 16 bits on the screen
    s.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].flags, BlitJob::surf | BlitJob::alpha);
    EXPECT_EQ(jobs[0].sp, img.get());
    // The y of 70000 comes out as 4464, while -5 fits into signed 16 bits and is kept.
    EXPECT_EQ(jobs[0].r, E2::Rect<int>(-5, 70000 - 65536, 20, 10));
    EXPECT_EQ(jobs[0].ai, 255);
}

TEST_F(SpriteTest, MessageFadesInHoldsAndFadesOut) {
    // High enough for messages to fade; the next test uses a level at which they don't.
    effects_level = 0.75f;
    auto img = make_image(20, 10);
    MsgSprite m;
    m.surf = img.get();
    // Fade in until 100 ms, hold until 300, fade out until 400.
    m.set_timing(100, 200, 100);
    m.restart();
    const struct {
        Uint32 at;
        // Fades scale 255 by the share of the phase and drop the fraction: 50 of 100 ms gives 127,
        // and 1 ms before the end gives 2. An alpha of 0 still queues a job, whereas -1 stands for
        // no job at all.
        int alpha;
    } timeline[] = {
        {0, 0},     {50, 127},  {99, 252}, {100, 255}, {299, 255},
        {300, 255}, {350, 127}, {399, 2},  {400, -1},
    };
    Uint32 t = 0;
    for (const auto& step : timeline) {
        // The tick length is the gap to the previous step, so the times in the table must not go
        // down: the subtraction is unsigned.
        m.tick(step.at, step.at - t);
        t = step.at;
        m.display(nullptr);
        const auto jobs = take_jobs();
        if (step.alpha < 0) {
            EXPECT_TRUE(jobs.empty()) << step.at;
        } else {
            ASSERT_EQ(jobs.size(), 1u) << step.at;
            EXPECT_EQ(jobs[0].ai, step.alpha) << step.at;
        }
    }
}

TEST_F(SpriteTest, WithoutMessageFadesAMessageIsAllOrNothing) {
    effects_level = 0.39f;
    auto img = make_image(20, 10);
    MsgSprite m;
    m.surf = img.get();
    m.set_timing(100, 200, 100);
    m.restart();
    // Without fades restart skips the fade-in, so the clock already stands at 100 and the message
    // is fully opaque at once.
    EXPECT_EQ(m.get_elapsed_ms(), 100u);
    m.display(nullptr);
    auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].ai, 255);
    m.tick(0, 200);  // the hold is over
    m.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
    // The tick brings the clock to 300, the end of the hold. The fade-out is skipped as well,
    // which puts it at 400.
    EXPECT_EQ(m.get_elapsed_ms(), 400u);
}

TEST_F(SpriteTest, ZeroLengthPhasesAreSkipped) {
    auto img = make_image(4, 4);
    MsgSprite m;
    m.surf = img.get();
    m.set_timing(0, 0, 0);
    m.restart();
    m.display(nullptr);
    // With three empty phases the message is over as soon as it starts and is not shown for even
    // one frame.
    EXPECT_TRUE(take_jobs().empty());
}

TEST_F(SpriteTest, CursorBlinksSixHundredOfEveryThousand) {
    BlinkSprite b;
    const struct {
        // Time added by each step. The running totals are 0, 599, 600, 999, 1000, 1599 and 1600
        // ms, which hit both sides of each switch: visible below 600, hidden up to 999, then again
        // from the start.
        Uint32 dt;
        bool visible;
    } steps[] = {
        {0, true}, {599, true}, {1, false}, {399, false}, {1, true}, {599, true}, {1, false},
    };
    for (const auto& s : steps) {
        b.tick(0, s.dt);
        EXPECT_EQ(b.is_visible(), s.visible);
    }
}

}  // namespace
