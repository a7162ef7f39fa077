/*
 * Checks video modes in two stages. The first tests work on plain VideoMode records: filling in
 * missing sides, rebuilding flags, the wide desktop rule, printing and copying. The
 * VideoModeScreen tests start SDL's video and drive the one shared mode through set(), apply() and
 * toggle_fullscreen(), then compare it with the surface SDL opened. SDL is started and shut down
 * around each of them, but the desktop size is read once and kept, so the tests must not expect a
 * fresh reading.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/VideoMode.h"
#include "tests/engine/EnvGuard.h"

namespace {

// Builds a request from plain ints. Sides must fit in 16 bits and the depth in 8, since larger
// values are cut by the casts. Flags and gammas keep what the default constructor gives them.
VideoMode request(int w, int h, int bpp = 32, int fullscreen = 0, int resizable = 0) {
    VideoMode m;
    m.w = static_cast<std::uint16_t>(w);
    m.h = static_cast<std::uint16_t>(h);
    m.bpp = static_cast<std::uint8_t>(bpp);
    m.is_fullscreen = fullscreen;
    m.is_resizable = resizable;
    return m;
}

TEST(VideoModeRequest, MissingSidesAreFilledIn) {
    // 800 and 600 complete each other. Any other single side is kept and the missing one comes
    // from 1024 x 768, so 640 x 0 becomes 640 x 768 rather than a 4:3 size.
    const struct {
        int w, h, want_w, want_h;
    } cases[] = {{0, 0, 1024, 768},  {800, 0, 800, 600},  {0, 600, 800, 600},
                 {640, 0, 640, 768}, {0, 480, 1024, 480}, {320, 200, 320, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const VideoMode m = VideoMode::completed(request(c.w, c.h));
        EXPECT_EQ(m.w, c.want_w);
        EXPECT_EQ(m.h, c.want_h);
        EXPECT_EQ(m.bpp, 32);
    }
}

TEST(VideoModeRequest, FlagsAreRebuiltAndGammaCleared) {
    // The flags come from the two switches alone, and full screen wins when both are set. Flags
    // already in the request are dropped: the third row asks for SDL_RESIZABLE but gets just
    // SDL_FULLSCREEN.
    const struct {
        int fullscreen, resizable;
        Uint32 request_flags, want_flags;
    } cases[] = {
        {1, 1, 0, SDL_FULLSCREEN},
        {0, 1, 0, SDL_RESIZABLE},
        {1, 0, SDL_RESIZABLE, SDL_FULLSCREEN},
        {0, 0, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullscreen << c.resizable << " " << c.request_flags);
        VideoMode r = request(1024, 768, 0, c.fullscreen, c.resizable);
        r.flags = c.request_flags;
        r.v_gamma_r = r.v_gamma_g = r.v_gamma_b = 1.5f;
        const VideoMode m = VideoMode::completed(r);
        EXPECT_EQ(m.flags, c.want_flags);
        EXPECT_EQ(m.v_gamma_r, 0.0f);
        EXPECT_EQ(m.v_gamma_g, 0.0f);
        EXPECT_EQ(m.v_gamma_b, 0.0f);
    }
}

TEST(VideoModeDesktop, WideRule) {
    // Wide means a ratio of at least 1.4: 1400 / 1000 just reaches it, while 1399 / 1000 and 1280
    // / 1024 = 1.25 do not. A zero on either side counts as not wide.
    const struct {
        int w, h;
        bool wide;
    } cases[] = {{1400, 1000, true}, {1399, 1000, false}, {1280, 800, true},   {1440, 900, true},
                 {1680, 1050, true}, {1024, 768, false},  {1280, 1024, false}, {0, 0, false},
                 {0, 768, false},    {1024, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(is_wide_desktop(request(c.w, c.h)), c.wide) << c.w << "x" << c.h;
    }
}

TEST(VideoModeRecord, PrintListsEveryField) {
    // The depth is narrowed to 8 bits here, yet it has to print as the number 16 and not as a
    // character.
    VideoMode m = request(800, 600, 16, 1, 0);
    m.flags = 7;
    m.v_gamma_g = 1.5f;
    std::ostringstream out;
    m.print(out);
    EXPECT_EQ(out.str(),
              "VideoMode {\n\tw: 800\n\th: 600\n\tbpp: 16\n\tflags: 7\n\tis_fullscreen: 1\n"
              "\tis_resizable: 0\n\tv_gamma_r: 0\n\tv_gamma_g: 1.5\n\tv_gamma_b: 0\n}\n");
}

TEST(VideoModeRecord, ExtraIsMadeOnceAndCopiedWithTheMode) {
    VideoMode m;
    VideoModeExtra* e = m.extra();
    ASSERT_NE(e, nullptr);
    for (std::uint32_t w : e->words) EXPECT_EQ(w, 0u);
    EXPECT_EQ(m.extra(), e);
    e->words[2] = 9;
    VideoMode copy(m);
    // A copy has its own block with the same words. With a shared block, a change made through one
    // mode would show up in the other.
    EXPECT_NE(copy.extra(), e);
    EXPECT_EQ(copy.extra()->words[2], 9u);
    VideoMode assigned;
    assigned = m;
    EXPECT_EQ(assigned.extra()->words[2], 9u);
    EXPECT_EQ(&m.current(), &m);
}

class VideoModeScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Video has to be running before the shared mode is fetched and used. ASSERT stops the
        // set-up here, and the test body is then skipped.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mode = VideoMode::instance();
    }
    void TearDown() override { SDL_Quit(); }
    VideoMode* mode = nullptr;
};

TEST_F(VideoModeScreen, InstanceIsOneModeAndTheDesktopIsReadOnce) {
    EXPECT_EQ(VideoMode::instance(), mode);
    // The dummy driver reports no desktop size, so it is never wide.
    EXPECT_EQ(get_desktop_size().w, 0);
    EXPECT_EQ(get_desktop_size().h, 0);
    EXPECT_FALSE(is_wide_desktop());
    // 1440 / 900 = 1.6 would count as wide, so if the desktop were read again now, both checks
    // below would fail.
    ASSERT_TRUE(mode->set(request(1440, 900)));
    read_desktop_size();  // SDL now reports the window's size; it is not read again
    EXPECT_EQ(get_desktop_size().w, 0);
    EXPECT_FALSE(is_wide_desktop());
}

TEST_F(VideoModeScreen, SetOpensTheCompletedSizeAndMirrorsTheSurface) {
    // The rows run on one mode without a reset, which also shows that a missing side is not taken
    // from the mode before: 640 x 0 gives 768 right after a height of 600.
    const struct {
        int w, h, want_w, want_h;
    } cases[] = {{0, 0, 1024, 768}, {800, 0, 800, 600}, {0, 600, 800, 600}, {640, 0, 640, 768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ASSERT_TRUE(mode->set(request(c.w, c.h)));
        const SDL_Surface* screen = SDL_GetVideoSurface();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, c.want_w);
        EXPECT_EQ(screen->h, c.want_h);
        EXPECT_EQ(mode->w, c.want_w);
        EXPECT_EQ(mode->h, c.want_h);
        EXPECT_EQ(mode->bpp, 32);
        // SDL may grant other flags than those asked for, so the mode has to hold the surface's
        // flags and not the request's.
        EXPECT_EQ(mode->flags, screen->flags);
        EXPECT_EQ(mode->is_fullscreen, 0);
    }
}

TEST_F(VideoModeScreen, ToggleTwiceReturnsToTheStartingMode) {
    ASSERT_TRUE(mode->set(request(800, 600)));
    ASSERT_TRUE(toggle_fullscreen());
    EXPECT_EQ(mode->is_fullscreen, 1);
    EXPECT_NE(mode->flags & SDL_FULLSCREEN, 0u);
    EXPECT_EQ(mode->w, 800);
    EXPECT_EQ(mode->h, 600);
    ASSERT_TRUE(toggle_fullscreen());
    EXPECT_EQ(mode->is_fullscreen, 0);
    EXPECT_EQ(mode->flags & SDL_FULLSCREEN, 0u);
    EXPECT_EQ(mode->w, 800);
    EXPECT_EQ(mode->h, 600);
}

TEST_F(VideoModeScreen, GammaIsKeptOnlyWhenSdlSetsIt) {
    VideoMode r = request(640, 480);
    r.v_gamma_r = r.v_gamma_g = r.v_gamma_b = 1.2f;
    // SDL_SetGamma() returns 0 on success. Asking it first lets the test hold both on drivers with
    // gamma and on those without.
    const bool sdl_sets_gamma = SDL_SetGamma(1.0f, 1.0f, 1.0f) == 0;
    // completed() clears the gammas, so the request goes straight to apply().
    ASSERT_TRUE(mode->apply(r));
    EXPECT_EQ(mode->v_gamma_r, sdl_sets_gamma ? 1.2f : 0.0f);
    r.v_gamma_b = 0.0f;  // one gamma missing: none is set
    ASSERT_TRUE(mode->apply(r));
    EXPECT_EQ(mode->v_gamma_r, 0.0f);
}

TEST_F(VideoModeScreen, FailedSetKeepsTheCurrentMode) {
    ASSERT_TRUE(mode->set(request(800, 600)));
    // A copy is needed because mode points at the shared object, which would show its own changes
    // on both sides of the comparison.
    const VideoMode before(*mode);
    SDL_Quit();
    {
        // With no video subsystem SDL tries to start one and finds no driver.
        test::EnvGuard driver("SDL_VIDEODRIVER");
        driver.set("no-such-driver");
        EXPECT_FALSE(mode->set(request(640, 480)));
        EXPECT_FALSE(toggle_fullscreen());
    }
    EXPECT_EQ(mode->w, before.w);
    EXPECT_EQ(mode->h, before.h);
    EXPECT_EQ(mode->bpp, before.bpp);
    EXPECT_EQ(mode->flags, before.flags);
    EXPECT_EQ(mode->is_fullscreen, before.is_fullscreen);
    // This start would fail too if the variable still named the missing driver, so the guard's
    // block has to end first.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
}

}  // namespace
