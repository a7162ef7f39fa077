/*
 * Checks reading and writing of single pixels and rows on SDL surfaces made from
 * fixture::kFormats, which the tests choose by index. The general functions look at the surface's
 * pixel size on each call, while the pick_ functions return a function suited to the given
 * surface, and both ways must agree. The row functions are then held to the results of the
 * single-pixel ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/gfx/PixelAccess.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;

struct Rgba {
    Uint8 r, g, b, a;
};

Rgba get(E2::GetPixelRgba fn, SDL_Surface* s, int x, int y) {
    // Starts as zeros, so a channel that a reader leaves alone shows up as 0.
    Rgba p{};
    fn(s, Uint16(x), Uint16(y), p.r, p.g, p.b, p.a);
    return p;
}

TEST(PixelAccess, WritersPackAndReadersUnpackThroughTheFormat) {
    // A channel keeps only as many high bits as its format has, and reading shifts them back
    // without filling the low ones: 255 in 5 bits is 31 and reads as 31 * 8 = 248. Formats without
    // alpha read it as 0.
    const struct {
        int format;  // index into the fixture formats
        Rgba put, read;
    } cases[] = {
        {2, {255, 128, 7, 200}, {248, 128, 0, 0}},                // rgb565: losses, no alpha
        {3, {0x9F, 0x80, 0x7F, 0xFF}, {0x90, 0x80, 0x70, 0xF0}},  // argb4444
        {4, {0x12, 0x34, 0x56, 0x78}, {0x12, 0x34, 0x56, 0}},     // rgb888
        {5, {0xFF, 0x80, 0x04, 0xC0}, {0xFC, 0x80, 0x04, 0xC0}},  // 6 bits each, 3 bytes
        {7, {1, 2, 3, 4}, {1, 2, 3, 4}},                          // abgr8888
        {9, {1, 2, 3, 4}, {1, 2, 3, 0}},                          // xrgb8888
    };
    for (const auto& c : cases) {
        const auto& f = fixture::kFormats[c.format];
        SCOPED_TRACE(f.name);
        SurfacePtr s = fixture::make(f, 3, 2);
        // One pixel is written by the general function and one by the chosen one. Both readers
        // then read both pixels, so each writer is tried with each reader.
        E2::put_pixel_rgba(s.get(), 2, 1, c.put.r, c.put.g, c.put.b, c.put.a);
        E2::pick_put_pixel_rgba(s.get())(s.get(), 1, 0, c.put.r, c.put.g, c.put.b, c.put.a);
        for (const auto fn : {E2::get_pixel_rgba, E2::pick_get_pixel_rgba(s.get())}) {
            for (const auto& at : {std::pair{2, 1}, std::pair{1, 0}}) {
                const Rgba p = get(fn, s.get(), at.first, at.second);
                EXPECT_EQ(p.r, c.read.r);
                EXPECT_EQ(p.g, c.read.g);
                EXPECT_EQ(p.b, c.read.b);
                EXPECT_EQ(p.a, c.read.a);
            }
        }
        Uint8 first = 0;
        E2::get_pixel_first(s.get(), 2, 1, first);
        EXPECT_EQ(first, c.read.r);
        E2::pick_get_pixel_first(s.get())(s.get(), 1, 0, first);
        EXPECT_EQ(first, c.read.r);
        // A neighbour that nobody wrote must still be zero, which catches a write that spills
        // over.
        const Rgba untouched = get(E2::get_pixel_rgba, s.get(), 0, 0);
        EXPECT_EQ(untouched.r + untouched.g + untouched.b + untouched.a, 0);
    }
}

TEST(PixelAccess, ThreeBytePixelsKeepPlatformByteOrder) {
    SurfacePtr s = fixture::make(fixture::kFormats[4], 2, 1);
    E2::put_pixel_rgba(s.get(), 1, 0, 0x12, 0x34, 0x56, 0);
    // Steps over the three bytes of pixel 0. On a little-endian machine the lowest byte of the
    // value comes first, which is blue, 0x56.
    const Uint8* p = static_cast<Uint8*>(s->pixels) + 3;
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        EXPECT_EQ(p[0], 0x56);
        EXPECT_EQ(p[2], 0x12);
    } else {
        EXPECT_EQ(p[0], 0x12);
        EXPECT_EQ(p[2], 0x56);
    }
}

TEST(PixelAccess, PaletteReadsKeyAsTransparentAndIsNeverWritten) {
    for (const bool keyed : {false, true}) {
        SurfacePtr s = fixture::make(fixture::kFormats[keyed ? 1 : 0], 2, 1);
        SDL_Color colours[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
        SDL_SetColors(s.get(), colours, 0, 2);
        // Colour index 1 becomes the transparent one. Pixel 1 holds that index and reads alpha 0,
        // while pixel 0 stays at 255.
        if (keyed) SDL_SetColorKey(s.get(), SDL_SRCCOLORKEY, 1);
        static_cast<Uint8*>(s->pixels)[0] = 0;
        static_cast<Uint8*>(s->pixels)[1] = 1;
        const Rgba p0 = get(E2::pick_get_pixel_rgba(s.get()), s.get(), 0, 0);
        const Rgba p1 = get(E2::pick_get_pixel_rgba(s.get()), s.get(), 1, 0);
        EXPECT_EQ(p0.r, 10);
        EXPECT_EQ(p0.a, 255);
        EXPECT_EQ(p1.b, 60);
        EXPECT_EQ(p1.a, keyed ? 0 : 255);
        Uint8 first = 0;
        // This reader does not look the colour up: it gives 127 although the palette's red for
        // this pixel is 40.
        E2::get_pixel_first(s.get(), 1, 0, first);
        EXPECT_EQ(first, 127);
        E2::put_pixel_rgba(s.get(), 0, 0, 1, 2, 3, 4);
        EXPECT_EQ(static_cast<Uint8*>(s->pixels)[0], 0);
    }
}

TEST(PixelAccess, UnknownPixelSizesRead127AndAreNotWritten) {
    SurfacePtr s = fixture::make(fixture::kFormats[6], 2, 2);
    // A known fill makes a stray write visible, since none of the values written below is 0x5A.
    std::memset(s->pixels, 0x5A, size_t(s->pitch) * 2);
    const Uint8 saved = s->format->BytesPerPixel;
    // A size that none of the functions handles. The real one is put back before the checks and
    // before the surface is freed, so the results are kept in locals.
    s->format->BytesPerPixel = 5;
    const Rgba p = get(E2::get_pixel_rgba, s.get(), 0, 0);
    Uint8 first = 0;
    E2::get_pixel_first(s.get(), 0, 0, first);
    E2::put_pixel_rgba(s.get(), 0, 0, 1, 2, 3, 4);
    Uint8 quads[4] = {9, 9, 9, 9};
    // For such a size the row reader leaves the output as it was, unlike the single readers, which
    // give 127.
    E2::read_row_rgba(s.get(), 0, 0, 1, quads);
    const bool any_size_chosen = E2::pick_get_pixel_rgba(s.get()) == E2::get_pixel_rgba &&
                                 E2::pick_put_pixel_rgba(s.get()) == E2::put_pixel_rgba &&
                                 E2::pick_get_pixel_first(s.get()) == E2::get_pixel_first;
    s->format->BytesPerPixel = saved;
    EXPECT_EQ(p.r, 127);
    EXPECT_EQ(p.g, 127);
    EXPECT_EQ(p.b, 127);
    EXPECT_EQ(p.a, 127);
    EXPECT_EQ(first, 127);
    EXPECT_EQ(static_cast<Uint8*>(s->pixels)[0], 0x5A);
    EXPECT_EQ(quads[0], 9);
    EXPECT_TRUE(any_size_chosen);
}

TEST(PixelAccess, ChoosersPickTheDedicatedForms) {
    SurfacePtr s16 = fixture::make(fixture::kFormats[2], 1, 1);
    SurfacePtr s32 = fixture::make(fixture::kFormats[6], 1, 1);
    SurfacePtr s24 = fixture::make(fixture::kFormats[4], 1, 1);
    EXPECT_EQ(E2::pick_get_pixel_rgba(s16.get()), E2::get_pixel_rgba16);
    EXPECT_EQ(E2::pick_get_pixel_rgba(s32.get()), E2::get_pixel_rgba32);
    // Three-byte pixels have no form of their own and fall back on the general function.
    EXPECT_EQ(E2::pick_get_pixel_rgba(s24.get()), E2::get_pixel_rgba);
    EXPECT_EQ(E2::pick_get_pixel_first(s16.get()), E2::get_pixel_first16);
    EXPECT_EQ(E2::pick_get_pixel_first(s32.get()), E2::get_pixel_first32);
    EXPECT_EQ(E2::pick_put_pixel_rgba(s16.get()), E2::put_pixel_rgba16);
    EXPECT_EQ(E2::pick_put_pixel_rgba(s32.get()), E2::put_pixel_rgba32);
    EXPECT_EQ(E2::pick_put_pixel_rgba(s24.get()), E2::put_pixel_rgba);
}

// Rows read and write what the single-pixel forms do, through the memory
// copy for RGBA-ordered words and pixel by pixel otherwise.
TEST(PixelAccess, RowsMatchSinglePixels) {
    std::mt19937 rng(11);
    for (const int fi : {0, 2, 4, 6, 7, 8}) {
        const auto& f = fixture::kFormats[fi];
        SCOPED_TRACE(f.name);
        SurfacePtr s = fixture::make_random(f, 9, 3, rng);
        Uint8 quads[7 * 4];
        // The run starts at x 2 and is 7 pixels long, so it reaches the right edge of the 9-pixel
        // row.
        E2::read_row_rgba(s.get(), 2, 1, 7, quads);
        for (int i = 0; i < 7; ++i) {
            const Rgba p = get(E2::get_pixel_rgba, s.get(), 2 + i, 1);
            EXPECT_EQ(quads[4 * i], p.r);
            EXPECT_EQ(quads[4 * i + 1], p.g);
            EXPECT_EQ(quads[4 * i + 2], p.b);
            EXPECT_EQ(quads[4 * i + 3], p.a);
        }
        // Copied before the write, so both surfaces start out equal. The run covers x 1 to 7,
        // which leaves a pixel on either side to show a write that goes too far.
        SurfacePtr want = fixture::clone(s.get());
        // New random values replace those just read, so that a write that does nothing cannot pass
        // by luck.
        for (auto& q : quads) q = Uint8(rng());
        E2::write_row_rgba(s.get(), 1, 2, 7, quads);
        for (int i = 0; i < 7; ++i)
            E2::put_pixel_rgba(want.get(), Uint16(1 + i), 2, quads[4 * i], quads[4 * i + 1],
                               quads[4 * i + 2], quads[4 * i + 3]);
        EXPECT_TRUE(fixture::same_pixels(s.get(), want.get()));
    }
}

}  // namespace
