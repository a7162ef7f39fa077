#include <gtest/gtest.h>

#include "engine/core/EffectsLevel.h"
#include "engine/frame/FadeOverlays.h"
#include "engine/frame/ScreenStack.h"
#include "tests/engine/RecordingScreen.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

class ScreenStackTest : public ::testing::Test {
protected:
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

    CallLog log;
    RecordingScreen a{"a", log}, b{"b", log};
    float saved_level = effects_level;
    Uint32 now = 0;
};

TEST_F(ScreenStackTest, PushEntersAndPopLeaves) {
    ScreenList list;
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
    EXPECT_EQ(veil_after(250), 128);
    EXPECT_EQ(veil_after(250), 0);
    EXPECT_EQ(log, (CallLog{"a.enter", "a.display", "a.display", "a.display", "a.leave", "b.enter",
                            "b.display", "b.display", "b.display"}));
    SDL_FreeSurface(surface);
}

TEST_F(ScreenStackTest, VeilAlphaRisesWithElapsedTime) {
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

TEST(TDEDefaults, ProcEventRefusesOnlyQuitEvents) {
    TDE plain;
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(plain.proc_event(e));
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(plain.proc_event(e));
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = KMOD_LMETA;
    EXPECT_FALSE(plain.proc_event(e));
    e.key.keysym.mod = KMOD_NONE;
    EXPECT_TRUE(plain.proc_event(e));
    e.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(plain.proc_event(e));
}

}  // namespace
