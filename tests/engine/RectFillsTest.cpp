/*
 * Checks the rectangle fills, which blend one colour into a surface, and the line drawn across a
 * rectangle. Each test fills a small surface with a known value, makes one call and compares raw
 * pixel values, so rounding and the alpha byte are checked too. The fills return 0 on success,
 * including when there is nothing to draw, and -1 without a destination.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/gfx/RectFills.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;

// Writes w * h values in a row without looking at the pitch, so it suits 4-byte formats whose rows
// have no padding; at() relies on the same.
SurfacePtr filled(Uint32 value, int w, int h, int format = 6) {
    SurfacePtr s = fixture::make(fixture::kFormats[format], w, h);
    for (int i = 0; i < w * h; ++i) static_cast<Uint32*>(s->pixels)[i] = value;
    return s;
}

Uint32 at(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->w + x]; }

using Fill = int (*)(SDL_Surface*, const SDL_Rect*, const E2::Colour&);

TEST(RectFills, BlendIntoTheRectangleWithinTheSurfaceIgnoringTheClip) {
    // Colours are written RRGGBBAA and pixels AARRGGBB; the pixel's alpha 0x80 is kept. Additive
    // gives 10 + 10 = 20 in red, and F0 + 10 stops at FF. Multiply drops the low byte: FF * FF
    // gives FE, 80 * 80 gives 40. Dodge by 80 doubles 1E to 3C, and by 00 leaves 14 alone.
    const struct {
        const char* name;
        Fill fn;
        Uint32 colour, before, after;
    } cases[] = {
        {"additive", E2::fill_rect_additive, 0x102030FFu, 0x80102030u, 0x80204060u},
        {"additive saturates", E2::fill_rect_additive, 0xF0F0F001u, 0x80102030u, 0x80FFFFFFu},
        {"multiply", E2::fill_rect_multiply, 0xFF8000FFu, 0x80FF8001u, 0x80FE4000u},
        {"dodge", E2::fill_rect_dodge, 0xFF0080FFu, 0x800A141Eu, 0x80FF143Cu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr s = filled(c.before, 4, 4);
        const SDL_Rect clip{0, 0, 1, 1};
        SDL_SetClipRect(s.get(), &clip);
        // Reaches past the 4x4 surface, leaving columns 2 to 3 and rows 1 to 3. It does not touch
        // the clip rectangle, so a fill that obeyed the clip would change no pixel.
        const SDL_Rect r{2, 1, 5, 5};
        ASSERT_EQ(c.fn(s.get(), &r, c.colour), 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(at(s.get(), x, y), x >= 2 && y >= 1 ? c.after : c.before)
                    << x << "," << y;
    }
}

TEST(RectFills, NoOpColoursAndEmptyRectanglesDrawNothing) {
    const SDL_Rect outside{10, 10, 4, 4}, inside{0, 0, 2, 2};
    const struct {
        const char* name;
        Fill fn;
        Uint32 colour;
        const SDL_Rect* rect;
    } cases[] = {
        {"additive black", E2::fill_rect_additive, 0x000000FFu, nullptr},
        {"multiply white", E2::fill_rect_multiply, 0xFFFFFFFFu, nullptr},
        {"additive alpha 0", E2::fill_rect_additive, 0x10101000u, nullptr},
        {"multiply alpha 0", E2::fill_rect_multiply, 0x10101000u, &inside},
        {"dodge alpha 0", E2::fill_rect_dodge, 0x10101000u, &inside},
        {"dodge outside", E2::fill_rect_dodge, 0x101010FFu, &outside},
        {"dodge black", E2::fill_rect_dodge, 0x000000FFu, nullptr},  // runs, changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr s = filled(0x80102030u, 4, 4);
        EXPECT_EQ(c.fn(s.get(), c.rect, c.colour), 0);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<Uint32*>(s->pixels)[i], 0x80102030u);
    }
}

TEST(RectFills, MissingDestinationFails) {
    EXPECT_EQ(E2::fill_rect_additive(nullptr, nullptr, 0x102030FFu), -1);
    EXPECT_EQ(E2::fill_rect_multiply(nullptr, nullptr, 0x102030FFu), -1);
    EXPECT_EQ(E2::fill_rect_dodge(nullptr, nullptr, 0x102030FFu), -1);
    E2::draw_rect_line(nullptr, nullptr, 0x102030FFu);  // draws nothing, does not crash
}

TEST(RectFills, OtherPixelSizesUseTheFormat) {
    SurfacePtr s16 = fixture::make(fixture::kFormats[2], 2, 1);  // rgb565
    static_cast<Uint16*>(s16->pixels)[0] = 0x0841;               // 8, 8, 8 after losses
    ASSERT_EQ(E2::fill_rect_additive(s16.get(), nullptr, 0x101010FFu), 0);
    // 0x0841 holds 1, 2, 1 in 5, 6 and 5 bits. Adding 16 to each 8 gives 24, stored as 3, 6, 3,
    // which is 0x18C3.
    EXPECT_EQ(static_cast<Uint16*>(s16->pixels)[0], 0x18C3);  // 24, 24, 24
    SurfacePtr pal = fixture::make(fixture::kFormats[0], 2, 1);
    static_cast<Uint8*>(pal->pixels)[0] = 3;
    ASSERT_EQ(E2::fill_rect_additive(pal.get(), nullptr, 0x101010FFu), 0);
    // A palette surface holds indices, not colours: the fill reports success and leaves the index
    // as it was.
    EXPECT_EQ(static_cast<Uint8*>(pal->pixels)[0], 3);
}

// Collects the coordinates of nonzero pixels, so the surface must start out as all zeros.
std::set<std::pair<int, int>> lit(SDL_Surface* s) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (at(s, x, y) != 0) out.insert({x, y});
    return out;
}

// The line joins the top left pixel to the bottom right one. For 5x3 it goes down 2 over 4 steps,
// and truncating x * 2 / 4 gives rows 0, 0, 1, 1, 2.
TEST(RectFills, LineRunsFromFirstToLastPixel) {
    using P = std::set<std::pair<int, int>>;
    const struct {
        SDL_Rect rect;
        P want;
    } cases[] = {
        {{1, 1, 1, 1}, {{1, 1}}},
        {{0, 2, 4, 1}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {{0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0, 5, 3}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{0, 0, 3, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {{-2, -2, 5, 5}, {{0, 0}, {1, 1}, {2, 2}}},  // clipped to the surface first
    };
    for (const auto& c : cases) {
        SurfacePtr s = filled(0, 6, 6);
        E2::draw_rect_line(s.get(), &c.rect, 0x11223344u);
        EXPECT_EQ(lit(s.get()), c.want)
            << c.rect.x << "," << c.rect.y << "," << c.rect.w << "," << c.rect.h;
        // The line stores its colour unblended, alpha included: 0x11223344 becomes 0x44112233 in
        // the pixel's byte order.
        EXPECT_EQ(at(s.get(), c.want.begin()->first, c.want.begin()->second), 0x44112233u);
    }
}

}  // namespace
