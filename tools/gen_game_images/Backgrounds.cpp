// The twenty play-screen backgrounds: calm nebulae in two colours each, with
// dust lanes and a field of stars. The word list runs down the left edge, so
// that band is kept darker for the little letters to read.
#include <cmath>
#include <vector>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Noise.h"

namespace gameimg {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kCount = 20;

float smoothstep(float a, float b, float x) {
    const float t = std::fmin(1.f, std::fmax(0.f, (x - a) / (b - a)));
    return t * t * (3 - 2 * t);
}

// The shape that organises a scene's clouds.
enum class Layout { wisps, band, bubble, core };

struct Scene {
    Rgb a, b;  // the two nebula colours
    Rgb deep;  // colour of empty space
    Layout layout;
    float cx, cy;   // focus of the band, bubble or core (in 0..1 of the screen)
    float angle;    // direction of the band
    float density;  // how much of the sky the clouds cover
};

// Two nebula colours per round, chosen to sit well together and to differ
// from the rounds before and after.
constexpr unsigned kColours[kCount][2] = {
    {0x3a7bd5, 0x8e44ad}, {0xd6336c, 0xf59f00}, {0x20c997, 0x3b5bdb}, {0x7048e8, 0xe64980},
    {0xe8590c, 0x5f3dc4}, {0x15aabf, 0xcc5de8}, {0xc2255c, 0x1c7ed6}, {0x4c6ef5, 0x66d9e8},
    {0xf76707, 0xc92a2a}, {0x12b886, 0x74c0fc}, {0xae3ec9, 0xff922b}, {0x1098ad, 0xf06595},
    {0x364fc7, 0xfcc419}, {0xda77f2, 0x4dabf7}, {0xe03131, 0x7950f2}, {0x0ca678, 0xcc5de8},
    {0x5c7cfa, 0xff8787}, {0x22b8cf, 0xfab005}, {0x9c36b5, 0x3bc9db}, {0x1971c2, 0xe599f7},
};

Scene scene(int index) {
    Rng rng(1000 + index * 77);
    Scene s;
    s.a = hex(kColours[index][0]);
    s.b = hex(kColours[index][1]);
    s.deep = mix(mix(s.a, s.b, 0.3f), Rgb{0.f, 0.f, 0.f}, 0.955f);
    s.layout = static_cast<Layout>(index % 4);
    s.cx = rng.range(0.4f, 0.75f);
    s.cy = rng.range(0.3f, 0.7f);
    s.angle = rng.range(-0.9f, 0.9f);
    s.density = rng.range(0.5f, 0.68f);
    return s;
}

// How strongly the layout favours clouds at (x, y) in screen fractions.
float layout_weight(const Scene& s, float x, float y) {
    const float dx = (x - s.cx) * 1.333f, dy = y - s.cy;
    switch (s.layout) {
        case Layout::wisps:
            return 0.62f;
        case Layout::band: {
            const float across = -std::sin(s.angle) * dx + std::cos(s.angle) * dy;
            return 0.25f + 0.9f * std::exp(-across * across / 0.03f);
        }
        case Layout::bubble: {
            const float r = std::sqrt(dx * dx + dy * dy);
            return 0.25f + 0.95f * std::exp(-(r - 0.28f) * (r - 0.28f) / 0.008f);
        }
        case Layout::core:
        default: {
            const float r2 = dx * dx + dy * dy;
            return 0.3f + 1.0f * std::exp(-r2 / 0.12f);
        }
    }
}

// Nebula light at half resolution; its detail is soft enough for that.
std::vector<Rgb> nebula(const Scene& s, uint32_t seed, int w, int h) {
    std::vector<Rgb> out(static_cast<size_t>(w) * h);
    const float scale = 3.2f / w;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = x * scale, fy = y * scale;
            // Domain warping bends the clouds into flowing filaments.
            const float wx = fbm3(fx, fy, 0.5f, seed + 1, 3);
            const float wy = fbm3(fx + 5.2f, fy + 1.3f, 0.5f, seed + 2, 3);
            const float gx = fx + 1.6f * wx, gy = fy + 1.6f * wy;
            const float n1 = fbm3(gx, gy, 1.7f, seed + 3, 6, 0.52f);
            const float n2 = fbm3(gx * 1.4f + 3.f, gy * 1.4f, 2.9f, seed + 4, 5, 0.5f);
            const float dust = fbm3(fx * 2.2f, fy * 2.2f, 4.1f, seed + 5, 5, 0.55f);
            const float weight =
                layout_weight(s, static_cast<float>(x) / w, static_cast<float>(y) / h);
            float ca = smoothstep(-0.15f, 0.55f, n1 + (s.density - 0.5f)) * weight;
            float cb = smoothstep(-0.05f, 0.6f, n2 + (s.density - 0.5f) * 0.8f) * weight;
            const float lanes = 1.f - 0.75f * smoothstep(0.05f, 0.4f, dust);
            ca *= ca * lanes;
            cb *= cb * lanes;
            // A faint haze everywhere so the sky is never flat black.
            const float wash = 0.5f + 0.5f * fbm3(fx * 0.35f, fy * 0.35f, 7.7f, seed + 6, 3);
            const float haze = (0.04f + 0.07f * wash * wash) * (0.6f + 0.4f * n1) * weight;
            Rgb p = s.deep;
            p.r += 0.55f * (s.a.r * ca) + 0.4f * (s.b.r * cb) + haze * s.a.r;
            p.g += 0.55f * (s.a.g * ca) + 0.4f * (s.b.g * cb) + haze * s.a.g;
            p.b += 0.55f * (s.a.b * ca) + 0.4f * (s.b.b * cb) + haze * s.a.b;
            // Where both clouds meet the gas glows a little whiter.
            const float hot = 0.18f * ca * cb;
            p.r += hot;
            p.g += hot;
            p.b += hot;
            out[static_cast<size_t>(y) * w + x] = p;
        }
    }
    return out;
}

Rgb sample(const std::vector<Rgb>& img, int w, int h, float x, float y) {
    x = std::fmax(0.f, std::fmin(w - 1.001f, x));
    y = std::fmax(0.f, std::fmin(h - 1.001f, y));
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float tx = x - ix, ty = y - iy;
    const Rgb& a = img[static_cast<size_t>(iy) * w + ix];
    const Rgb& b = img[static_cast<size_t>(iy) * w + ix + 1];
    const Rgb& c = img[static_cast<size_t>(iy + 1) * w + ix];
    const Rgb& d = img[static_cast<size_t>(iy + 1) * w + ix + 1];
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

// Adds a round Gaussian spot of light.
void splat(std::vector<Rgb>& img, float cx, float cy, float sigma, Rgb colour, float power) {
    const int r = static_cast<int>(std::ceil(sigma * 3.5f));
    const float inv = 1.f / (2 * sigma * sigma);
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
        if (y < 0 || y >= kHeight) continue;
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
            if (x < 0 || x >= kWidth) continue;
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float k = power * std::exp(-(dx * dx + dy * dy) * inv);
            Rgb& p = img[static_cast<size_t>(y) * kWidth + x];
            p.r += colour.r * k;
            p.g += colour.g * k;
            p.b += colour.b * k;
        }
    }
}

// Thin cross of light through a bright star.
void spikes(std::vector<Rgb>& img, float cx, float cy, float length, Rgb colour, float power) {
    for (int axis = 0; axis < 2; ++axis) {
        for (int t = -static_cast<int>(length); t <= static_cast<int>(length); ++t) {
            const float fall = std::pow(1.f - std::fabs(static_cast<float>(t)) / length, 2.5f);
            for (int across = -1; across <= 1; ++across) {
                const int x = static_cast<int>(cx) + (axis == 0 ? t : across);
                const int y = static_cast<int>(cy) + (axis == 0 ? across : t);
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const float k = power * fall * (across == 0 ? 1.f : 0.25f);
                Rgb& p = img[static_cast<size_t>(y) * kWidth + x];
                p.r += colour.r * k;
                p.g += colour.g * k;
                p.b += colour.b * k;
            }
        }
    }
}

Rgb star_colour(Rng& rng) {
    // From warm to blue-white, like real stellar temperatures, mostly white.
    const float t = rng.uniform();
    if (t < 0.15f) return {1.f, 0.82f, 0.62f};
    if (t < 0.3f) return {1.f, 0.93f, 0.8f};
    if (t < 0.75f) return {0.95f, 0.97f, 1.f};
    return {0.75f, 0.85f, 1.f};
}

void add_stars(std::vector<Rgb>& img, const Scene& s, uint32_t seed) {
    Rng rng(seed);
    // Faint dust of tiny stars, thicker where the clouds are.
    for (int i = 0; i < 2600; ++i) {
        const float x = rng.range(0, kWidth), y = rng.range(0, kHeight);
        const float w = layout_weight(s, x / kWidth, y / kHeight);
        if (rng.uniform() > 0.35f + 0.6f * w) continue;
        const float b = std::pow(rng.uniform(), 3.f);
        splat(img, x, y, 0.55f, star_colour(rng), 0.08f + 0.55f * b);
    }
    for (int i = 0; i < 90; ++i) {
        const float x = rng.range(0, kWidth), y = rng.range(0, kHeight);
        const Rgb c = star_colour(rng);
        splat(img, x, y, 0.7f, c, rng.range(0.6f, 1.1f));
        splat(img, x, y, 2.2f, c, rng.range(0.05f, 0.12f));
    }
    // A few bright stars with halos and diffraction spikes, kept off the word list.
    const int bright = 3 + rng.below(4);
    for (int i = 0; i < bright; ++i) {
        const float x = rng.range(230, 990), y = rng.range(20, 750);
        const Rgb c = star_colour(rng);
        splat(img, x, y, 1.0f, {1, 1, 1}, 1.4f);
        splat(img, x, y, 3.0f, c, 0.25f);
        splat(img, x, y, 12.f, c, 0.05f);
        spikes(img, x, y, rng.range(14, 34), c, 0.35f);
    }
}

void add_galaxy(std::vector<Rgb>& img, uint32_t seed) {
    Rng rng(seed);
    const float cx = rng.range(300, 950), cy = rng.range(60, 700);
    const float tilt = rng.range(0, static_cast<float>(M_PI)), flat = rng.range(0.25f, 0.5f);
    const float size = rng.range(14, 26);
    const Rgb c{1.f, 0.9f, 0.8f};
    for (int y = static_cast<int>(cy - size * 2); y < cy + size * 2; ++y) {
        for (int x = static_cast<int>(cx - size * 2); x < cx + size * 2; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const float dx = x - cx, dy = y - cy;
            const float u = (std::cos(tilt) * dx + std::sin(tilt) * dy) / size;
            const float v = (-std::sin(tilt) * dx + std::cos(tilt) * dy) / (size * flat);
            const float r = std::sqrt(u * u + v * v);
            const float arms = 0.6f + 0.4f * std::sin(3.f * std::atan2(v, u) - 4.f * r);
            const float k = 0.22f * std::exp(-r * 2.2f) * arms + 0.35f * std::exp(-r * r * 30.f);
            Rgb& p = img[static_cast<size_t>(y) * kWidth + x];
            p.r += c.r * k;
            p.g += c.g * k;
            p.b += c.b * k;
        }
    }
}

bool make_background(int index, const std::string& file) {
    const Scene s = scene(index);
    const uint32_t seed = 0xB6000u + index * 131u;
    const int hw = kWidth / 2, hh = kHeight / 2;
    const std::vector<Rgb> clouds = nebula(s, seed, hw, hh);
    std::vector<Rgb> img(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb p = sample(clouds, hw, hh, x * 0.5f - 0.25f, y * 0.5f - 0.25f);
            // Quiet the band behind the word list.
            // A touch brighter than the raw clouds, to meet the menus' sky.
            const float calm =
                1.2f * (0.55f + 0.45f * smoothstep(150.f, 260.f, static_cast<float>(x)));
            p.r = s.deep.r + (p.r - s.deep.r) * calm;
            p.g = s.deep.g + (p.g - s.deep.g) * calm;
            p.b = s.deep.b + (p.b - s.deep.b) * calm;
            img[static_cast<size_t>(y) * kWidth + x] = p;
        }
    }
    add_stars(img, s, seed + 7);
    if (index % 3 == 1) add_galaxy(img, seed + 11);

    Canvas canvas(kWidth, kHeight);
    uint32_t* px = canvas.pixels();
    Rng dither(seed + 13);
    for (size_t i = 0; i < img.size(); ++i) {
        auto channel = [&](float v) {
            // Soft shoulder instead of clipping keeps bright cores smooth.
            v = v / (1.f + 0.35f * v) * 1.2f;
            // Triangular dither of about half a level: strong enough that the
            // JPEG keeps a fine grain in the dark gradients instead of
            // flattening each 8 x 8 block to one level, too faint to see.
            const float d = (dither.uniform() - dither.uniform()) * 1.5f;
            const int c = static_cast<int>(std::lround(v * 255.f + d));
            return static_cast<uint32_t>(c < 0 ? 0 : c > 255 ? 255 : c);
        };
        const Rgb& p = img[i];
        px[i] = 0xFF000000u | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
    }
    cairo_surface_mark_dirty(canvas.surface());
    return save_jpeg(canvas, file);
}

}  // namespace

void add_backgrounds(JobList& jobs) {
    for (int i = 0; i < kCount; ++i) {
        jobs.push_back({".i/game/bg/bg" + std::to_string(i) + ".jpg",
                        [i](const std::string& file) { return make_background(i, file); }});
    }
}

}  // namespace gameimg
