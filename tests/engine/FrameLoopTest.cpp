/*
 * Drives FrameLoop by hand against real SDL events and screens that write each call they get to a
 * shared log. A test puts screens on the global screen_stack, pushes events, calls drain_events or
 * run_frame, and compares the whole log, so an extra or misplaced call fails as surely as an
 * absent one. The stack and redraw_now are globals, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/EffectsLevel.h"
#include "engine/core/RedrawNow.h"
#include "engine/frame/FadeOverlays.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/ScreenStack.h"
#include "tests/engine/RecordingScreen.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 48, 32, 0), nullptr) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        redraw_now = 0;
    }
    // The stack holds pointers to screens that belong to the fixture or to a test body, so it is
    // emptied before the next test can follow one that is gone.
    void TearDown() override {
        screen_stack.clear();
        release_fade_overlays();
        redraw_now = 0;
        SDL_Quit();
    }

    static void push(Uint8 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    // An SDL_ACTIVEEVENT carries a bit mask in state and one gain for all its bits, so a single
    // event can report activation and focus together.
    static void push_active(Uint8 gain, Uint8 state) {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = gain;
        e.active.state = state;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    // Counts the waiting events without removing them.
    static int queued() {
        SDL_Event buf[64];
        return SDL_PeepEvents(buf, 64, SDL_PEEKEVENT, SDL_ALLEVENTS);
    }

    // Members are initialised in this order: the log must exist before the screens that write to
    // it, and the state before the loop that is given it.
    CallLog log;
    RecordingScreen a{"a", log}, b{"b", log};
    AppState state;
    FrameLoop loop{state, false};
};

const std::string kKeyDown = std::to_string(SDL_KEYDOWN);
const std::string kMouseDown = std::to_string(SDL_MOUSEBUTTONDOWN);
const std::string kUser = std::to_string(SDL_USEREVENT);

// The wait is what remains of 10 ms: 3 ms since the last frame leaves 7. From 10 on it is 0; a
// plain unsigned subtraction would wrap round to a huge wait.
TEST(FrameTiming, AFrameWaitsForTenMilliseconds) {
    const struct {
        Uint32 since_last, wait;
    } cases[] = {
        {0, 10}, {3, 7}, {9, 1}, {10, 0}, {11, 0}, {100000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameLoop::wait_before_frame(c.since_last), c.wait) << c.since_last;
}

TEST_F(FrameLoopTest, EventsGoToTheFrontScreenInOrder) {
    push_screen(screen_stack, &a);
    push(SDL_KEYDOWN);
    push(SDL_MOUSEBUTTONDOWN);
    loop.drain_events();
    EXPECT_EQ(log, (CallLog{"a.enter", "a.event " + kKeyDown, "a.event " + kMouseDown}));
    EXPECT_EQ(queued(), 0);
}

TEST_F(FrameLoopTest, AQueuedQuitOvertakesEverythingInFrontOfIt) {
    push_screen(screen_stack, &a);
    push(SDL_KEYDOWN);
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_QUIT);
    loop.drain_events();
    EXPECT_TRUE(screen_stack.empty());
    EXPECT_EQ(log, (CallLog{"a.enter"}));  // nothing dispatched, no leave
}

TEST_F(FrameLoopTest, AScreenChangeDropsTheQueuedInput) {
    push_screen(screen_stack, &a);
    // Swaps the screens directly on the stack, so no leave or enter call appears in the log.
    a.on_event = [&](const SDL_Event&) {
        screen_stack.pop_front();
        screen_stack.push_front(&b);
    };
    redraw_now = 1;
    push(SDL_KEYDOWN);
    push(SDL_KEYDOWN);
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_USEREVENT);
    loop.drain_events();
    // The first key goes to a, whose handler brings b to the front. The second key and the mouse
    // press were meant for a and are dropped, while the user event is not input and reaches b. The
    // redraw_now set beforehand doesn't cut the drain short.
    EXPECT_EQ(log, (CallLog{"a.enter", "a.event " + kKeyDown, "b.event " + kUser}));
    EXPECT_EQ(redraw_now, 0);
}

TEST_F(FrameLoopTest, AChangedButtonStopsTheDrainUntilTheNextFrame) {
    push_screen(screen_stack, &a);
    a.on_event = [&](const SDL_Event&) { redraw_now = 1; };
    push(SDL_MOUSEBUTTONDOWN);
    push(SDL_KEYDOWN);
    loop.drain_events();
    EXPECT_EQ(log, (CallLog{"a.enter", "a.event " + kMouseDown}));
    EXPECT_EQ(redraw_now, 0);
    // The key press is still queued: the handler's redraw_now ended the drain right after the
    // mouse press, and the next call delivers the key.
    EXPECT_EQ(queued(), 1);
    a.on_event = nullptr;
    loop.drain_events();
    EXPECT_EQ(log.back(), "a.event " + kKeyDown);
}

// One event with both bits makes two calls, activation first: gain 1 gives activated and focus+,
// gain 0 gives deactivated and focus-.
TEST_F(FrameLoopTest, ActivationComesBeforeFocusOnTheSameScreen) {
    push_screen(screen_stack, &a);
    a.on_event = nullptr;
    push_active(1, SDL_APPACTIVE | SDL_APPINPUTFOCUS);
    push_active(0, SDL_APPACTIVE | SDL_APPINPUTFOCUS);
    push_active(0, SDL_APPMOUSEFOCUS);  // only refreshes the flags
    loop.drain_events();
    EXPECT_EQ(log, (CallLog{"a.enter", "a.activated", "a.focus+", "a.deactivated", "a.focus-"}));
}

// A screen that has been left gets no more calls: the focus change goes to
// the screen in front once the activation has been handled.
TEST_F(FrameLoopTest, FocusGoesToTheScreenInFrontAfterTheActivation) {
    const float saved_level = effects_level;
    effects_level = 0.0f;  // the switch is immediate
    // Runs a hook after logging its activation, so a test can change the stack in the middle of
    // one event.
    struct Leaver : RecordingScreen {
        using RecordingScreen::RecordingScreen;
        std::function<void()> then;
        void on_activated(const AppState& s) override {
            RecordingScreen::on_activated(s);
            if (then) then();
        }
    } leaver{"l", log};
    leaver.then = [&] { switch_to(&b); };
    push_screen(screen_stack, &leaver);
    // This event holds both bits. The leaver gets the activation and switches to b, so the focus
    // half of the same event must go to b.
    push_active(1, SDL_APPACTIVE | SDL_APPINPUTFOCUS);
    push_active(0, SDL_APPINPUTFOCUS);
    loop.drain_events();
    EXPECT_EQ(log,
              (CallLog{"l.enter", "l.activated", "l.leave", "b.enter", "b.focus+", "b.focus-"}));

    // An activation that empties the stack leaves no one to tell.
    log.clear();
    leaver.then = [] { screen_stack.clear(); };
    // Clearing the stack directly logs no leave, so the second part starts with the leaver's enter
    // alone.
    screen_stack.clear();
    push_screen(screen_stack, &leaver);
    push_active(1, SDL_APPACTIVE | SDL_APPINPUTFOCUS);
    loop.drain_events();
    EXPECT_EQ(log, (CallLog{"l.enter", "l.activated"}));
    effects_level = saved_level;
}

TEST_F(FrameLoopTest, ExposeIsNotDispatched) {
    push_screen(screen_stack, &a);
    push(SDL_VIDEOEXPOSE);
    loop.drain_events();
    EXPECT_EQ(log, (CallLog{"a.enter"}));
}

TEST_F(FrameLoopTest, AFrameTicksThenDisplaysTheFront) {
    push_screen(screen_stack, &a);
    EXPECT_TRUE(loop.run_frame(1000, 15));
    EXPECT_EQ(log, (CallLog{"a.enter", "a.tick 1000 15", "a.display"}));
}

TEST_F(FrameLoopTest, AFrameWhoseTickEmptiesTheStackEndsTheLoop) {
    push_screen(screen_stack, &a);
    a.on_event = nullptr;
    // Its tick doesn't call the base class, so the tick itself leaves no log entry.
    struct Quitter : RecordingScreen {
        using RecordingScreen::RecordingScreen;
        void tick(Uint32, Uint32) override { screen_stack.clear(); }
    } q{"q", log};
    push_screen(screen_stack, &q);
    // The stack is empty after the tick, so run_frame returns false and must not ask for a front
    // screen to display; the log shows no display call.
    EXPECT_FALSE(loop.run_frame(10, 10));
    EXPECT_EQ(log, (CallLog{"a.enter", "q.enter"}));
}

}  // namespace
