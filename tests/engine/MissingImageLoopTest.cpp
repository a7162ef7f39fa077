// An image file that goes missing while the game runs (a screen entered
// later loads it) ends the frame loop after that frame, with the screens
// still on the stack, so that the start-up's normal shut-down saves the
// games and reports the failure in the exit status.
#include <gtest/gtest.h>

#include "engine/frame/FrameLoop.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/SurfCache.h"
#include "tests/engine/RecordingScreen.h"

namespace {

class LateLoader : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    SurfCache cache;
    int ticks = 0;

    void tick(Uint32, Uint32) override {
        ++ticks;
        if (ticks == 3) cache.get_loaded("/nonexistent/e2/late.png");
        // Keeps a loop that ignores the missing file from running forever.
        if (ticks == 50) screen_stack.clear();
    }
};

TEST(MissingImageLoop, TheLoopEndsAfterTheFrameThatMissedTheFile) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(64, 48, 32, 0), nullptr) << SDL_GetError();
    E2::clear_missing_image_file();
    CallLog log;
    LateLoader screen("late", log);
    push_screen(screen_stack, &screen);
    AppState state;
    FrameLoop loop(state, false);
    testing::internal::CaptureStderr();
    loop.run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(screen.ticks, 3);
    EXPECT_FALSE(screen_stack.empty());
    EXPECT_TRUE(E2::image_file_missing());
    EXPECT_NE(err.find("/nonexistent/e2/late.png"), std::string::npos) << err;
    screen_stack.clear();
    E2::clear_missing_image_file();
    SDL_Quit();
}

}  // namespace
