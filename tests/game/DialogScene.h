// A 1024 x 768 screen for tests of the game's dialogs and screens over the
// generated bundle: images come through the global image store as the
// game fetches them, are loaded as the title screen would load them, and
// frames are drawn through the blit-job manager.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/PixelAccess.h"
#include "engine/gfx/Surf.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/MenuFont.h"
#include "tests/engine/SpriteFixtures.h"

class DialogScene : public ::testing::Test {
protected:
    static constexpr Uint32 grey = 0x808080;

    SDL_Surface* screen = nullptr;
    SurfCache& cache = SurfCache::instance();

    void SetUp() override {
        // The screen stays open for the whole program: images loaded by one
        // test are in its format.
        if (!SDL_GetVideoSurface()) {
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
            ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        }
        screen = SDL_GetVideoSurface();
        char* here = getcwd(nullptr, 0);
        start = here;
        std::free(here);
        ASSERT_EQ(chdir(E2_BUNDLE_CONTENTS), 0);
        build_menu_font();
        BlitJobManager::instance().resize(E2::Vec2<int>(1024, 768), 8);
        take_jobs();
    }

    void TearDown() override {
        take_jobs();
        EXPECT_EQ(chdir(start.c_str()), 0);
    }

    // What the title screen does: every queued image loaded.
    void load_preloads() {
        while (cache.has_pending()) cache.load_next_pending();
    }

    // One whole frame over a grey screen.
    void render(const std::function<void(SDL_Surface*)>& draw) {
        SDL_SetClipRect(screen, nullptr);
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
        BlitJobManager& m = BlitJobManager::instance();
        m.invalidate();
        draw(screen);
        m.recalc();
        m.exec(screen);
        m.end_frame();
        SDL_SetClipRect(screen, nullptr);
        if (const char* dir = std::getenv("LT_SHOTS")) {
            const std::string name =
                std::string(dir) + "/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(++shot) + ".bmp";
            SDL_SaveBMP(screen, name.c_str());
        }
    }

    // For the eye only: with LT_SHOTS set to a folder, one more frame
    // over a real background, saved there as a picture.
    void look_over(const char* background, const std::function<void(SDL_Surface*)>& draw) {
        if (!std::getenv("LT_SHOTS")) return;
        Surf* bg = cache.get(background);
        bg->load();
        render([&](SDL_Surface* s) {
            BlitJobManager::instance().add(BlitJob(BlitJob::surf, BlitJob::alpha, bg,
                                                   E2::Rect<int>(0, 0, 0, 0), 0x000000FF, 255));
            draw(s);
        });
        bg->unload();
    }

    // 0xRRGGBB of a screen pixel.
    Uint32 rgb(int x, int y) {
        Uint8 r, g, b, a;
        E2::get_pixel_rgba(screen, static_cast<Uint16>(x), static_cast<Uint16>(y), r, g, b, a);
        return Uint32(r) << 16 | Uint32(g) << 8 | b;
    }

    // 0xRRGGBB of an image pixel, or ~0 where the image is not opaque.
    static Uint32 opaque_rgb(const Surf* s, int x, int y) {
        Uint8 r, g, b, a;
        E2::get_pixel_rgba(s->surface, static_cast<Uint16>(x), static_cast<Uint16>(y), r, g, b, a);
        if (a != 255) return ~0u;
        return Uint32(r) << 16 | Uint32(g) << 8 | b;
    }

    // Whether the image stands on the screen at (x, y): every opaque pixel
    // of a coarse grid over it is on the screen unchanged.
    ::testing::AssertionResult image_at(const Surf* s, int x, int y) {
        if (!Surf::is_loaded(s)) return ::testing::AssertionFailure() << "not loaded";
        int opaque = 0;
        for (int iy = 0; iy < s->height(); iy += 7) {
            for (int ix = 0; ix < s->width(); ix += 7) {
                const Uint32 want = opaque_rgb(s, ix, iy);
                if (want == ~0u) continue;
                ++opaque;
                if (rgb(x + ix, y + iy) != want)
                    return ::testing::AssertionFailure()
                           << s->path << " differs at " << ix << "," << iy;
            }
        }
        if (opaque == 0) return ::testing::AssertionFailure() << s->path << " has no opaque pixel";
        return ::testing::AssertionSuccess();
    }

    static SDL_Event key_with(int sym, int mod) {
        SDL_Event e = key_down(sym);
        e.key.keysym.mod = static_cast<SDLMod>(mod);
        return e;
    }
    static SDL_Event key_up(int sym) {
        SDL_Event e = key_down(sym);
        e.type = e.key.type = SDL_KEYUP;
        return e;
    }
    // A press and release of the left button at one point; true when both
    // were used.
    template <class D>
    static bool click(D& dialog, int x, int y) {
        const bool down =
            dialog.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        const bool up = dialog.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
        return down && up;
    }

private:
    std::string start;
    int shot = 0;
};
