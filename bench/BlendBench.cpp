// Throughput of the blend blitters on 32-bit surfaces, in megapixels per
// second, beside SDL's own per-pixel alpha blit on the same surfaces; then
// the full-opacity alpha blit, our loop against SDL's, on the kinds of image
// the game draws.
//   build/bench/blend_bench [seconds per case, default 0.3]
#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/gfx/BlendBlitters.h"

namespace {

using Clock = std::chrono::steady_clock;

SDL_Surface* make(int w, int h, Uint32 r, Uint32 g, Uint32 b, Uint32 a, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, r, g, b, a);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) p[i] = rng();
    return s;
}

// Sprite-like alpha: a third transparent, a third opaque, a third between.
void sprite_alpha(SDL_Surface* s, std::mt19937& rng) {
    auto* p = static_cast<Uint32*>(s->pixels);
    const Uint32 am = s->format->Amask;
    for (int i = 0; i < s->w * s->h; ++i) {
        const unsigned k = rng() % 3;
        const Uint32 a = k == 0 ? 0 : k == 1 ? 0xFFFFFFFFu : rng();
        p[i] = (p[i] & ~am) | (a & am);
    }
}

// A sprite: a disc, opaque inside a soft rim of three pixels, clear around it.
void disc_alpha(SDL_Surface* s) {
    auto* p = static_cast<Uint32*>(s->pixels);
    const Uint32 am = s->format->Amask;
    const double cx = s->w / 2.0, cy = s->h / 2.0, r = std::min(cx, cy);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double e = r - std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const Uint32 a = Uint32(std::clamp(e / 3.0, 0.0, 1.0) * 255.0);
            Uint32& v = p[y * s->w + x];
            v = (v & ~am) | ((a * 0x01010101u) & am);
        }
}

void opaque_alpha(SDL_Surface* s) {
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) p[i] |= s->format->Amask;
}

using Draw = int (*)(SDL_Surface* src, SDL_Surface* dst, const SDL_Rect& r, Uint8 a);

// Covers the target with draws of dw x dh for about `seconds`, split into
// several runs; returns the best run's megapixels per second of destination
// pixels, so that other load on the machine disturbs the figure less.
double measure(Draw draw, SDL_Surface* src, SDL_Surface* dst, int dw, int dh, Uint8 a,
               double seconds) {
    const int cols = dst->w / dw, rows = dst->h / dh;
    const int runs = 5;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        long long pixels = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < cols; ++i) {
                    const SDL_Rect r{Sint16(i * dw), Sint16(j * dh), Uint16(dw), Uint16(dh)};
                    draw(src, dst, r, a);
                }
            pixels += (long long)cols * rows * dw * dh;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < seconds / runs);
        best = std::max(best, pixels / elapsed / 1e6);
    }
    return best;
}

#define E2_DRAW(fn)                                                  \
    [](SDL_Surface* s, SDL_Surface* d, const SDL_Rect& r, Uint8 a) { \
        return fn(s, nullptr, d, &r, a);                             \
    }

const struct {
    const char* name;
    Draw unscaled, scaled;
} kModes[] = {
    {"matte", E2_DRAW(E2::blit_surf_matte), E2_DRAW(E2::blit_surf_scale_matte)},
    {"alpha", E2_DRAW(E2::blit_surf_alpha), E2_DRAW(E2::blit_surf_scale_alpha)},
    {"additive", E2_DRAW(E2::blit_surf_additive), E2_DRAW(E2::blit_surf_scale_additive)},
    {"multiply", E2_DRAW(E2::blit_surf_multiply), E2_DRAW(E2::blit_surf_scale_multiply)},
    {"dodge", E2_DRAW(E2::blit_surf_dodge), E2_DRAW(E2::blit_surf_scale_dodge)},
    {"mask tint",
     [](SDL_Surface* s, SDL_Surface* d, const SDL_Rect& r, Uint8 a) {
         return E2::blit_mask_tint(s, nullptr, d, &r, 0xFF8040FFu, a);
     },
     nullptr},
};

int sdl_blit(SDL_Surface* s, SDL_Surface* d, const SDL_Rect& r, Uint8) {
    SDL_Rect dr = r;
    return SDL_BlitSurface(s, nullptr, d, &dr);
}

// Our loop and SDL's on the pair the game draws: images converted for the
// screen (alpha on top, the screen's colour order) onto the screen.
void full_opacity_alpha(SDL_Surface* screen, double seconds, std::mt19937& rng) {
    const struct {
        const char* name;
        void (*alpha)(SDL_Surface*, std::mt19937&);
    } kinds[] = {
        {"scattered", sprite_alpha},
        {"disc sprite", [](SDL_Surface* s, std::mt19937&) { disc_alpha(s); }},
        {"opaque", [](SDL_Surface* s, std::mt19937&) { opaque_alpha(s); }},
    };
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {{"1024x768", 1024, 768}, {"64x64", 64, 64}, {"18x26", 18, 26}};
    std::printf("\nFull-opacity alpha, ARGB images onto the xRGB screen: our loop and SDL's\n");
    std::printf("%-12s %-9s %10s %10s %7s\n", "alpha", "size", "ours", "SDL", "ratio");
    for (const auto& k : kinds)
        for (const auto& z : sizes) {
            SDL_Surface* src = make(z.w, z.h, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, rng);
            k.alpha(src, rng);
            const double ours =
                measure(E2_DRAW(E2::blit_surf_alpha), src, screen, z.w, z.h, 255, seconds);
            const double sdl = measure(sdl_blit, src, screen, z.w, z.h, 255, seconds);
            std::printf("%-12s %-9s %10.1f %10.1f %6.1fx\n", k.name, z.name, ours, sdl, ours / sdl);
            SDL_FreeSurface(src);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.3;
    std::mt19937 rng(1);
    // The screen: 32-bit without alpha, as the video mode gives it.
    SDL_Surface* screen = make(1024, 768, 0xFF0000, 0xFF00, 0xFF, 0, rng);
    const struct {
        const char* name;
        Uint32 r, g, b, a;
    } layouts[] = {
        {"ARGB images (screen order)", 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
        {"RGBA-byte images (PNG order)", 0xFF, 0xFF00, 0xFF0000, 0xFF000000u},
    };
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {{"1024x768", 1024, 768}, {"64x64", 64, 64}};
    // Alpha over its whole 1..254 range; the other modes at half and full.
    const Uint8 opacities[] = {1, 128, 254, 255};

    std::printf("Megapixels per second onto a 1024x768 xRGB8888 surface (%.2f s per case)\n",
                seconds);
    for (const auto& l : layouts) {
        std::printf("\n%s\n", l.name);
        std::printf("%-10s %-9s %7s %10s %10s %12s\n", "mode", "size", "opacity", "unscaled",
                    "scaled", "SDL alpha");
        for (const auto& z : sizes) {
            // Scaled forms draw a source 3/4 the size stretched onto the same rectangle.
            SDL_Surface* src = make(z.w, z.h, l.r, l.g, l.b, l.a, rng);
            SDL_Surface* small = make(z.w * 3 / 4, z.h * 3 / 4, l.r, l.g, l.b, l.a, rng);
            sprite_alpha(src, rng);
            sprite_alpha(small, rng);
            for (const auto& m : kModes)
                for (const Uint8 a : opacities) {
                    if ((a == 1 || a == 254) && std::string(m.name) != "alpha") continue;
                    const double sdl = measure(sdl_blit, src, screen, z.w, z.h, 255, seconds);
                    const double u = measure(m.unscaled, src, screen, z.w, z.h, a, seconds);
                    if (m.scaled) {
                        const double s = measure(m.scaled, small, screen, z.w, z.h, a, seconds);
                        std::printf("%-10s %-9s %7d %10.1f %10.1f %12.1f\n", m.name, z.name, a, u,
                                    s, sdl);
                    } else {
                        std::printf("%-10s %-9s %7d %10.1f %10s %12.1f\n", m.name, z.name, a, u,
                                    "-", sdl);
                    }
                }
            SDL_FreeSurface(src);
            SDL_FreeSurface(small);
        }
    }
    std::printf(
        "\nalpha at opacity 255 unscaled is SDL's per-pixel alpha blit: our loop where the\n"
        "image has the screen's colour order (ARGB here), SDL's own otherwise (RGBA bytes).\n");
    full_opacity_alpha(screen, seconds, rng);
    SDL_FreeSurface(screen);
    return 0;
}
