// Exact values of the blend rules where they surprise: truncation, skipped
// pixels, the opacity-255 switches and formats without alpha.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/gfx/BlendBlitters.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;

// The literals in these tests are read in this layout: alpha in the top byte, then red, green and
// blue.
const fixture::Format& argb() { return fixture::kFormats[6]; }
const fixture::Format& xrgb() { return fixture::kFormats[9]; }

// Writes through a Uint32 pointer and ignores the pitch, so it only suits formats with 4-byte
// pixels, whose rows follow each other without gaps.
SurfacePtr filled(const fixture::Format& f, Uint32 value, int w = 2, int h = 2) {
    SurfacePtr s = fixture::make(f, w, h);
    for (int i = 0; i < w * h; ++i) static_cast<Uint32*>(s->pixels)[i] = value;
    return s;
}

// i counts pixels across the whole surface, under the same 4-byte assumption as filled.
Uint32 pixel(SDL_Surface* s, int i = 0) { return static_cast<Uint32*>(s->pixels)[i]; }

using Fn = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*, Uint8);

TEST(BlendEdgeCases, OpacityZeroAndOneLeaveTheDestination) {
    // At opacity 1 even an opaque source has weight (1 x 255) >> 8 = 0, so nothing is drawn. Matte
    // is listed only with 0, because at 1 it still replaces the destination.
    const struct {
        const char* name;
        Fn fn;
        Uint8 a;
    } cases[] = {
        {"alpha", E2::blit_surf_alpha, 0},
        {"alpha", E2::blit_surf_alpha, 1},
        {"additive", E2::blit_surf_additive, 1},
        {"multiply", E2::blit_surf_multiply, 1},
        {"dodge", E2::blit_surf_dodge, 1},
        {"matte", E2::blit_surf_matte, 0},
        {"scale alpha", E2::blit_surf_scale_alpha, 1},
        {"scale dodge", E2::blit_surf_scale_dodge, 1},
        {"scale matte", E2::blit_surf_scale_matte, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " a=" + std::to_string(c.a));
        SurfacePtr src = filled(argb(), 0xFFFFFFFFu);
        SurfacePtr dst = filled(argb(), 0x80402010u);
        const SDL_Rect r{0, 0, 2, 2};
        // Drawing nothing still counts as success, so the result is 0 and not an error.
        EXPECT_EQ(c.fn(src.get(), nullptr, dst.get(), &r, c.a), 0);
        EXPECT_EQ(pixel(dst.get()), 0x80402010u);
    }
}

TEST(BlendEdgeCases, MatteAtOpacityOne) {
    SurfacePtr src = filled(argb(), 0xC0FFFFFFu);
    SurfacePtr dst = filled(argb(), 0x80402010u);
    const SDL_Rect same{0, 0, 2, 2}, bigger{0, 0, 2, 1};
    // The colours become (1 x 255) >> 8 = 0, while the alpha 0xC0 is copied as it is.
    ASSERT_EQ(E2::blit_surf_matte(src.get(), nullptr, dst.get(), &same, 1), 0);
    EXPECT_EQ(pixel(dst.get()), 0xC0000000u);  // black, source alpha
    // Two source rows go into one, so this call really has to scale. It draws over the first
    // result, and the alpha falls from 0xC0 to (1 x 192) >> 8 = 0, which shows that it replaces
    // the pixel.
    ASSERT_EQ(E2::blit_surf_scale_matte(src.get(), nullptr, dst.get(), &bigger, 1), 0);
    EXPECT_EQ(pixel(dst.get()), 0x00000000u);  // black, alpha weighted to 0
}

TEST(BlendEdgeCases, OpacityTwoFiftyFiveSwitches) {
    const SDL_Rect same{0, 0, 2, 2}, wide{0, 0, 2, 1};
    // Unscaled matte: (255 x c) >> 8 lowers every non-zero channel by one.
    SurfacePtr src = filled(argb(), 0x7FFF0180u);
    // Red 0xFF becomes 0xFE, green 0x01 becomes 0 and blue 0x80 becomes 0x7F, while alpha 0x7F
    // passes through unchanged.
    SurfacePtr dst = filled(argb(), 0x11223344u);
    ASSERT_EQ(E2::blit_surf_matte(src.get(), nullptr, dst.get(), &same, 255), 0);
    EXPECT_EQ(pixel(dst.get()), 0x7FFE007Fu);
    // Scaled alpha at 255 is the full-strength form: opaque white on black is 254.
    SurfacePtr white = filled(argb(), 0xFFFFFFFFu);
    // The destination has no alpha, so its top byte is expected to stay 0.
    SurfacePtr black = filled(xrgb(), 0x00000000u);
    ASSERT_EQ(E2::blit_surf_scale_alpha(white.get(), nullptr, black.get(), &wide, 255), 0);
    EXPECT_EQ(pixel(black.get()), 0x00FEFEFEu);
    // The scaled matte at 255 blends instead of replacing.
    SurfacePtr half = filled(argb(), 0x80FF0000u);
    // With source alpha 128, red is (128 x 255) >> 8 = 127 and the blue that remains is (127 x
    // 255) >> 8 = 126. The destination keeps its own alpha of 0x20.
    SurfacePtr blue = filled(argb(), 0x200000FFu);
    ASSERT_EQ(E2::blit_surf_scale_matte(half.get(), nullptr, blue.get(), &wide, 255), 0);
    EXPECT_EQ(pixel(blue.get()), 0x207F007Eu);
}

TEST(BlendEdgeCases, UnscaledAlphaAtTwoFiftyFiveIsSdlsBlit) {
    std::mt19937 rng(5);
    SurfacePtr src = fixture::make_random(argb(), 7, 5, rng);
    SurfacePtr dst = fixture::make_random(xrgb(), 9, 9, rng);
    SurfacePtr sdl = fixture::clone(dst.get());
    // The 5 by 3 window lands at x = -2, so two of its columns are clipped away and three are
    // drawn. The 1 by 1 size in dr must have no effect.
    const SDL_Rect sr{1, 1, 5, 3};
    const SDL_Rect dr{-2, 4, 1, 1};
    const SDL_Rect dr_before = dr;
    ASSERT_EQ(E2::blit_surf_alpha(src.get(), &sr, dst.get(), &dr, 255), 0);
    // SDL gets copies because it stores the clipped rectangle in its destination argument; the
    // blitter under test must leave dr as it was.
    SDL_Rect s2 = sr, d2 = dr;
    ASSERT_EQ(SDL_BlitSurface(src.get(), &s2, sdl.get(), &d2), 0);
    EXPECT_TRUE(fixture::same_pixels(dst.get(), sdl.get()));
    EXPECT_EQ(dr.x, dr_before.x);  // the caller's rectangle is not rewritten
    EXPECT_EQ(dr.w, dr_before.w);
}

TEST(BlendEdgeCases, SourceWithoutAlphaDrawsNothingButMatteAndCopy) {
    SurfacePtr src = filled(xrgb(), 0x00FFFFFFu);
    const SDL_Rect same{0, 0, 2, 2}, wide{0, 0, 3, 2};
    // A missing alpha channel is read as 0, which makes the weight 0 at any opacity, here 200,
    // although the source is white.
    const Fn blenders[] = {E2::blit_surf_alpha,       E2::blit_surf_additive,
                           E2::blit_surf_multiply,    E2::blit_surf_dodge,
                           E2::blit_surf_scale_alpha, E2::blit_surf_scale_dodge};
    for (const Fn fn : blenders) {
        SurfacePtr dst = filled(argb(), 0x80402010u, 3, 2);
        // The scaled blitters get a rectangle 3 wide for a source 2 wide, so they must stretch;
        // the unscaled ones draw at the source's own size.
        ASSERT_EQ(
            fn(src.get(), nullptr, dst.get(),
               fn == E2::blit_surf_scale_alpha || fn == E2::blit_surf_scale_dodge ? &wide : &same,
               200),
            0);
        EXPECT_EQ(pixel(dst.get()), 0x80402010u);
    }
    SurfacePtr dst = filled(argb(), 0x80402010u, 3, 2);
    // A copy has no weight, so it overwrites the pixel, and the destination's alpha 0x80 is lost
    // as well.
    ASSERT_EQ(E2::blit_scale_copy(src.get(), nullptr, dst.get(), &wide), 0);
    EXPECT_EQ(pixel(dst.get()), 0x00FFFFFFu);  // alpha read as 0
}

TEST(BlendEdgeCases, DodgeOfWhiteIsWhiteWhateverTheWeight) {
    SurfacePtr src = filled(argb(), 0x10FF00FFu);  // alpha 16, red and blue 255
    // A plain quotient of a destination of 0 is 0 at any weight, so reaching 255 shows that a full
    // source channel is handled apart. Green is 0 in the source and stays 0, and the destination
    // alpha is kept.
    SurfacePtr dst = filled(argb(), 0x40000000u);
    const SDL_Rect same{0, 0, 2, 2};
    ASSERT_EQ(E2::blit_surf_dodge(src.get(), nullptr, dst.get(), &same, 200), 0);
    EXPECT_EQ(pixel(dst.get()), 0x40FF00FFu);
}

TEST(BlendEdgeCases, MaskTintAtFullStrengthAdds253) {
    SurfacePtr mask = filled(argb(), 0x00FF0000u);  // red 255, alpha 0: alpha is not used
    // Small non-zero channels show that the tint is added, not stored: green goes from 1 to 254
    // and blue stays 2.
    SurfacePtr dst = filled(argb(), 0x99000102u);
    const SDL_Rect same{0, 0, 2, 2};
    // The colour is read with red in its top byte, followed by green and blue, so 0xFFFF0000 tints
    // red and green. The gain is (255 x 255) >> 8 = 254, then (254 x 255) >> 8 = 253.
    ASSERT_EQ(E2::blit_mask_tint(mask.get(), nullptr, dst.get(), &same, 0xFFFF0000u, 255), 0);
    EXPECT_EQ(pixel(dst.get()), 0x99FDFE02u);
}

TEST(BlendEdgeCases, UnscaledNegativeSourceOffsetShiftsTheDrawing) {
    SurfacePtr src = filled(argb(), 0xFF0000FFu, 2, 1);
    SurfacePtr dst = filled(argb(), 0xFF000000u, 5, 1);
    // k = (255 x 255) >> 8 = 254, then (254 x 255) >> 8 = 253; the destination
    // size has no effect.
    const SDL_Rect sr{-2, 0, 4, 1}, dr{0, 0, 1, 1};
    ASSERT_EQ(E2::blit_surf_additive(src.get(), &sr, dst.get(), &dr, 255), 0);
    // The window is 4 wide and starts 2 columns before the source. Its first two columns are empty
    // but still take up space, so the two real pixels land at 2 and 3 and not at 0.
    const Uint32 want[] = {0xFF000000u, 0xFF000000u, 0xFF0000FDu, 0xFF0000FDu, 0xFF000000u};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pixel(dst.get(), i), want[i]) << i;
}

}  // namespace

#include "engine/gfx/DodgeTable.h"

namespace {

// The dodge loops look the quotient up; every entry must be the division.
TEST(BlendEdgeCases, DodgeTableHoldsEveryQuotient) {
    // w stops at 254 because 255 would divide by zero. For example, w = 127 and d = 64 give 64 x
    // 256 / 128 = 128, while w = 254 and d = 1 give 256, capped at 255.
    for (unsigned w = 0; w < 255; ++w)
        for (unsigned d = 0; d < 256; ++d)
            ASSERT_EQ(E2::dodge_table.q[w][d], std::min(255u, d * 256 / (255 - w)))
                << "w=" << w << " d=" << d;
}

}  // namespace

namespace {

// Every blitter refuses a missing surface with -1, whatever the opacity.
TEST(BlendEdgeCases, AMissingSurfaceIsRefused) {
    using Scaled = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*);
    using Placed = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const E2::Vec2<int>*);
    // The blitters are grouped by signature, one table each. A new blitter has to be added to the
    // table that fits its parameters to be covered here.
    const struct {
        const char* name;
        Fn fn;
    } with_opacity[] = {
        {"matte", E2::blit_surf_matte},
        {"alpha", E2::blit_surf_alpha},
        {"additive", E2::blit_surf_additive},
        {"multiply", E2::blit_surf_multiply},
        {"dodge", E2::blit_surf_dodge},
        {"scale matte", E2::blit_surf_scale_matte},
        {"scale alpha", E2::blit_surf_scale_alpha},
        {"scale additive", E2::blit_surf_scale_additive},
        {"scale multiply", E2::blit_surf_scale_multiply},
        {"scale dodge", E2::blit_surf_scale_dodge},
    };
    const struct {
        const char* name;
        Scaled fn;
    } scaled[] = {
        {"scale alpha full", E2::blit_scale_alpha_full},
        {"scale additive full", E2::blit_scale_additive_full},
        {"scale multiply full", E2::blit_scale_multiply_full},
        {"scale dodge full", E2::blit_scale_dodge_full},
        {"scale copy", E2::blit_scale_copy},
    };
    const struct {
        const char* name;
        Placed fn;
    } placed[] = {
        {"additive full", E2::blit_additive_full},
        {"multiply full", E2::blit_multiply_full},
        {"dodge full", E2::blit_dodge_full},
    };
    SurfacePtr surface = filled(argb(), 0x80402010u);
    SDL_Surface* const s = surface.get();
    // The rectangle and the position are valid, and a null source rectangle is allowed, so the
    // missing surface is the only reason to refuse.
    const SDL_Rect r{0, 0, 2, 2};
    const E2::Vec2<int> at(0, 0);
    const std::pair<SDL_Surface*, SDL_Surface*> missing[] = {
        {nullptr, s}, {s, nullptr}, {nullptr, nullptr}};
    for (const auto& m : missing) {
        // The pair with both surfaces missing is labelled as lacking its source.
        const std::string which = m.first ? " without destination" : " without source";
        // Opacity 0 normally returns 0 without drawing and 255 can take another path, so the
        // surface check has to come before both.
        for (const auto& c : with_opacity)
            for (int a : {0, 128, 255})
                EXPECT_EQ(c.fn(m.first, nullptr, m.second, &r, Uint8(a)), -1)
                    << c.name << which << " a=" << a;
        for (const auto& c : scaled)
            EXPECT_EQ(c.fn(m.first, nullptr, m.second, &r), -1) << c.name << which;
        for (const auto& c : placed)
            EXPECT_EQ(c.fn(m.first, nullptr, m.second, &at), -1) << c.name << which;
        // The tint takes a colour as well as an opacity and so fits none of the tables.
        for (int a : {0, 128, 255})
            EXPECT_EQ(E2::blit_mask_tint(m.first, nullptr, m.second, &r, 0xFFFF0000u, Uint8(a)), -1)
                << "mask tint" << which << " a=" << a;
    }
}

}  // namespace
