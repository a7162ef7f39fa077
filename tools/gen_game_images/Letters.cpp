// The letter moons (one small moon per letter, the letter carved large and
// dark on its pale face) and the little letters of the word list (19 x 19,
// a pale letter with a dark edge so it reads on every box colour).
#include <cmath>
#include <string>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Noise.h"

namespace gameimg {
namespace {

// The centre and gradient coordinates in `make_moon` are written for this size and must change
// with it.
constexpr int kMoon = 56;
constexpr int kLittle = 19;

// Eases from 0 at `a` to 1 at `b`, flat outside; `a` and `b` must differ. For 0.05 and 0.3, an
// input of 0.1125 gives t = 0.25 and a result of about 0.156.
float smooth(float a, float b, float x) {
    const float t = std::fmin(1.f, std::fmax(0.f, (x - a) / (b - a)));
    return t * t * (3 - 2 * t);
}

// Valid only for 'a' to 'z'; other characters are shifted to unrelated ones.
std::string upper(char c) { return std::string(1, static_cast<char>(c - 'a' + 'A')); }

// The moon's sphere, written straight into the canvas as premultiplied ARGB.
void paint_moon(Canvas& canvas, uint32_t seed) {
    // The canvas must be `kMoon` square, since pixels are indexed with that width. The radius
    // leaves 2.5 pixels on each side for the glow.
    const float c = kMoon * 0.5f, radius = 25.5f;
    // Points up, left and towards the viewer, with a length of almost exactly 1.
    const float lx = -0.55f, ly = -0.5f, lz = 0.67f;
    uint32_t* px = canvas.pixels();
    for (int y = 0; y < kMoon; ++y) {
        for (int x = 0; x < kMoon; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // A one-pixel soft edge: full at distance 25, half at 25.5, zero at 26.
            const float cover = std::fmin(1.f, std::fmax(0.f, radius - dist + 0.5f));
            // A soft blue glow around the moon, inside the image.
            const float glow = 0.45f * std::exp(-std::pow((dist - radius) / 2.2f, 2.f)) *
                               (dist > radius ? 1.f : 0.f);
            float r = 0, g = 0, b = 0, a = 0;
            if (cover > 0) {
                float nx = dx / radius, ny = dy / radius;
                const float d2 = nx * nx + ny * ny;
                // Edge pixels can lie just outside the sphere, so they are pulled back to length
                // 0.9995, keeping `nz` real and the noise sample on the surface.
                if (d2 > 0.999f) {
                    nx *= 0.9995f / std::sqrt(d2);
                    ny *= 0.9995f / std::sqrt(d2);
                }
                const float nz = std::sqrt(std::fmax(0.f, 1 - nx * nx - ny * ny));
                const float n = fbm3(nx * 2.2f, ny * 2.2f, nz * 2.2f, seed, 4);
                const float maria =
                    smooth(0.05f, 0.3f, fbm3(nx * 1.3f, ny * 1.3f, nz * 1.3f, seed + 3, 3));
                // Starting below zero lets light wrap past the terminator; `light` then runs from
                // 0.42 to 1.10.
                const float diffuse = smooth(-0.35f, 1.f, nx * lx + ny * ly + nz * lz);
                const float light = 0.42f + 0.68f * diffuse;
                const float base = (0.86f + 0.08f * n - 0.1f * maria) * light;
                r = base * 0.93f;
                g = base * 0.95f;
                b = base * 1.02f;
                // Cool rim light so the moon stands off dark skies.
                const float rim = std::pow(1.f - nz, 4.f) * 0.35f;
                // The rim is zero where the surface faces the viewer and reaches about 0.31 at the
                // edge, weighted towards blue.
                r += 0.5f * rim;
                g += 0.8f * rim;
                b += 1.f * rim;
                a = cover;
            }
            // Glow fills only what the disc leaves uncovered. At distance 25.75, cover 0.75 and
            // glow 0.444 give 0.111 more, so alpha is about 0.861.
            const float ga = glow * (1 - a);
            const float out_a = a + ga;
            float pr = r * a + 0.45f * ga, pg = g * a + 0.75f * ga, pb = b * a + 1.f * ga;
            auto q = [](float v) {
                const int i =
                    static_cast<int>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f));
                return static_cast<uint32_t>(i);
            };
            const uint32_t A = q(out_a);
            // Premultiplied colour may not exceed alpha, yet bright shading can go above 1, so
            // each channel is capped at `A`.
            auto pm = [&](float v) { return std::min(A, q(v)); };
            px[y * kMoon + x] = A << 24 | pm(pr) << 16 | pm(pg) << 8 | pm(pb);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

bool make_moon(char letter, const std::string& file) {
    Canvas canvas(kMoon, kMoon);
    // Must come before the letter, because it overwrites every pixel. The seed depends only on the
    // letter, so each moon differs but repeats between runs.
    paint_moon(canvas, 0x3000u + static_cast<uint32_t>(letter) * 31u);
    cairo_t* cr = canvas.cr();
    const std::string text = upper(letter);
    const double size = 33;
    // A thin light line under the letter reads as a carved edge.
    text_path(cr, text, size, 28.5, 29.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    // Half a pixel left and one up from the light copy, covering all but a sliver of it.
    text_path(cr, text, size, 28, 28.5);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 14, 0, 42);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.10, 0.15, 0.36);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.05, 0.07, 0.2);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    return save_png(canvas, file);
}

bool make_little_letter(char letter, const std::string& file) {
    Canvas canvas(kLittle, kLittle);
    cairo_t* cr = canvas.cr();
    const std::string text = upper(letter);
    const double size = 14.5;
    text_path(cr, text, size, 9.5, 9.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.1, 0.85);
    // Stroking first lets the white fill cover the inner half of the line, leaving about 1.2
    // pixels of dark edge outside.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill(cr);
    return save_png(canvas, file);
}

}  // namespace

void add_letters(JobList& jobs) {
    for (char c = 'a'; c <= 'z'; ++c) {
        // `c` is captured by value because the job runs after this loop has moved on.
        jobs.push_back({std::string(".i/game/lettermoons/") + c + ".png",
                        [c](const std::string& file) { return make_moon(c, file); }});
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        jobs.push_back({std::string(".i/game/littleletters/") + c + ".png",
                        [c](const std::string& file) { return make_little_letter(c, file); }});
    }
}

}  // namespace gameimg
