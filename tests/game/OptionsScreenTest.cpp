// The options screen on a real (headless) display: switching between full
// screen and a window, what happens when the display refuses a mode, and
// the music volume that follows its slider.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/audio/MusicCtl.h"
#include "engine/core/TDE.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/VideoMode.h"
#include "game/menus/OptionsScreen.h"
#include "tests/game/DialogScene.h"

namespace {

// The display's answers, in order, for the fake mode setter.
int refusals_left = 0;
int calls = 0;
bool set_or_refuse(int fullscreen) {
    ++calls;
    if (refusals_left > 0) {
        --refusals_left;
        return false;
    }
    return OptionsScreen::set_display_mode(fullscreen);
}

class OptionsDisplay : public DialogScene {
protected:
    void SetUp() override {
        DialogScene::SetUp();
        ASSERT_TRUE(VideoMode::instance()->set(scene_mode())) << SDL_GetError();
        options.init(cache);
        options.fullscreen_option = 0;
        options.on_enter();
        screen_stack.push_front(&behind);
        refusals_left = 0;
        calls = 0;
    }
    void TearDown() override {
        screen_stack.clear();
        // Back to the scene's window for the tests that follow.
        VideoMode::instance()->set(scene_mode());
        SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE);
        DialogScene::TearDown();
    }

    static VideoMode scene_mode() {
        VideoMode window;
        window.w = 1024;
        window.h = 768;
        window.bpp = 32;
        return window;
    }

    // A click on a check box's label, inside its 238 x 40 area.
    void click(int x, int y) {
        options.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        options.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
    }
    void click_fullscreen_box() { click(361 + 150, 520 + 20); }
    void click_window_box() { click(361 + 150, 579 + 20); }

    void expect_boxes(int fullscreen) {
        EXPECT_EQ(options.fullscreen_box.checked, fullscreen);
        EXPECT_EQ(options.window_box.checked, 1 - fullscreen);
        EXPECT_EQ(options.fullscreen_option, fullscreen);
        EXPECT_EQ(VideoMode::instance()->is_fullscreen, fullscreen);
    }

    OptionsScreen options;
    TDE behind;
};

TEST_F(OptionsDisplay, TheBoxesSwitchTheDisplayAndReloadItsImages) {
    ASSERT_TRUE(options.background.surf->is_loaded());
    click_fullscreen_box();
    expect_boxes(1);
    EXPECT_TRUE(options.background.surf->is_loaded());
    EXPECT_TRUE(options.fullscreen_box.images[1]->is_loaded());
    // A click on the checked box switches back as well.
    click_fullscreen_box();
    expect_boxes(0);
    click_window_box();  // checked: unchecking it asks for full screen
    expect_boxes(1);
}

TEST_F(OptionsDisplay, AModeTheDisplayRefusesLeavesTheOldModeInForce) {
    options.set_display = set_or_refuse;
    refusals_left = 1;
    click_fullscreen_box();
    EXPECT_EQ(calls, 2);
    expect_boxes(0);
    EXPECT_TRUE(options.background.surf->is_loaded());
    EXPECT_EQ(screen_stack.size(), 1u);
    EXPECT_NE(SDL_GetVideoSurface(), nullptr);
}

TEST_F(OptionsDisplay, WithNoModeAtAllTheGameEndsSayingWhy) {
    options.set_display = set_or_refuse;
    refusals_left = 2;
    testing::internal::CaptureStderr();
    click_fullscreen_box();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    // The frame loop ends on an empty stack, through the normal shut-down.
    EXPECT_TRUE(screen_stack.empty());
}

// Started with -w while the file says full screen: the boxes show the
// window in force and the saved choice stays until the player makes one; a
// click settles on the mode asked for, not its opposite.
TEST_F(OptionsDisplay, TheBoxesAskForAModeRatherThanToggleIt) {
    options.fullscreen_option = 1;
    options.on_enter();
    EXPECT_EQ(options.fullscreen_box.checked, 0);
    EXPECT_EQ(options.window_box.checked, 1);
    EXPECT_EQ(options.fullscreen_option, 1);
    click_fullscreen_box();
    expect_boxes(1);
    click_window_box();  // checked: unchecking it asks for a window
    expect_boxes(0);
}

TEST_F(OptionsDisplay, TheMusicVolumeFollowsItsSliderAtMostEvery250Ms) {
    HSliderSprite& s = options.music_slider;
    MusicCtl& music = MusicCtl::instance();
    auto level = [](int knob_x) { return static_cast<int>((knob_x - 361) / 279.0f * 128.0f); };
    s.x = 640;
    options.tick(10000, 10);  // at rest: the mixer takes the slider's value
    EXPECT_EQ(music.get_volume_level(), level(640));

    s.dragging = 1;
    s.x = 500;
    options.tick(10010, 10);  // the first drag always sets it
    EXPECT_EQ(music.get_volume_level(), level(500));
    s.x = 400;
    options.tick(10200, 10);  // within 250 ms: kept
    EXPECT_EQ(music.get_volume_level(), level(500));
    s.x = 503;
    options.tick(10400, 10);  // later, but less than 1/64 from the last: kept
    EXPECT_EQ(music.get_volume_level(), level(500));
    s.x = 380;
    options.tick(10500, 10);
    EXPECT_EQ(music.get_volume_level(), level(380));
    s.x = 361;
    options.tick(10510, 10);
    EXPECT_EQ(music.get_volume_level(), level(380));
    // Let go: the volume ends where the knob rests.
    s.dragging = 0;
    options.tick(10520, 10);
    EXPECT_EQ(music.get_volume_level(), 0);
}

}  // namespace
