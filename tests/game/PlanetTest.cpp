// The planet at its displayed size: natural size at 1024, the blitter's own
// scaling while it grows, one smooth zoom from the zoom cache once settled,
// and that zoom fetched afresh whenever the cache or the images were
// emptied between frames.
#include <SDL/SDL_rotozoom.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/gfx/BlendBlitters.h"
#include "game/play/Planet.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

constexpr Uint32 kSpace = 0xFF102030u;

SDL_Surface* make_screen() {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                0xFF000000);
}

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

class PlanetTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        painted = make_screen();
        expected = make_screen();
    }
    void TearDown() override {
        SDL_FreeSurface(painted);
        SDL_FreeSurface(expected);
        PlayFieldTest::TearDown();
    }

    Planet& planet(int j) {
        Planet& p = planets[j];
        p.surf = SurfCache::instance().get(".i/game/planets/planet" + std::to_string(j) + ".png");
        p.load();
        p.set_position(879, 144);
        return p;
    }

    void sizes(std::uint32_t displayed, std::uint32_t player) {
        displayed_planet_size = displayed;
        current_player->planet_size = player;
    }

    // One frame of the planet alone, painted over an empty sky.
    std::vector<BlitJob> frame(Planet& p) {
        p.display(screen);
        std::vector<BlitJob> jobs = take_jobs();
        SDL_FillRect(painted, nullptr, kSpace);
        for (const BlitJob& j : jobs) j.exec(painted);
        return jobs;
    }

    static E2::Rect<int> scaled_rect(Surf* s, std::uint32_t d) {
        const int sw = int((std::uint32_t(s->width()) * d) >> 10);
        const int sh = int((std::uint32_t(s->height()) * d) >> 10);
        return E2::Rect<int>(879 - sw / 2, 144 - sh / 2, sw, sh);
    }

    // The blitter's nearest-neighbour scaling straight from the image.
    void expect_scaled(Surf* s, std::uint32_t d) {
        const E2::Rect<int> r = scaled_rect(s, d);
        SDL_Rect dr{Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)};
        SDL_FillRect(expected, nullptr, kSpace);
        E2::blit_surf_scale_alpha(s->surface, nullptr, expected, &dr, 255);
    }

    // A smooth zoom made here, not taken from the cache, drawn into the
    // same rectangle.
    void expect_smooth(Surf* s, std::uint32_t d) {
        const double f = double(d) / 1024.0;
        SDL_Surface* zoomed = zoomSurface(s->surface, f, f, SMOOTHING_ON);
        ASSERT_NE(zoomed, nullptr);
        const E2::Rect<int> r = scaled_rect(s, d);
        SDL_Rect dr{Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)};
        SDL_FillRect(expected, nullptr, kSpace);
        if (zoomed->w == r.w && zoomed->h == r.h)
            E2::blit_surf_alpha(zoomed, nullptr, expected, &dr, 255);
        else
            E2::blit_surf_scale_alpha(zoomed, nullptr, expected, &dr, 255);
        SDL_FreeSurface(zoomed);
    }

    SDL_Surface* painted = nullptr;
    SDL_Surface* expected = nullptr;
};

TEST_F(PlanetTest, TheDisplayedSizeChoosesHowThePictureIsDrawn) {
    // An odd natural size, so that every halving rounds.
    std::unique_ptr<Surf> image = make_image(271, 287, "odd planet");
    Planet p;
    p.surf = image.get();
    p.set_position(879, 144);
    enum Drawn { natural, scaled, settled };
    struct Case {
        std::uint32_t displayed, player;
        Drawn drawn;
    };
    const Case cases[] = {
        {1024, 1024, natural}, {1024, 600, natural},  // whatever the player's size says
        {256, 300, scaled},    {715, 716, scaled},    {300, 300, settled},
        {715, 715, settled},   {1023, 1023, settled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "displayed " << c.displayed << " player " << c.player);
        sizes(c.displayed, c.player);
        p.display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        ASSERT_EQ(jobs.size(), 1u);
        const BlitJob& j = jobs[0];
        EXPECT_EQ(j.flags, BlitJob::surf | BlitJob::alpha);
        EXPECT_EQ(j.ai, 255);
        EXPECT_EQ(j.cl, E2::Colour(0x000000FF));
        if (c.drawn == natural) {
            EXPECT_EQ(j.sp, image.get());
            EXPECT_EQ(j.r, E2::Rect<int>(879 - 135, 144 - 143, 271, 287));
            continue;
        }
        EXPECT_EQ(j.r, scaled_rect(image.get(), c.displayed));
        if (c.drawn == scaled) {
            EXPECT_EQ(j.sp, image.get());
        } else {
            ASSERT_NE(j.sp, image.get());
            ASSERT_NE(j.sp, nullptr);
            EXPECT_TRUE(ZoomCache::instance().has_entry(image->surface));
            EXPECT_EQ(j.sp->surface, ZoomCache::instance().get(image->surface, int(c.displayed)));
        }
    }
    ZoomCache::instance().drop(image->surface);
}

TEST_F(PlanetTest, AnImageNotLoadedDrawsNothing) {
    Planet& p = planet(4);
    p.unload();
    for (std::uint32_t d : {300u, 1024u}) {
        sizes(d, 300);
        p.display(screen);
        EXPECT_TRUE(take_jobs().empty());
    }
}

TEST_F(PlanetTest, GrowingIsAScaledBlitAndSettledIsTheSmoothZoom) {
    Planet& p = planet(3);
    sizes(400, 500);
    frame(p);
    expect_scaled(p.surf, 400);
    EXPECT_TRUE(same_pixels(painted, expected));

    sizes(500, 500);
    const std::vector<BlitJob> jobs = frame(p);
    expect_scaled(p.surf, 500);
    // The two ways must differ, or this test could not tell them apart.
    ASSERT_FALSE(same_pixels(painted, expected));
    expect_smooth(p.surf, 500);
    EXPECT_TRUE(same_pixels(painted, expected));

    // Settled, the zoom is made once and then reused.
    const std::uint32_t misses = ZoomCache::instance().misses;
    frame(p);
    frame(p);
    EXPECT_EQ(ZoomCache::instance().misses, misses);
}

TEST_F(PlanetTest, TheSettledZoomIsFetchedAfreshAfterTheCachesAreEmptied) {
    Planet& p = planet(3);
    sizes(716, 716);
    frame(p);
    expect_smooth(p.surf, 716);
    ASSERT_TRUE(same_pixels(painted, expected));

    // A new round clears the zoom cache.
    ZoomCache::instance().clear();
    std::vector<BlitJob> jobs = frame(p);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].sp->surface, ZoomCache::instance().get(p.surf->surface, 716));
    EXPECT_TRUE(same_pixels(painted, expected));

    // A change of video mode unloads every image and reloads those that
    // were loaded.
    SurfCache& cache = SurfCache::instance();
    cache.remember_loaded();
    cache.unload_all();
    EXPECT_TRUE(frame(p).empty());
    cache.reload_remembered();
    jobs = frame(p);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].sp->surface, ZoomCache::instance().get(p.surf->surface, 716));
    expect_smooth(p.surf, 716);
    EXPECT_TRUE(same_pixels(painted, expected));

    // The planet's own image unloaded and loaded again on its own.
    p.unload();
    p.load();
    frame(p);
    EXPECT_TRUE(same_pixels(painted, expected));
}

// Through the dirty-cell redraw: the next round's planet, settled at the
// same size as the last one, must replace it on the screen.
TEST_F(PlanetTest, AnotherPlanetSettledAtTheSameSizeIsRedrawn) {
    BlitJobManager redraw;
    redraw.resize(E2::Vec2<int>(1024, 768), 8);
    const BlitJob sky(BlitJob::rect, BlitJob::matte, nullptr, E2::Rect<int>(0, 0, 1024, 768),
                      0x102030FF, 255);
    auto present = [&](Planet& p) {
        p.display(screen);
        redraw.add(sky);
        for (const BlitJob& j : take_jobs()) redraw.add(j);
        redraw.recalc();
        redraw.exec(painted);
        redraw.end_frame();
    };
    sizes(256, 256);
    present(planet(3));
    present(planet(3));
    Planet& next = planet(5);
    present(next);

    SDL_FillRect(expected, nullptr, 0);
    sky.exec(expected);
    next.display(screen);
    for (const BlitJob& j : take_jobs()) j.exec(expected);
    EXPECT_TRUE(same_pixels(painted, expected));
}

}  // namespace
