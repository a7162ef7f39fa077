/*
 * Checks the clipping of blits as plain rectangle arithmetic: for a source rectangle, a
 * destination and its clip rectangle, the expected parts of both are written out in tables and
 * compared as text. Surfaces are made only to carry a size and a clip rectangle; no pixel is
 * looked at. Further tests take the rectangle fields to the ends of their range, pass null
 * surfaces, and cover two rectangle helpers.
 */
#include <gtest/gtest.h>

#include "engine/gfx/BlitClip.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;

// SDL_Rect is a plain C struct without operator==, so rectangles are compared as text, which also
// makes a failure readable.
std::string str(const SDL_Rect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h) + ")";
}

// With has_srect false a null source rectangle is passed, meaning the whole source. The expected
// rectangles are read only when ok is true.
struct ClipCase {
    const char* name;
    int src_w, src_h;
    bool has_srect;
    SDL_Rect srect;
    SDL_Rect clip;
    SDL_Rect drect;
    bool ok;
    SDL_Rect want_src, want_dst;
};

TEST(BlitClip, ScaledClipTable) {
    // In the first row 20 columns show 10 and 5 are cut off, which is 2.5 source columns. The
    // start rounds down to 2 and the 7.5 visible columns round up to 8, so partly visible source
    // columns are kept. In the second row two missing source columns at double size move the
    // destination from 10 to 14.
    const ClipCase cases[] = {
        {"left clip edge",
         10,
         10,
         false,
         {},
         {0, 0, 100, 100},
         {-5, 0, 20, 20},
         true,
         {2, 0, 8, 10},
         {0, 0, 15, 20}},
        {"source left of the surface",
         10,
         10,
         true,
         {-2, 0, 4, 4},
         {0, 0, 100, 100},
         {10, 10, 8, 8},
         true,
         {0, 0, 2, 4},
         {14, 10, 4, 8}},
        {"source right of the surface",
         10,
         10,
         true,
         {8, 0, 4, 4},
         {0, 0, 100, 100},
         {0, 0, 8, 8},
         true,
         {8, 0, 2, 4},
         {0, 0, 4, 8}},
        {"right clip edge",
         6,
         3,
         false,
         {},
         {0, 0, 10, 10},
         {4, 0, 12, 6},
         true,
         {0, 0, 3, 3},
         {4, 0, 6, 6}},
        {"wholly outside", 5, 5, false, {}, {0, 0, 100, 100}, {-20, 0, 10, 10}, false, {}, {}},
        {"empty source", 5, 5, true, {0, 0, 0, 5}, {0, 0, 100, 100}, {0, 0, 10, 10}, false, {}, {}},
        {"empty destination", 5, 5, false, {}, {0, 0, 100, 100}, {0, 0, 10, 0}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr src = fixture::make(fixture::kFormats[6], c.src_w, c.src_h);
        SurfacePtr dst = fixture::make(fixture::kFormats[6], 100, 100);
        SDL_SetClipRect(dst.get(), &c.clip);
        SDL_Rect s{}, d{};
        // A wrong verdict ends the whole test here, before rectangles without meaning are
        // compared.
        ASSERT_EQ(E2::clip_scaled_blit(src.get(), c.has_srect ? &c.srect : nullptr, dst.get(),
                                       &c.drect, s, d),
                  c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(str(s), str(c.want_src));
        EXPECT_EQ(str(d), str(c.want_dst));
    }
}

TEST(BlitClip, UnscaledClipTable) {
    // Only the position of drect matters here; its size is 0 in each row. At (15,-3) on a 20 by 20
    // surface, a 10 by 10 image loses 3 rows at the top and 5 columns at the right, leaving 5 by 7
    // from source (0,3).
    const ClipCase cases[] = {
        {"right and top edges",
         10,
         10,
         false,
         {},
         {0, 0, 20, 20},
         {15, -3, 0, 0},
         true,
         {0, 3, 5, 7},
         {15, 0, 5, 7}},
        {"negative source rectangle",
         10,
         10,
         true,
         {-2, -1, 5, 5},
         {0, 0, 20, 20},
         {0, 0, 0, 0},
         true,
         {0, 0, 3, 4},
         {2, 1, 3, 4}},
        {"inside a clip rectangle",
         10,
         10,
         false,
         {},
         {4, 4, 3, 2},
         {0, 0, 0, 0},
         true,
         {4, 4, 3, 2},
         {4, 4, 3, 2}},
        {"nothing left", 10, 10, false, {}, {0, 0, 20, 20}, {20, 0, 0, 0}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr src = fixture::make(fixture::kFormats[6], c.src_w, c.src_h);
        SurfacePtr dst = fixture::make(fixture::kFormats[6], 20, 20);
        SDL_SetClipRect(dst.get(), &c.clip);
        SDL_Rect s{}, d{};
        ASSERT_EQ(
            E2::clip_blit(src.get(), c.has_srect ? &c.srect : nullptr, dst.get(), &c.drect, s, d),
            c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(str(s), str(c.want_src));
        EXPECT_EQ(str(d), str(c.want_dst));
    }
}

// Shrinking a very wide source into a destination that lies wholly left of
// the clip rectangle clips everything away, with every step defined (the
// sanitizer build reports a float converted out of int's range).
TEST(BlitClip, ExtremeScalesClipAwayWithoutOverflow) {
    SurfacePtr src = fixture::make(fixture::kFormats[6], 4, 4);
    SurfacePtr dst = fixture::make(fixture::kFormats[6], 100, 100);
    // -32768 and 65535 are the ends of SDL_Rect's 16-bit fields. In the first row the clip starts
    // at 1, which makes the distance to it 32769 columns; at 65535 source columns each that is
    // 2147516415, just past int's 2147483647.
    const struct {
        const char* name;
        SDL_Rect srect, clip, drect;
    } cases[] = {
        {"shrunk 65535 to 1, left of the clip",
         {0, 0, 65535, 1},
         {1, 0, 99, 100},
         {-32768, 0, 1, 1}},
        {"shrunk 65535 to 1, above the clip", {0, 0, 1, 65535}, {0, 1, 100, 99}, {0, -32768, 1, 1}},
        {"grown 1 to 65535 from far left", {-32768, 0, 1, 1}, {0, 0, 100, 100}, {0, 0, 65535, 1}},
        {"grown 1 to 65535, past the clip", {0, 0, 1, 1}, {0, 0, 100, 100}, {-32768, 0, 65535, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetClipRect(dst.get(), &c.clip);
        SDL_Rect s{}, d{};
        // Either verdict is accepted, since the destination in the last row does span the clip.
        if (E2::clip_scaled_blit(src.get(), &c.srect, dst.get(), &c.drect, s, d)) {
            // Whatever is left lies inside the source and the clip.
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x + s.w, 4);
            EXPECT_GE(d.x, c.clip.x);
            EXPECT_LE(d.x + d.w, c.clip.x + c.clip.w);
        }
    }
}

TEST(BlitClip, MissingSurfacesClipNothing) {
    SurfacePtr s = fixture::make(fixture::kFormats[6], 4, 4);
    SDL_Rect a, b;
    EXPECT_FALSE(E2::clip_blit(nullptr, nullptr, s.get(), nullptr, a, b));
    EXPECT_FALSE(E2::clip_blit(s.get(), nullptr, nullptr, nullptr, a, b));
    EXPECT_FALSE(E2::clip_scaled_blit(nullptr, nullptr, s.get(), nullptr, a, b));
    EXPECT_FALSE(E2::clip_scaled_blit(s.get(), nullptr, nullptr, nullptr, a, b));
}

TEST(BlitClip, RectIntersect) {
    // The result is written even without an overlap: the start is the larger of the two and a
    // negative extent is held at 0, as with 5 - 6 in the second row.
    const struct {
        SDL_Rect a, b;
        bool ok;
        SDL_Rect want;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 5, 5}, {6, 0, 5, 5}, false, {6, 0, 0, 5}},
        {{0, 0, 5, 5}, {5, 0, 5, 5}, false, {5, 0, 0, 5}},  // touching edges
        {{-4, -4, 8, 8}, {0, 0, 2, 2}, true, {0, 0, 2, 2}},
    };
    for (const auto& c : cases) {
        SDL_Rect out;
        EXPECT_EQ(E2::rect_intersect(c.a, c.b, out), c.ok) << str(c.a) << str(c.b);
        EXPECT_EQ(str(out), str(c.want));
    }
}

TEST(BlitClip, RectFromCornersHasAnExclusiveSecondCorner) {
    SDL_Rect out;
    // The corners may come in either order: the smaller coordinates become the position, and 5 - 2
    // and 7 - 3 the size.
    E2::rect_from_corners(5, 7, 2, 3, out);
    EXPECT_EQ(str(out), "(2,3,3,4)");
    E2::rect_from_corners(1, 1, 1, 1, out);
    EXPECT_EQ(str(out), "(1,1,0,0)");
}

}  // namespace
