/*
 * Drives the global screen stack through pushes, pops and switches, and compares the calls that
 * recording screens write to one shared log. With effects on, a switch from one screen to another
 * puts a fade-out overlay in front, then a fade-in overlay, then the new screen; time passes only
 * when a test ticks the front entry. Each half lasts until its elapsed time exceeds 500 ms. The
 * last test covers the default event handling of TDE by itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/EffectsLevel.h"
#include "engine/frame/FadeOverlays.h"
#include "engine/frame/ScreenStack.h"
#include "tests/engine/RecordingScreen.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

class ScreenStackTest : public ::testing::Test {
protected:
    // The stack is emptied before the overlays are released, so it never holds a pointer to a
    // freed one. The effects level is global too and has to go back for the next test.
    void TearDown() override {
        screen_stack.clear();
        release_fade_overlays();
        effects_level = saved_level;
    }

    // Ticks the front like the frame loop does.
    void tick(Uint32 dt) {
        now += dt;
        screen_stack.front()->tick(now, dt);
    }

    // Must stay above the screens: members are built in declaration order, and both screens are
    // handed the log.
    CallLog log;
    RecordingScreen a{"a", log}, b{"b", log};
    float saved_level = effects_level;
    Uint32 now = 0;
};

TEST_F(ScreenStackTest, PushEntersAndPopLeaves) {
    ScreenList list;
    // Pushing b does not make a leave, and popping b does not enter a again; only the screen
    // pushed or popped is told.
    push_screen(list, &a);
    push_screen(list, &b);
    EXPECT_EQ(list.front(), &b);
    pop_screen(list);
    EXPECT_EQ(list.front(), &a);
    pop_screen(list);
    pop_screen(list);  // empty: nothing
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log, (CallLog{"a.enter", "b.enter", "b.leave", "a.leave"}));
}

TEST_F(ScreenStackTest, SwitchOnAnEmptyStackFadesInOnly) {
    // With nothing to fade out, a is entered at once and only the fade-in runs. At exactly 500 ms
    // the overlay is still in front; one more millisecond puts a there without entering it again.
    switch_to(&a);
    ASSERT_EQ(screen_stack.size(), 1u);
    EXPECT_NE(screen_stack.front(), &a);  // the fade-in overlay
    EXPECT_EQ(log, (CallLog{"a.enter"}));
    tick(500);
    EXPECT_NE(screen_stack.front(), &a);
    tick(1);
    ASSERT_EQ(screen_stack.size(), 1u);
    EXPECT_EQ(screen_stack.front(), &a);
    EXPECT_EQ(log, (CallLog{"a.enter"}));  // entered once
}

TEST_F(ScreenStackTest, SwitchWithoutEffectsIsImmediate) {
    // Just under the 0.1 with which the next test gets its fades, so the switch happens inside
    // switch_to, with a left before b is entered.
    effects_level = 0.09f;
    push_screen(screen_stack, &a);
    switch_to(&b);
    ASSERT_EQ(screen_stack.size(), 1u);
    EXPECT_EQ(screen_stack.front(), &b);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.leave", "b.enter"}));
}

TEST_F(ScreenStackTest, FadedSwitchHandsOverAfterEachHalf) {
    effects_level = 0.1f;
    push_screen(screen_stack, &a);
    switch_to(&b);
    ASSERT_EQ(screen_stack.size(), 1u);
    auto* fade_out = dynamic_cast<FadeToBlackOverlay*>(screen_stack.front());
    ASSERT_NE(fade_out, nullptr);
    EXPECT_EQ(log, (CallLog{"a.enter"}));

    for (int i = 0; i < 50; ++i) tick(10);  // E = 500: still fading out
    EXPECT_EQ(screen_stack.front(), fade_out);
    EXPECT_EQ(fade_out->get_elapsed_ms(), 500u);
    tick(10);  // E = 510: the old screen leaves, the new one enters
    auto* fade_in = dynamic_cast<FadeFromBlackOverlay*>(screen_stack.front());
    ASSERT_NE(fade_in, nullptr);
    // The fade-in starts at 0: the 10 ms by which the fade-out ran over are not carried across.
    EXPECT_EQ(fade_in->get_elapsed_ms(), 0u);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.leave", "b.enter"}));

    for (int i = 0; i < 50; ++i) tick(10);
    EXPECT_EQ(screen_stack.front(), fade_in);
    tick(10);
    ASSERT_EQ(screen_stack.size(), 1u);
    EXPECT_EQ(screen_stack.front(), &b);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.leave", "b.enter"}));  // no second enter
}

TEST_F(ScreenStackTest, SwitchToTheSameScreenLeavesAndReentersIt) {
    push_screen(screen_stack, &a);
    switch_to(&a);
    // 501 ms ends one half, so two such ticks run the whole switch. Being both old and new screen
    // does not spare a its leave and enter.
    tick(501);
    tick(501);
    EXPECT_EQ(screen_stack.front(), &a);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.leave", "a.enter"}));
}

TEST_F(ScreenStackTest, OverlaysSwallowEventsAndDoNotTickTheScreen) {
    push_screen(screen_stack, &a);
    switch_to(&b);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    EXPECT_TRUE(screen_stack.front()->proc_event(e));
    e.type = SDL_QUIT;
    EXPECT_TRUE(screen_stack.front()->proc_event(e));
    tick(10);
    screen_stack.front()->display(nullptr);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.display"}));
}

TEST_F(ScreenStackTest, EachFadeDrawsTheScreenUnderABlackVeil) {
    take_jobs();
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    push_screen(screen_stack, &a);
    switch_to(&b);
    // Ticks, draws one frame and returns the veil's alpha, or -1, which no alpha can be, if no job
    // was queued. take_jobs empties the queue, so each frame must yield exactly one job.
    auto veil_after = [&](Uint32 dt) {
        tick(dt);
        screen_stack.front()->display(surface);
        const auto jobs = take_jobs();
        EXPECT_EQ(jobs.size(), 1u);
        if (jobs.empty()) return -1;
        EXPECT_EQ(jobs[0].flags, BlitJob::rect | BlitJob::alpha);
        EXPECT_EQ(jobs[0].r, E2::Rect<int>(0, 0, 64, 48));
        EXPECT_EQ(jobs[0].cl, 0x000000FFu);
        return static_cast<int>(jobs[0].ai);
    };
    EXPECT_EQ(veil_after(0), 0);
    EXPECT_EQ(veil_after(250), 127);
    EXPECT_EQ(veil_after(250), 255);  // E = 500 still draws
    EXPECT_EQ(veil_after(10), 255);   // the fade-in starts under full black
    // 250 * 255 / 500 is 127.5, cut to 127; the fade-in shows 255 - 127 = 128.
    EXPECT_EQ(veil_after(250), 128);
    EXPECT_EQ(veil_after(250), 0);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.display", "a.display", "a.display", "a.leave", "b.enter",
                            "b.display", "b.display", "b.display"}));
    SDL_FreeSurface(surface);
}

TEST_F(ScreenStackTest, VeilAlphaRisesWithElapsedTime) {
    // elapsed * 255 / 500 is cut, not rounded: 1 ms gives 0.51 and so 0, 2 ms gives 1.02 and so 1,
    // 499 ms gives 254.49 and so 254.
    const struct {
        Uint32 elapsed;
        int alpha;
    } cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {250, 127}, {499, 254}, {500, 255},
    };
    for (const auto& c : cases) EXPECT_EQ(fade_veil_alpha(c.elapsed, 500), c.alpha) << c.elapsed;
}

TEST_F(ScreenStackTest, ReleasingOverlaysAfterAnInterruptedFadeFreesThemAll) {
    push_screen(screen_stack, &a);
    switch_to(&b);  // a fade-out that owns the fade-in
    screen_stack.clear();
    release_fade_overlays();  // the sanitizer build reports a leak if this misses one
    EXPECT_TRUE(screen_stack.empty());
}

// A second switch, asked for at any point of a first one, must end with
// only the last screen on the stack, and every screen that was entered must
// have been left exactly once.
TEST_F(ScreenStackTest, ASwitchDuringAnyPhaseOfAFadeStrandsNoScreen) {
    RecordingScreen c{"c", log};
    enum When { by_ticks, from_a_leave, from_b_enter };
    const struct {
        const char* what;
        float level;
        bool a_first;  // else the first switch is made on an empty stack
        When when;
        // 51 frames end a half, since 500 ms is not yet over the limit and 510 is. So 51 + 25 is
        // half way through the fade-in, and 51 + 51 is just after it.
        Uint32 ticks;    // frames of 10 ms before the second switch
        bool b_entered;  // the first switch got as far as entering b
    } cases[] = {
        {"before the first tick", 1.0f, true, by_ticks, 0, false},
        {"half way to black", 1.0f, true, by_ticks, 25, false},
        {"at full black", 1.0f, true, by_ticks, 50, false},
        {"from the old screen's on_leave", 1.0f, true, from_a_leave, 0, false},
        {"from the new screen's on_enter", 1.0f, true, from_b_enter, 0, true},
        {"half way out of black", 1.0f, true, by_ticks, 51 + 25, true},
        {"at the end of the fade-in", 1.0f, true, by_ticks, 51 + 50, true},
        {"once the new screen is in front", 1.0f, true, by_ticks, 51 + 51, true},
        {"from on_enter, on an empty stack", 1.0f, false, from_b_enter, 0, true},
        {"from on_enter, without fades", 0.0f, true, from_b_enter, 0, true},
        {"from on_leave, without fades", 0.0f, true, from_a_leave, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        screen_stack.clear();
        effects_level = k.level;
        auto switch_once = [&](std::function<void()>& hook) {
            hook = [&] {
                hook = nullptr;
                switch_to(&c);
            };
        };
        // The cases share a and b, so hooks set for an earlier case are removed first.
        a.after_leave = b.after_enter = nullptr;
        if (k.when == from_a_leave) switch_once(a.after_leave);
        if (k.when == from_b_enter) switch_once(b.after_enter);
        if (k.a_first) push_screen(screen_stack, &a);
        switch_to(&b);
        for (Uint32 i = 0; i < k.ticks; ++i) tick(10);
        if (k.when == by_ticks) switch_to(&c);
        // Runs the second switch to its end. In the fading cases that start from a, a hook fires
        // only in this loop, as they have no ticks before it. The limit of 300 frames ends the
        // loop if c never gets to the front.
        for (int i = 0; i < 300 && screen_stack.front() != &c; ++i) tick(10);

        // A screen that was never entered must not be left either: when the second switch comes
        // before b is entered, b has no entries at all. c stays in front, so it has no leave.
        CallLog expected;
        if (k.a_first) expected = {"a.enter", "a.leave"};
        if (k.b_entered) expected.insert(expected.end(), {"b.enter", "b.leave"});
        expected.push_back("c.enter");
        CallLog calls;
        for (const std::string& entry : log)
            if (entry.find(".enter") != std::string::npos ||
                entry.find(".leave") != std::string::npos)
                calls.push_back(entry);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(screen_stack.size(), 1u);
        EXPECT_TRUE(!screen_stack.empty() && screen_stack.front() == &c);
    }
}

// Asked for while the screen is fading out, a switch goes on from the veil
// it has reached; asked for while one fades in, the fade-out starts from
// the darkness the fade-in had left, so the picture never jumps to clear.
TEST_F(ScreenStackTest, ASwitchDuringAFadeKeepsTheVeilWhereItWas) {
    RecordingScreen c{"c", log};
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    auto veil = [&] {
        take_jobs();
        screen_stack.front()->display(surface);
        const auto jobs = take_jobs();
        return jobs.empty() ? -1 : static_cast<int>(jobs.back().ai);
    };
    push_screen(screen_stack, &a);
    switch_to(&b);
    tick(250);
    EXPECT_EQ(veil(), 127);
    switch_to(&c);
    EXPECT_EQ(veil(), 127);

    // The fade-out kept its 250 ms, so 251 more pass 500 and c enters with a fade-in at 0. Had it
    // begun again, the 51 below would not be reached.
    tick(251);  // c fades in
    tick(400);
    EXPECT_EQ(veil(), 51);  // 255 - trunc(400 * 255 / 500)
    // 51 is also what a fade-out shows at 100 ms: 100 * 255 / 500.
    switch_to(&b);
    EXPECT_EQ(veil(), 51);  // the same darkness, now fading out
    SDL_FreeSurface(surface);
}

TEST(TDEDefaults, ProcEventRefusesOnlyQuitEvents) {
    TDE plain;
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(plain.proc_event(e));
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(plain.proc_event(e));
    // The event is changed step by step: sym stays q while the modifier goes, so it is left Meta
    // that makes q a quit request. Escape is one without a modifier.
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = KMOD_LMETA;
    EXPECT_FALSE(plain.proc_event(e));
    e.key.keysym.mod = KMOD_NONE;
    EXPECT_TRUE(plain.proc_event(e));
    e.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(plain.proc_event(e));
}

}  // namespace
