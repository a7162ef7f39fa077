#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/gfx/BlendBlitters.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;

const fixture::Format& argb() { return fixture::kFormats[6]; }

// A one-row source whose pixel i holds the value i (in blue), so a copied
// destination row shows which source column each pixel came from.
SurfacePtr numbered_row(int w) {
    SurfacePtr s = fixture::make(argb(), w, 1);
    for (int i = 0; i < w; ++i) static_cast<Uint32*>(s->pixels)[i] = 0xFF000000u | Uint32(i);
    return s;
}

std::vector<int> columns_used(int src_w, int dst_w) {
    SurfacePtr src = numbered_row(src_w);
    SurfacePtr dst = fixture::make(argb(), dst_w, 1);
    const SDL_Rect dr{0, 0, Uint16(dst_w), 1};
    EXPECT_EQ(E2::blit_scale_copy(src.get(), nullptr, dst.get(), &dr), 0);
    std::vector<int> cols;
    for (int i = 0; i < dst_w; ++i) cols.push_back(static_cast<Uint32*>(dst->pixels)[i] & 0xFF);
    return cols;
}

TEST(ScaledBlit, ColumnTablesOfTheWalk) {
    const struct {
        int src, dst;
        std::vector<int> cols;
    } cases[] = {
        {2, 4, {0, 0, 1, 1}},
        {3, 4, {0, 0, 1, 2}},
        {4, 5, {0, 0, 1, 2, 2}},
        {5, 4, {0, 1, 2, 4}},
        {10, 4, {0, 2, 5, 7}},
        {6, 6, {0, 1, 2, 3, 4, 5}},
        // Magnified 4 times and more the walk would step past the source;
        // it stays on the last column instead.
        {1, 4, {0, 0, 0, 0}},
        {2, 8, {0, 0, 0, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.src) + " -> " + std::to_string(c.dst));
        EXPECT_EQ(columns_used(c.src, c.dst), c.cols);
    }
}

TEST(ScaledBlit, MagnifiedSourceRectangleStaysInsideItself) {
    // Source rectangle = columns 2..3 of 6; magnified 4 times, the last
    // destination pixels keep column 3 and never take column 4.
    SurfacePtr src = numbered_row(6);
    SurfacePtr dst = fixture::make(argb(), 8, 1);
    const SDL_Rect sr{2, 0, 2, 1}, dr{0, 0, 8, 1};
    ASSERT_EQ(E2::blit_scale_copy(src.get(), &sr, dst.get(), &dr), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<Uint32*>(dst->pixels)[i] & 0xFF, i < 3 ? 2u : 3u) << i;
}

// The dirty-rectangle promise for scaled images: drawn through any set of
// clip rectangles that tile the screen, a scaled blit leaves exactly the
// pixels of one unclipped blit.
TEST(ScaledBlit, ClippingNeverChangesWhichSourcePixelLandsWhere) {
    std::mt19937 rng(42);
    using Fn = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*, Uint8);
    const Fn fns[] = {E2::blit_surf_scale_alpha, E2::blit_surf_scale_additive,
                      E2::blit_surf_scale_matte, E2::blit_surf_scale_dodge,
                      [](SDL_Surface* s, const SDL_Rect* sr, SDL_Surface* d, const SDL_Rect* dr,
                         Uint8 a) { return E2::blit_mask_tint(s, sr, d, dr, 0xFF8040FFu, a); }};
    for (int round = 0; round < 60; ++round) {
        const auto& df = fixture::kFormats[round % 2 ? 9 : 3];  // 32-bit and 16-bit screens
        SurfacePtr src = fixture::make_random(argb(), 1 + rng() % 23, 1 + rng() % 19, rng);
        SurfacePtr screen = fixture::make_random(df, 96, 64, rng);
        const SDL_Rect dr{Sint16(int(rng() % 70) - 20), Sint16(int(rng() % 50) - 15),
                          Uint16(1 + rng() % 120), Uint16(1 + rng() % 90)};
        const Uint8 a = round % 3 == 0 ? 255 : Uint8(1 + rng() % 254);
        const Fn fn = fns[round % 5];

        SurfacePtr whole = fixture::clone(screen.get());
        ASSERT_EQ(fn(src.get(), nullptr, whole.get(), &dr, a), 0);

        // Cells of random widths and heights, as a dirty-rectangle grid.
        SurfacePtr tiled = fixture::clone(screen.get());
        std::vector<int> xs{0}, ys{0};
        while (xs.back() < 96) xs.push_back(std::min(96, xs.back() + 1 + int(rng() % 30)));
        while (ys.back() < 64) ys.push_back(std::min(64, ys.back() + 1 + int(rng() % 20)));
        for (size_t j = 0; j + 1 < ys.size(); ++j)
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                SDL_Rect clip{Sint16(xs[i]), Sint16(ys[j]), Uint16(xs[i + 1] - xs[i]),
                              Uint16(ys[j + 1] - ys[j])};
                SDL_SetClipRect(tiled.get(), &clip);
                ASSERT_EQ(fn(src.get(), nullptr, tiled.get(), &dr, a), 0);
            }
        EXPECT_TRUE(fixture::same_pixels(whole.get(), tiled.get()))
            << "round " << round << ": " << fixture::first_difference(whole.get(), tiled.get());
    }
}

TEST(ScaledBlit, EmptyDestinationRectangleDrawsNothing) {
    std::mt19937 rng(3);
    SurfacePtr src = fixture::make_random(argb(), 5, 5, rng);
    SurfacePtr dst = fixture::make_random(argb(), 8, 8, rng);
    SurfacePtr before = fixture::clone(dst.get());
    const SDL_Rect rects[] = {{1, 1, 0, 4}, {1, 1, 4, 0}};
    for (const auto& r : rects) {
        EXPECT_EQ(E2::blit_surf_scale_alpha(src.get(), nullptr, dst.get(), &r, 200), 0);
        EXPECT_EQ(E2::blit_mask_tint(src.get(), nullptr, dst.get(), &r, 0xFFFFFFFFu, 200), 0);
    }
    EXPECT_TRUE(fixture::same_pixels(dst.get(), before.get()));
}

}  // namespace
