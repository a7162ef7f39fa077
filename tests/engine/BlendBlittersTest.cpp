/*
 * Draws with each blitter and with a reference implementation on equal copies of a random
 * destination, and requires the pixel buffers to match. Tables pair the blitters with reference
 * modes, generators supply surfaces, clip rectangles and geometry, and check runs and compares the
 * two drawings. The suite runs for small surfaces and for long rows, at each lane setting of the
 * 32-bit loops. Each test seeds one generator with a constant and draws everything from it in
 * turn, so a failure returns on a rerun, but adding or reordering a draw changes all later cases.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "engine/gfx/BlendBlitters.h"
#include "engine/gfx/Blit32.h"
#include "tests/engine/BlendReference.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::SurfacePtr;
using ref::Mode;

using WithOpacity = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*, Uint8);
using ScaledFull = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*);
using UnscaledFull = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const E2::Vec2<int>*);

// Matte needs a mode of its own here because the unscaled form copies the source alpha, whereas
// the scaled form weights it by the opacity.
const struct {
    const char* name;
    WithOpacity fn;
    Mode mode;
} kUnscaled[] = {
    {"matte", E2::blit_surf_matte, Mode::MatteUnscaled},
    {"alpha", E2::blit_surf_alpha, Mode::Alpha},
    {"additive", E2::blit_surf_additive, Mode::Additive},
    {"multiply", E2::blit_surf_multiply, Mode::Multiply},
    {"dodge", E2::blit_surf_dodge, Mode::Dodge},
};

// The scaled blitters change their rule at opacity 255, so each row holds a second mode for it.
// Matte then follows AlphaFull, the same mode as alpha: it blends instead of replacing.
const struct {
    const char* name;
    WithOpacity fn;
    Mode mode, at_255;
} kScaled[] = {
    {"scale matte", E2::blit_surf_scale_matte, Mode::MatteScaled, Mode::AlphaFull},
    {"scale alpha", E2::blit_surf_scale_alpha, Mode::Alpha, Mode::AlphaFull},
    {"scale additive", E2::blit_surf_scale_additive, Mode::Additive, Mode::AdditiveFull},
    {"scale multiply", E2::blit_surf_scale_multiply, Mode::Multiply, Mode::MultiplyFull},
    {"scale dodge", E2::blit_surf_scale_dodge, Mode::Dodge, Mode::DodgeFull},
};

// These take no opacity. The reference is given 255 and a mode for the fixed-strength rule.
const struct {
    const char* name;
    ScaledFull fn;
    Mode mode;
} kScaledFull[] = {
    {"scale alpha full", E2::blit_scale_alpha_full, Mode::AlphaFull},
    {"scale additive full", E2::blit_scale_additive_full, Mode::AdditiveFull},
    {"scale multiply full", E2::blit_scale_multiply_full, Mode::MultiplyFull},
    {"scale dodge full", E2::blit_scale_dodge_full, Mode::DodgeFull},
    {"scale copy", E2::blit_scale_copy, Mode::Copy},
};

// These take a position instead of a destination rectangle, hence the separate function type.
const struct {
    const char* name;
    UnscaledFull fn;
    Mode mode;
} kUnscaledFull[] = {
    {"additive full", E2::blit_additive_full, Mode::AdditiveFull},
    {"multiply full", E2::blit_multiply_full, Mode::MultiplyFull},
    {"dodge full", E2::blit_dodge_full, Mode::DodgeFull},
};

// The ends and their neighbours are where the rules change: 0 draws nothing, 1 is the smallest
// weight and truncates to almost nothing, and 254 is the last value before the switch at 255.
const Uint8 kOpacities[] = {0, 1, 128, 254, 255};

// Both ends are included, so (8, 30) has 23 possible values. hi must not be below lo: with hi = lo
// - 1 the divisor would be 0.
int rand_in(std::mt19937& rng, int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); }

// A destination with a random clip rectangle (sometimes the whole surface).
SurfacePtr random_destination(const fixture::Format& f, std::mt19937& rng, bool wide) {
    // A wide destination is 300 pixels across but only 4 rows high, which gives the row loops long
    // runs while keeping the number of pixels small.
    const int w = wide ? 300 : rand_in(rng, 8, 30), h = wide ? 4 : rand_in(rng, 8, 24);
    SurfacePtr d = fixture::make_random(f, w, h, rng);
    // Two out of three destinations get a clip rectangle; the others keep the whole surface.
    if (rng() % 3) {
        SDL_Rect c{Sint16(rand_in(rng, 0, w - 1)), Sint16(rand_in(rng, 0, h - 1)), 0, 0};
        // The size is drawn after the corner and limited by it, so the clip is never empty and
        // never leaves the surface. With w = 30 and x = 25 the width is 1 to 5.
        c.w = Uint16(rand_in(rng, 1, w - c.x));
        c.h = Uint16(rand_in(rng, 1, h - c.y));
        SDL_SetClipRect(d.get(), &c);
    }
    return d;
}

// srect is filled in even when has_srect is false. It is then ignored: the blitter receives a null
// pointer and source_of hands the reference the whole surface.
struct Geometry {
    bool has_srect;
    SDL_Rect srect;  // unscaled: may stick out of the source; scaled: on the source
    SDL_Rect drect;  // unscaled: only x, y count
};

Geometry random_unscaled(std::mt19937& rng, SDL_Surface* s, SDL_Surface* d) {
    Geometry g{rng() % 2 == 0, {}, {}};
    // The window may start up to 6 pixels before the source or just past its end, may be empty,
    // and may be larger than the source, so clipping on the source side is exercised on all four
    // edges.
    g.srect = {Sint16(rand_in(rng, -6, s->w)), Sint16(rand_in(rng, -6, s->h)),
               Uint16(rand_in(rng, 0, s->w + 8)), Uint16(rand_in(rng, 0, s->h + 8))};
    // The position ranges from wholly outside on the left or top to just past the right or bottom.
    // The size is arbitrary, and a blitter that used it would differ from the reference, which
    // gets only x and y.
    g.drect = {Sint16(rand_in(rng, -s->w - 4, d->w + 2)), Sint16(rand_in(rng, -s->h - 4, d->h + 2)),
               Uint16(rng() % 50), Uint16(rng() % 50)};
    return g;
}

Geometry random_scaled(std::mt19937& rng, SDL_Surface* s, SDL_Surface* d) {
    Geometry g{rng() % 2 == 0, {}, {}};
    // Scaled source rectangles stay on the surface and are at least 1 by 1. The corner comes first
    // because it limits the size.
    g.srect.x = Sint16(rand_in(rng, 0, s->w - 1));
    g.srect.y = Sint16(rand_in(rng, 0, s->h - 1));
    g.srect.w = Uint16(rand_in(rng, 1, s->w - g.srect.x));
    g.srect.h = Uint16(rand_in(rng, 1, s->h - g.srect.y));
    // 320 is more than the 300 pixels of a wide destination, so a scaled row can cover it from
    // edge to edge. Zero sizes are also possible and must draw nothing that the reference does
    // not.
    const int wide = d->w >= 300 ? 320 : 45;
    g.drect = {Sint16(rand_in(rng, -12, d->w)), Sint16(rand_in(rng, -12, d->h)),
               Uint16(rand_in(rng, 0, wide)), Uint16(rand_in(rng, 0, 45))};
    return g;
}

// Gives the reference an explicit rectangle where the blitter was passed null, so both mean the
// same area.
SDL_Rect source_of(const Geometry& g, SDL_Surface* s) {
    return g.has_srect ? g.srect : SDL_Rect{0, 0, Uint16(s->w), Uint16(s->h)};
}

// Runs `draw` on one copy of the destination and `expect` on another and
// compares every byte of the two pixel buffers.
template <typename Draw, typename Expect>
void check(const std::string& what, SDL_Surface* dst, Draw draw, Expect expect) {
    // Both drawings start from the same pixels and dst itself is left alone. Pixels outside the
    // drawn area are compared too, so a write beyond the clip rectangle is caught.
    SurfacePtr got = fixture::clone(dst);
    SurfacePtr want = fixture::clone(dst);
    EXPECT_EQ(draw(got.get()), 0) << what;
    expect(want.get());
    // The streamed part is evaluated only when the check fails, so the search for the first
    // difference costs nothing on a pass.
    EXPECT_TRUE(fixture::same_pixels(got.get(), want.get()))
        << what << ": first difference at " << fixture::first_difference(got.get(), want.get());
}

std::string describe(const char* name, const fixture::Format& sf, const fixture::Format& df,
                     int opacity, const Geometry& g) {
    // Holds the inputs needed to recognise a failing case, for example "a=128 src=whole
    // dst=(-3,2,10,4)" after the blitter and format names.
    return std::string(name) + " " + sf.name + "->" + df.name + " a=" + std::to_string(opacity) +
           " src=" +
           (g.has_srect ? "(" + std::to_string(g.srect.x) + "," + std::to_string(g.srect.y) + "," +
                              std::to_string(g.srect.w) + "," + std::to_string(g.srect.h) + ")"
                        : std::string("whole")) +
           " dst=(" + std::to_string(g.drect.x) + "," + std::to_string(g.drect.y) + "," +
           std::to_string(g.drect.w) + "," + std::to_string(g.drect.h) + ")";
}

// Every blitter against the reference, on every pair of formats, with random
// geometry: clipped, offset, partly outside, magnified and shrunk; with long
// rows or small surfaces, and with each level of the 32-bit loops.
class BlitterMatchesReference : public ::testing::TestWithParam<std::tuple<bool, E2::Blit32Lanes>> {
protected:
    // The lane setting outlives a test, so it is put back here; otherwise a Scalar run would also
    // slow down or alter whatever test runs next.
    void TearDown() override { E2::blit32_use_lanes(E2::Blit32Lanes::Widest); }
};

TEST_P(BlitterMatchesReference, EveryFormatPair) {
    const bool wide = std::get<0>(GetParam());
    E2::blit32_use_lanes(std::get<1>(GetParam()));
    // The two sizes use different seeds and so see different sources and geometry.
    std::mt19937 rng(wide ? 20261218u : 7u);
    for (const auto& sf : fixture::kFormats)
        for (const auto& df : fixture::kFormats) {
            SurfacePtr src =
                fixture::make_random(sf, rand_in(rng, 1, 17), rand_in(rng, 1, 13), rng);
            SDL_Surface* s = src.get();
            for (const Uint8 a : kOpacities) {
                for (const auto& b : kUnscaled) {
                    SurfacePtr dst = random_destination(df, rng, wide);
                    const Geometry g = random_unscaled(rng, s, dst.get());
                    const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
                    // Only the unscaled alpha blitter hands over to SDL at 255; the other unscaled
                    // modes keep their own rule there.
                    const bool sdls = b.mode == Mode::Alpha && a == 255;
                    check(
                        describe(b.name, sf, df, a, g), dst.get(),
                        [&](SDL_Surface* d) { return b.fn(s, sr, d, &g.drect, a); },
                        [&](SDL_Surface* d) {
                            if (sdls) {
                                // Full-strength alpha is SDL's own blit, to the bit.
                                SDL_Rect s2 = source_of(g, s), d2 = g.drect;
                                // SDL may write the clipped rectangle back through its destination
                                // argument, so it works on copies and g stays unchanged for the
                                // other drawing.
                                SDL_BlitSurface(s, sr ? &s2 : nullptr, d, &d2);
                            } else if (a) {
                                // At opacity 0 neither branch runs, and the untouched copy is the
                                // expected result.
                                ref::blit_unscaled(b.mode, a, s, source_of(g, s), d, g.drect.x,
                                                   g.drect.y);
                            }
                        });
                }
                for (const auto& b : kScaled) {
                    SurfacePtr dst = random_destination(df, rng, wide);
                    const Geometry g = random_scaled(rng, s, dst.get());
                    const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
                    check(
                        describe(b.name, sf, df, a, g), dst.get(),
                        [&](SDL_Surface* d) { return b.fn(s, sr, d, &g.drect, a); },
                        [&](SDL_Surface* d) {
                            if (a == 0) return;
                            // Picks the rule as the blitter does: at 255 the full-strength mode
                            // replaces the weighted one.
                            ref::blit_scaled(a == 255 ? b.at_255 : b.mode, a, s, source_of(g, s), d,
                                             g.drect);
                        });
                }
                {
                    SurfacePtr dst = random_destination(df, rng, wide);
                    const Geometry g = random_scaled(rng, s, dst.get());
                    const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
                    // All 32 bits are random, so each byte of the colour varies, including any
                    // that the tint should ignore.
                    const Uint32 colour = rng();
                    check(
                        describe("mask tint", sf, df, a, g), dst.get(),
                        [&](SDL_Surface* d) {
                            return E2::blit_mask_tint(s, sr, d, &g.drect, colour, a);
                        },
                        [&](SDL_Surface* d) {
                            if (a) ref::mask_tint(s, source_of(g, s), d, g.drect, colour, a);
                        });
                }
            }
            // Outside the opacity loop, since these have a fixed strength and one run per format
            // pair is enough.
            for (const auto& b : kScaledFull) {
                SurfacePtr dst = random_destination(df, rng, wide);
                const Geometry g = random_scaled(rng, s, dst.get());
                const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
                check(
                    describe(b.name, sf, df, 255, g), dst.get(),
                    [&](SDL_Surface* d) { return b.fn(s, sr, d, &g.drect); },
                    [&](SDL_Surface* d) {
                        ref::blit_scaled(b.mode, 255, s, source_of(g, s), d, g.drect);
                    });
            }
            for (const auto& b : kUnscaledFull) {
                SurfacePtr dst = random_destination(df, rng, wide);
                const Geometry g = random_unscaled(rng, s, dst.get());
                const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
                // Only the position is passed on; the source window may still stick out of the
                // surface, as for the other unscaled blitters.
                const E2::Vec2<int> pos(g.drect.x, g.drect.y);
                check(
                    describe(b.name, sf, df, 255, g), dst.get(),
                    [&](SDL_Surface* d) { return b.fn(s, sr, d, &pos); },
                    [&](SDL_Surface* d) {
                        ref::blit_unscaled(b.mode, 255, s, source_of(g, s), d, pos.x, pos.y);
                    });
            }
        }
}

// Full-strength alpha is SDL's own blit. Where SDL would take its loop for
// 4-byte pixels with alpha in the top byte (every image the game loads, on
// its screen), our own loop draws instead: many random images and places,
// including fully transparent and opaque pixels and the destination's
// fourth byte, every one to the bit.
TEST_P(BlitterMatchesReference, FullStrengthAlphaIsSdlsOwnBlit) {
    const bool wide = std::get<0>(GetParam());
    E2::blit32_use_lanes(std::get<1>(GetParam()));
    std::mt19937 rng(wide ? 1207u : 1208u);
    // The formats are picked by index, so reordering kFormats would silently change what this test
    // covers.
    const fixture::Format& argb = fixture::kFormats[6];
    const fixture::Format& abgr = fixture::kFormats[7];
    const fixture::Format& xrgb = fixture::kFormats[9];
    // One pair draws on a destination without alpha, the other two between equal layouts, where
    // the fourth byte of the destination has to match as well.
    const std::pair<const fixture::Format*, const fixture::Format*> pairs[] = {
        {&argb, &xrgb}, {&argb, &argb}, {&abgr, &abgr}};
    for (const auto& [sf, df] : pairs) {
        for (int round = 0; round < 60; ++round) {
            // Long-row runs use sources up to 90 pixels wide, so a row can hold many vector steps
            // and still end in a remainder; 17 leaves short rows.
            SurfacePtr src = fixture::make_random(*sf, rand_in(rng, 1, wide ? 90 : 17),
                                                  rand_in(rng, 1, 13), rng);
            SDL_Surface* s = src.get();
            SurfacePtr dst = random_destination(*df, rng, wide);
            const Geometry g = random_unscaled(rng, s, dst.get());
            const SDL_Rect* sr = g.has_srect ? &g.srect : nullptr;
            check(
                describe("alpha", *sf, *df, 255, g), dst.get(),
                [&](SDL_Surface* d) { return E2::blit_surf_alpha(s, sr, d, &g.drect, 255); },
                [&](SDL_Surface* d) {
                    SDL_Rect s2 = source_of(g, s), d2 = g.drect;
                    SDL_BlitSurface(s, sr ? &s2 : nullptr, d, &d2);
                });
        }
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<bool, E2::Blit32Lanes>>& info) {
    // Indexed by the numeric value of the enum, so the order must match Blit32Lanes. The parts
    // join to names such as LongRowsSse2, since a parameter name must be unique and may not
    // contain spaces.
    static const char* const lanes[] = {"Widest", "Sse2", "Scalar"};
    return std::string(std::get<0>(info.param) ? "LongRows" : "SmallSurfaces") +
           lanes[int(std::get<1>(info.param))];
}

// Two sizes times three lane settings make six runs of each test in the suite.
INSTANTIATE_TEST_SUITE_P(Sizes, BlitterMatchesReference,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(E2::Blit32Lanes::Widest,
                                                              E2::Blit32Lanes::Sse2,
                                                              E2::Blit32Lanes::Scalar)),
                         case_name);

}  // namespace
