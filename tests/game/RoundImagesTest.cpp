// A round change keeps what the two rounds share: the picture both use
// keeps the very surface it was decoded into, the last round's others are
// released and the new round's loaded.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/gfx/SurfCache.h"
#include "engine/sprites/Sprite.h"
#include "game/play/RoundImages.h"
#include "tests/game/PlayFieldFixture.h"

namespace {

// Two of each kind of round picture, real files of the bundle.
const char* const kBackgrounds[] = {".i/game/bg/bg0.jpg", ".i/game/bg/bg1.jpg"};
const char* const kConstellations[] = {".i/game/constellation0.png", ".i/game/constellation1.png"};
const char* const kPlanets[] = {".i/game/planets/planet0.png", ".i/game/planets/planet1.png"};

// Which of each kind a round shows: index 0 or 1 into the lists above.
struct Round {
    int background, constellation, planet;
};

class RoundImagesTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        SurfCache& cache = SurfCache::instance();
        for (int i = 0; i < 2; ++i) {
            backgrounds[i].surf = cache.get(kBackgrounds[i]);
            constellations[i].surf = cache.get(kConstellations[i]);
            planets[i].surf = cache.get(kPlanets[i]);
        }
    }

    std::array<Sprite*, 3> sprites_of(const Round& r) {
        return {&backgrounds[r.background], &constellations[r.constellation], &planets[r.planet]};
    }

    Sprite backgrounds[2];
    Sprite constellations[2];
    Sprite planets[2];
};

TEST_F(RoundImagesTest, APictureBothRoundsShowIsNotDecodedAgain) {
    const struct Case {
        const char* name;
        Round from, to;
    } cases[] = {
        {"nothing shared", {0, 0, 0}, {1, 1, 1}},       {"the background", {0, 0, 0}, {0, 1, 1}},
        {"the constellation", {0, 0, 0}, {1, 0, 1}},    {"the planet", {0, 0, 0}, {1, 1, 0}},
        {"the same round again", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundImages images;
        const std::array<Sprite*, 3> from = sprites_of(c.from), to = sprites_of(c.to);
        images.change_to(*from[0], *from[1], *from[2]);
        std::array<SDL_Surface*, 3> decoded{};
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(from[k]->surf->is_loaded()) << k;
            decoded[k] = from[k]->surf->surface;
            // A reference of the test's own keeps a released surface's
            // memory from being handed to the next decode, which could
            // otherwise pass for the old surface at the same address.
            ++decoded[k]->refcount;
        }

        images.change_to(*to[0], *to[1], *to[2]);
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(to[k]->surf->is_loaded()) << k;
            if (from[k] == to[k]) {
                EXPECT_EQ(to[k]->surf->surface, decoded[k]) << k << " was decoded again";
            } else {
                EXPECT_FALSE(from[k]->surf->is_loaded()) << k << " of the last round is held";
            }
        }

        for (SDL_Surface* s : decoded) SDL_FreeSurface(s);
        SurfCache::instance().unload_all();
    }
}

}  // namespace
