// The full-opacity alpha blit against SDL_UpperBlit itself: the rule on every
// channel value, our loops on random surfaces and rectangles at every lane
// width, the clip at its edges, and which surfaces take our loop.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/gfx/BlendBlitters.h"
#include "engine/gfx/BlendPixel.h"
#include "engine/gfx/Blit32.h"
#include "engine/gfx/SdlAlphaBlit.h"
#include "tests/engine/SurfaceFixtures.h"

namespace {

using fixture::Format;
using fixture::SurfacePtr;

// The first two formats keep alpha in the top byte and differ in which end holds red. The two x
// formats have the same colour orders but no alpha mask, and kRgba has its alpha in the low byte.
const Format kArgb{"argb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, false};
const Format kAbgr{"abgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, false};
const Format kXrgb{"xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, false};
const Format kXbgr{"xbgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0, false};
const Format kRgba{"rgba8888", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, false};

// The pitch counts bytes and may be more than 4 * w, so the row is found on a byte pointer and x
// is added after the cast. Only for 32-bit surfaces; x and y are not checked.
Uint32* word(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

// Every (source, destination, alpha) triple once: each pixel carries three
// of them, one per colour channel.
TEST(SdlAlphaRule, EveryChannelValueMatchesSdl) {
    // 65536 source and destination pairs at three to a pixel need 21846 pixels per alpha, the last
    // one repeating pairs 0 and 1. 256 alphas make 5592576 pixels, so a width of 4096 rounds up to
    // 1366 rows.
    constexpr int kW = 4096, kPerAlpha = (65536 + 2) / 3, kH = (256 * kPerAlpha + kW - 1) / kW;
    SurfacePtr src = fixture::make(kArgb, kW, kH);
    SurfacePtr dst = fixture::make(kXrgb, kW, kH);
    std::mt19937 rng(11);
    // The low byte of the pair number is the source value, the high byte the destination value.
    // Pixel 100, channel 1 gives 301, which is source 45 onto destination 1.
    auto pair_of = [](int i, int c) { return (3 * (i % kPerAlpha) + c) % 65536; };
    for (int i = 0; i < kW * kH; ++i) {
        // The last row has 2560 pixels beyond the 256 alphas; they would get 256, which does not
        // fit a byte, and are held at 255.
        const Uint32 a = Uint32(std::min(255, i / kPerAlpha));
        // The destination has no alpha mask, so its top byte is filled at random to show that the
        // blend leaves it as it was.
        Uint32 s = a << 24, d = rng() & 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const int p = pair_of(i, c);
            s |= Uint32(p & 0xFF) << (8 * c);
            d |= Uint32(p >> 8) << (8 * c);
        }
        *word(src.get(), i % kW, i / kW) = s;
        *word(dst.get(), i % kW, i / kW) = d;
    }
    // The blit overwrites the destination, and both rules need its old value.
    SurfacePtr before = fixture::clone(dst.get());
    ASSERT_EQ(SDL_UpperBlit(src.get(), nullptr, dst.get(), nullptr), 0);
    int wrong = 0;
    // Stops after five wrong pixels, since one broken rule could otherwise report millions.
    for (int i = 0; i < kW * kH && wrong < 5; ++i) {
        const int x = i % kW, y = i / kW;
        const Uint32 s = *word(src.get(), x, y), d0 = *word(before.get(), x, y);
        const Uint32 got = *word(dst.get(), x, y);
        Uint32 want = d0 & 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            want |=
                Uint32(E2::sdl_alpha_channel((s >> 8 * c) & 0xFF, (d0 >> 8 * c) & 0xFF, s >> 24))
                << 8 * c;
        // The word form works on whole pixels, so its top byte has to match as well.
        const Uint32 word_rule = E2::sdl_alpha_word(s, d0);
        if (got == want && word_rule == want) continue;
        ADD_FAILURE() << std::hex << "source " << s << " onto " << d0 << ": SDL gives " << got
                      << ", the channel rule " << want << ", the word rule " << word_rule;
        ++wrong;
    }
}

// Both ends are included: -8 to 9 gives 18 values. hi must not be below lo; with hi = lo - 1 the
// modulus is zero.
int rand_in(std::mt19937& rng, int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); }

// Alpha in runs of transparent, opaque and partly covered pixels, as in a
// sprite, so that whole vectors of one kind occur.
void sprite_alpha(SDL_Surface* s, std::mt19937& rng) {
    const int as = s->format->Ashift;
    unsigned kind = 0;
    int left = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // A new run starts when the count is used up. The pixel that draws the count belongs
            // to the run too, so runs are 1 to 21 pixels long, and they carry on from one row to
            // the next.
            if (left-- == 0) {
                kind = rng() % 3;
                left = rand_in(rng, 0, 20);
            }
            // Kinds 0 and 1 hold one alpha for the run, while kind 2 draws a new one for each
            // pixel.
            const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : fixture::edgy_byte(rng);
            Uint32* p = word(s, x, y);
            *p = (*p & ~(0xFFu << as)) | a << as;
        }
}

SurfacePtr random_source(const Format& f, std::mt19937& rng) {
    // About one source in four is 60 to 140 pixels wide; the rest have 1 to 19, so that very short
    // rows are common too.
    const bool wide = rng() % 4 == 0;
    SurfacePtr s = fixture::make_random(f, wide ? rand_in(rng, 60, 140) : rand_in(rng, 1, 19),
                                        rand_in(rng, 1, 9), rng);
    // sprite_alpha writes through 32-bit words and needs an alpha channel, so other formats are
    // left as they are.
    if (s->format->BytesPerPixel == 4 && s->format->Amask && rng() % 2) sprite_alpha(s.get(), rng);
    // The surface's own alpha is set at random: the per-pixel blit ignores it.
    // Without an alpha channel it blends the whole surface, which SDL draws.
    if (s->format->Amask || rng() % 2) SDL_SetAlpha(s.get(), SDL_SRCALPHA, Uint8(rng()));
    return s;
}

SurfacePtr random_destination(const Format& f, std::mt19937& rng) {
    const int w = rand_in(rng, 1, 160), h = rand_in(rng, 1, 12);
    SurfacePtr d = fixture::make_random(f, w, h, rng);
    if (rng() % 2) {
        // The corner lies inside the surface and the size is limited by what remains, so the clip
        // has at least one pixel: with w = 160 and x = 150 its width is 1 to 10.
        SDL_Rect c{Sint16(rand_in(rng, 0, w - 1)), Sint16(rand_in(rng, 0, h - 1)), 0, 0};
        c.w = Uint16(rand_in(rng, 1, w - c.x));
        c.h = Uint16(rand_in(rng, 1, h - c.y));
        SDL_SetClipRect(d.get(), &c);
    }
    return d;
}

std::string str(const SDL_Rect* r) {
    if (!r) return "none";
    return "(" + std::to_string(r->x) + "," + std::to_string(r->y) + "," + std::to_string(r->w) +
           "," + std::to_string(r->h) + ")";
}

// Draws with blit_surf_alpha at 255 and with SDL_UpperBlit on copies of the
// destination and compares the results, byte for byte, and the returns.
void expect_as_sdl(const std::string& what, SDL_Surface* src, const SDL_Rect* srect,
                   SDL_Surface* dst, const SDL_Rect* drect) {
    // Both blits start from copies, so dst stays as it was. The rectangles are copied too, because
    // SDL_UpperBlit writes to the one it gets for the destination; an absent one is still passed
    // as null.
    SurfacePtr ours = fixture::clone(dst), sdl = fixture::clone(dst);
    SDL_Rect s2 = srect ? *srect : SDL_Rect{}, d2 = drect ? *drect : SDL_Rect{};
    const int want = SDL_UpperBlit(src, srect ? &s2 : nullptr, sdl.get(), drect ? &d2 : nullptr);
    const int got = E2::blit_surf_alpha(src, srect, ours.get(), drect, 255);
    const std::string where =
        what + " src=" + str(srect) + " dst=" + str(drect) + " clip=" + str(&dst->clip_rect);
    EXPECT_EQ(got, want) << where;
    EXPECT_TRUE(fixture::same_pixels(ours.get(), sdl.get()))
        << where << ": first difference at " << fixture::first_difference(ours.get(), sdl.get());
}

class SdlAlphaBlitLanes : public ::testing::TestWithParam<E2::Blit32Lanes> {
protected:
    // The lane choice is global, so it is set before each test and put back to Widest for the
    // tests outside this fixture.
    void SetUp() override { E2::blit32_use_lanes(GetParam()); }
    void TearDown() override { E2::blit32_use_lanes(E2::Blit32Lanes::Widest); }
};

// The game's pairs many times over; every other pair of the fixture formats
// too, which must reach SDL untouched.
TEST_P(SdlAlphaBlitLanes, MatchesSdlOnRandomSurfacesAndRectangles) {
    // A fixed seed for each lane width: runs repeat exactly, and the widths do not share one
    // random sequence.
    std::mt19937 rng(20240613u + unsigned(GetParam()));
    struct Pair {
        const Format *src, *dst;
        int rounds;
    };
    std::vector<Pair> pairs = {{&kArgb, &kXrgb, 400}, {&kArgb, &kArgb, 150}, {&kAbgr, &kXbgr, 150},
                               {&kAbgr, &kAbgr, 60},  {&kRgba, &kRgba, 20},  {&kArgb, &kXbgr, 20}};
    for (const Format& s : fixture::kFormats)
        for (const Format& d : fixture::kFormats) pairs.push_back({&s, &d, 3});
    for (const Pair& p : pairs)
        for (int round = 0; round < p.rounds; ++round) {
            SurfacePtr src = random_source(*p.src, rng);
            SurfacePtr dst = random_destination(*p.dst, rng);
            // The ranges reach past the edges: a source rectangle may start outside, be empty or
            // be larger than the surface.
            SDL_Rect sr{Sint16(rand_in(rng, -8, src->w)), Sint16(rand_in(rng, -5, src->h)),
                        Uint16(rand_in(rng, 0, src->w + 10)), Uint16(rand_in(rng, 0, src->h + 6))};
            // From wholly left of the destination to wholly right of it, and likewise up and down.
            // The size is noise, as a blit uses only the position.
            SDL_Rect dr{Sint16(rand_in(rng, -src->w - 4, dst->w + 2)),
                        Sint16(rand_in(rng, -src->h - 4, dst->h + 2)), Uint16(rng() % 50),
                        Uint16(rng() % 50)};
            const std::string what = std::string(p.src->name) + "->" + p.dst->name;
            // About a third of the calls get no source rectangle, and about a fifth no destination
            // rectangle.
            expect_as_sdl(what, src.get(), rng() % 3 ? &sr : nullptr, dst.get(),
                          rng() % 5 ? &dr : nullptr);
        }
}

std::string lanes_name(const ::testing::TestParamInfo<E2::Blit32Lanes>& info) {
    // Indexed by the enum's value, so the names must stay in the enum's order.
    static const char* const names[] = {"Widest", "Sse2", "Scalar"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Lanes, SdlAlphaBlitLanes,
                         ::testing::Values(E2::Blit32Lanes::Widest, E2::Blit32Lanes::Sse2,
                                           E2::Blit32Lanes::Scalar),
                         lanes_name);

// Rectangles at the edges of SDL_UpperBlit's clip, each checked against SDL
// and against whether it draws at all (so that no case is empty by mistake).
TEST(SdlAlphaBlit, ClipsAsSdlDoes) {
    const struct {
        const char* name;
        int src_w;
        bool has_srect, has_drect;
        SDL_Rect srect, drect, clip;
        // Worked out for a 10-row source and a 40 by 20 destination: at x = -20 a source 20 wide
        // ends just left of the surface and draws nothing, while at x = 35 five columns remain. In
        // the last case 0 + 32768 becomes -32768, far to the left.
        bool draws;
    } cases[] = {
        {"whole source at 0, 0", 20, false, false, {}, {}, {0, 0, 40, 20}, true},
        {"negative position", 20, false, true, {}, {-7, -3, 0, 0}, {0, 0, 40, 20}, true},
        {"far left", 20, false, true, {}, {-20, 0, 0, 0}, {0, 0, 40, 20}, false},
        {"past the right edge", 20, false, true, {}, {35, 2, 0, 0}, {0, 0, 40, 20}, true},
        {"source left of and above the surface",
         20,
         true,
         true,
         {-3, -2, 9, 9},
         {4, 4, 0, 0},
         {0, 0, 40, 20},
         true},
        {"source past its right edge",
         20,
         true,
         true,
         {15, 0, 30, 6},
         {0, 0, 0, 0},
         {0, 0, 40, 20},
         true},
        {"empty source rectangle",
         20,
         true,
         true,
         {2, 2, 0, 5},
         {0, 0, 0, 0},
         {0, 0, 40, 20},
         false},
        {"inside a clip rectangle", 20, false, true, {}, {-2, -1, 0, 0}, {5, 3, 9, 4}, true},
        {"one pixel of clip", 20, false, true, {}, {0, 0, 0, 0}, {7, 7, 1, 1}, true},
        {"destination size ignored",
         20,
         true,
         true,
         {0, 0, 20, 8},
         {3, 3, 1, 1},
         {0, 0, 40, 20},
         true},
        // The destination position moves by the source's negative edge in a
        // 16-bit field: 32767 + 32768 wraps to -1, one pixel left of the surface.
        {"wrapped left",
         20,
         true,
         true,
         {-32768, 0, 65535, 8},
         {32767, 2, 0, 0},
         {0, 0, 40, 20},
         true},
        {"wrapped up",
         20,
         true,
         true,
         {0, -32768, 12, 65535},
         {3, 32767, 0, 0},
         {0, 0, 40, 20},
         true},
        {"not wrapped", 20, true, true, {-32768, 0, 65535, 8}, {0, 2, 0, 0}, {0, 0, 40, 20}, false},
    };
    std::mt19937 rng(3);
    for (const auto& c : cases) {
        SurfacePtr src = fixture::make_random(kArgb, c.src_w, 10, rng);
        sprite_alpha(src.get(), rng);
        SurfacePtr dst = fixture::make_random(kXrgb, 40, 20, rng);
        SDL_SetClipRect(dst.get(), &c.clip);
        const SDL_Rect* sr = c.has_srect ? &c.srect : nullptr;
        const SDL_Rect* dr = c.has_drect ? &c.drect : nullptr;
        expect_as_sdl(c.name, src.get(), sr, dst.get(), dr);
        SurfacePtr drawn = fixture::clone(dst.get());
        // Opaque white shows every pixel the blit reaches.
        SurfacePtr white = fixture::make(kArgb, c.src_w, 10);
        SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu);
        SDL_FillRect(drawn.get(), nullptr, 0);
        ASSERT_EQ(E2::blit_surf_alpha(white.get(), sr, drawn.get(), dr, 255), 0) << c.name;
        bool any = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) any = any || *word(drawn.get(), x, y) != 0;
        EXPECT_EQ(any, c.draws) << c.name;
    }
}

// SDL_UpperBlit writes the clipped rectangle back; blit_surf_alpha does not.
TEST(SdlAlphaBlit, LeavesTheCallersRectanglesAlone) {
    std::mt19937 rng(9);
    SurfacePtr src = fixture::make_random(kArgb, 12, 8, rng);
    SurfacePtr dst = fixture::make_random(kXrgb, 10, 10, rng);
    // Both rectangles stick out, so clipping has something to change: SDL_UpperBlit would turn dr
    // into (0,6,10,4).
    const SDL_Rect sr{-2, 1, 30, 5}, dr{-3, 6, 1, 1};
    SDL_Rect s = sr, d = dr;
    ASSERT_EQ(E2::blit_surf_alpha(src.get(), &s, dst.get(), &d, 255), 0);
    EXPECT_EQ(str(&s), str(&sr));
    EXPECT_EQ(str(&d), str(&dr));
}

// Images are loaded through SDL_DisplayFormatAlpha onto a 32-bit screen:
// those pairs take our loop; anything SDL draws another way does not.
TEST(SdlAlphaBlit, TakesOurLoopForTheGameFormatsOnly) {
    // SDL_DisplayFormatAlpha converts for the current video mode, so the screen has to exist
    // first. The screen belongs to SDL and goes with SDL_Quit, so no SurfacePtr holds it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* screen = SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    std::mt19937 rng(1);
    const Format png_rgba{"png rgba", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, false};
    const Format jpeg_rgb{"jpeg rgb", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, false};
    // One source has its own alpha, the other has none and only 24 bits; after conversion both
    // must qualify.
    for (const Format* f : {&png_rgba, &jpeg_rgb}) {
        SurfacePtr decoded = fixture::make_random(*f, 9, 7, rng);
        SurfacePtr image(SDL_DisplayFormatAlpha(decoded.get()));
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(E2::sdl_alpha_blit_is_ours(image.get(), screen)) << f->name;
        expect_as_sdl(f->name, image.get(), nullptr, screen, nullptr);
    }

    SurfacePtr argb = fixture::make_random(kArgb, 9, 7, rng);
    SurfacePtr xrgb = fixture::make_random(kXrgb, 9, 7, rng);
    // The plain pair is accepted, which shows that the blending, colour key and run-length entries
    // below are refused for what prepare does.
    EXPECT_TRUE(E2::sdl_alpha_blit_is_ours(argb.get(), xrgb.get()));
    const struct {
        const char* name;
        const Format &src, &dst;
        void (*prepare)(SDL_Surface* src, SDL_Surface* dst);
    } refused[] = {
        {"alpha in the low byte", kRgba, kRgba, [](SDL_Surface*, SDL_Surface*) {}},
        {"colour orders differ", kArgb, kXbgr, [](SDL_Surface*, SDL_Surface*) {}},
        {"no alpha channel", kXrgb, kXrgb, [](SDL_Surface*, SDL_Surface*) {}},
        {"surface alpha without an alpha channel", kXrgb, kXrgb,
         [](SDL_Surface* s, SDL_Surface*) { SDL_SetAlpha(s, SDL_SRCALPHA, 128); }},
        {"16-bit destination", kArgb, fixture::kFormats[2], [](SDL_Surface*, SDL_Surface*) {}},
        {"blending switched off", kArgb, kXrgb,
         [](SDL_Surface* s, SDL_Surface*) { SDL_SetAlpha(s, 0, 255); }},
        {"colour key", kArgb, kXrgb,
         [](SDL_Surface* s, SDL_Surface*) { SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0); }},
        {"run-length encoded", kArgb, kXrgb,
         [](SDL_Surface* s, SDL_Surface*) { SDL_SetAlpha(s, SDL_SRCALPHA | SDL_RLEACCEL, 255); }},
    };
    for (const auto& r : refused) {
        SurfacePtr s = fixture::make_random(r.src, 9, 7, rng);
        SurfacePtr d = fixture::make_random(r.dst, 9, 7, rng);
        r.prepare(s.get(), d.get());
        EXPECT_FALSE(E2::sdl_alpha_blit_is_ours(s.get(), d.get())) << r.name;
        // Being refused must not change the picture: the call still has to give what SDL gives.
        expect_as_sdl(r.name, s.get(), nullptr, d.get(), nullptr);
    }
    // SDL refuses a locked surface and draws nothing; so do we.
    for (SDL_Surface* locked : {argb.get(), xrgb.get()}) {
        SurfacePtr before = fixture::clone(xrgb.get());
        // The lock is undone at the end of each pass, so the source is locked alone first and then
        // the destination.
        ASSERT_EQ(SDL_LockSurface(locked), 0);
        EXPECT_FALSE(E2::sdl_alpha_blit_is_ours(argb.get(), xrgb.get()));
        EXPECT_EQ(E2::blit_surf_alpha(argb.get(), nullptr, xrgb.get(), nullptr, 255), -1);
        EXPECT_EQ(SDL_UpperBlit(argb.get(), nullptr, xrgb.get(), nullptr), -1);
        SDL_UnlockSurface(locked);
        EXPECT_TRUE(fixture::same_pixels(before.get(), xrgb.get()));
    }
    EXPECT_FALSE(E2::sdl_alpha_blit_is_ours(argb.get(), argb.get())) << "onto itself";
    SDL_Quit();
}

}  // namespace
