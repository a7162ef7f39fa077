/*
 * Checks the cache of zoomed surface copies, first on local caches and then on the global one that
 * Surf uses. get() either hands back the source, refuses, or returns a copy it keeps, with one
 * copy per source; the hit and miss counts show which way a call went. The tests create and free
 * the sources themselves.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/Surf.h"
#include "engine/gfx/ZoomCache.h"

namespace {

SDL_Surface* make_source(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                0xFF000000);
}

TEST(ZoomCache, UnitZoomZeroAndNullNeitherCopyNorCount) {
    ZoomCache cache;
    SDL_Surface* src = make_source(8, 8);
    // Zoom is counted in units of 1 / 1024: 1024 returns the source itself, 512 halves it and 1536
    // makes 64 pixels 96.
    EXPECT_EQ(cache.get(src, 1024), src);
    EXPECT_EQ(cache.get(src, 0), nullptr);
    EXPECT_EQ(cache.get(src, -512), nullptr);
    EXPECT_EQ(cache.get(nullptr, 512), nullptr);
    EXPECT_EQ(cache.hits, 0u);
    EXPECT_EQ(cache.misses, 0u);
    EXPECT_EQ(cache.size(), 0u);
    SDL_FreeSurface(src);
}

TEST(ZoomCache, SameZoomIsReusedAndAnotherZoomReplacesTheCopy) {
    ZoomCache cache;
    SDL_Surface* src = make_source(64, 32);
    SDL_Surface* half = cache.get(src, 512);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(half, src);
    EXPECT_EQ(half->w, 32);
    EXPECT_EQ(half->h, 16);
    EXPECT_EQ(cache.get(src, 512), half);
    EXPECT_EQ(cache.misses, 1u);
    EXPECT_EQ(cache.hits, 1u);

    // The source keeps a single entry, so this copy takes the place of half, which must not be
    // used from here on.
    SDL_Surface* larger = cache.get(src, 1536);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->w, 96);
    EXPECT_EQ(cache.misses, 2u);
    EXPECT_EQ(cache.hits, 1u);
    EXPECT_EQ(cache.size(), 1u);

    cache.clear();
    // Clearing drops the copies but leaves the counters running.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.misses, 2u);
    EXPECT_EQ(cache.hits, 1u);
    SDL_FreeSurface(src);
}

TEST(ZoomCache, DropRemovesOnlyThatSource) {
    ZoomCache cache;
    SDL_Surface* a = make_source(16, 16);
    SDL_Surface* b = make_source(16, 16);
    ASSERT_NE(cache.get(a, 256), nullptr);
    ASSERT_NE(cache.get(b, 256), nullptr);
    cache.drop(a);
    cache.drop(a);  // nothing left to drop
    EXPECT_FALSE(cache.has_entry(a));
    EXPECT_TRUE(cache.has_entry(b));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(ZoomCache, UnloadingASurfDropsItsCopyFromTheGlobalCache) {
    Surf surf("in-memory", make_source(10, 10));
    // Noted before unload(), because afterwards the address serves just as a key. A leftover entry
    // could be handed out for a new surface created at the same address.
    SDL_Surface* pixels = surf.surface;
    ASSERT_NE(ZoomCache::instance().get(pixels, 2048), nullptr);
    EXPECT_TRUE(ZoomCache::instance().has_entry(pixels));
    surf.unload();
    EXPECT_FALSE(surf.is_loaded());
    EXPECT_FALSE(ZoomCache::instance().has_entry(pixels));
    surf.unload();  // a second unload does nothing
}

}  // namespace
