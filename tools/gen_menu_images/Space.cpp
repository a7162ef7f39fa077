#include "tools/gen_menu_images/Space.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace menugen {
namespace {

double lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Quintic fade: the noise's slope is also continuous across lattice lines,
// so smooth gradients show no creases along the lattice.
double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double value_noise(double x, double y, uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = smooth(x - xi), fy = smooth(y - yi);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x, y, seed + o * 101);
        norm += amp;
        // Each octave is turned as well as scaled, so the lattices of the
        // layers do not line up into horizontal and vertical streaks.
        const double nx = 1.62 * x - 1.18 * y + 17.1;
        const double ny = 1.18 * x + 1.62 * y + 5.7;
        x = nx;
        y = ny;
        amp *= 0.5;
    }
    return sum / norm;
}

double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// Nebula light at (u, v) in 0..1 of the screen, in linear 0..1 channels.
Rgb cloud_light(const SpaceLook& look, double u, double v) {
    const uint32_t seed = static_cast<uint32_t>(look.seed);
    const Rgb top = hex(0x030513), bottom = hex(0x080a26);
    Rgb c = mix(top, bottom, v);
    // Warp the lookup so the clouds curl instead of looking like blobs.
    const double wx = fbm(u * 3, v * 3, seed + 7, 3) - 0.5;
    const double wy = fbm(u * 3 + 9, v * 3, seed + 9, 3) - 0.5;
    const double n1 = fbm(u * 2.6 + wx * 1.4, v * 2.0 + wy * 1.4, seed + 11, 6);
    const double n2 = fbm(u * 3.4 - wy, v * 2.8 + wx, seed + 23, 6);
    const double dust = fbm(u * 7 + wx * 2, v * 6, seed + 31, 5);
    auto falloff = [&](double cx, double cy, double spread) {
        const double dx = (u - cx) * 1.33, dy = v - cy;
        return std::exp(-(dx * dx + dy * dy) / spread);
    };
    const double ma = falloff(look.centre_ax, look.centre_ay, 0.16);
    const double mb = falloff(look.centre_bx, look.centre_by, 0.10);
    // The clouds stay a soft glow, as dim as the play screen's nebulae, so
    // the menus and the rounds read as one sky.
    const double glow = 0.72 * look.brightness;
    const double da = std::pow(clamp01((n1 - 0.36) * 2.1), 1.6) * ma * glow;
    const double db = std::pow(clamp01((n2 - 0.40) * 2.3), 1.8) * mb * glow;
    // A smooth step, not a threshold, so the dust lanes have no hard rim.
    const double lanes = clamp01((dust - 0.5) * 3.0);
    const double near = clamp01((ma + mb) * 2.5);
    const double shade = 1.0 - 0.55 * lanes * (0.4 + 0.6 * near);
    c.r = (c.r + look.cloud_a.r * da + look.cloud_b.r * db) * shade;
    c.g = (c.g + look.cloud_a.g * da + look.cloud_b.g * db) * shade;
    c.b = (c.b + look.cloud_a.b * da + look.cloud_b.b * db) * shade;
    return c;
}

// The clouds are smooth, so they are computed at half size and interpolated
// up in floating point; only then are they rounded to 8 bits, with a little
// triangular dither. Rounding first and scaling the 8-bit field up drew a
// faint lattice of steps in the dark gradients, which the JPEG then turned
// into block edges.
void paint_clouds(Image& image, const SpaceLook& look) {
    const int width = image.width(), height = image.height();
    const int w = width / 2 + 1, h = height / 2 + 1;
    std::vector<Rgb> field(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field[static_cast<size_t>(y) * w + x] =
                cloud_light(look, x * 2.0 / width, y * 2.0 / height);

    cairo_surface_t* target = image.surface();
    cairo_surface_flush(target);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
    const int stride = cairo_image_surface_get_stride(target) / 4;
    Rng dither(look.seed ^ 0xD17E5ull);
    auto ch = [&dither](double v) {
        const double d = (dither.uniform() - dither.uniform()) * 1.5;
        const long c = std::lround(v * 255 + d);
        return static_cast<uint32_t>(c < 0 ? 0 : c > 255 ? 255 : c);
    };
    for (int y = 0; y < height; ++y) {
        const double fy = std::min(h - 1.001, y * 0.5);
        const int iy = static_cast<int>(fy);
        const double ty = fy - iy;
        for (int x = 0; x < width; ++x) {
            const double fx = std::min(w - 1.001, x * 0.5);
            const int ix = static_cast<int>(fx);
            const double tx = fx - ix;
            const Rgb& a = field[static_cast<size_t>(iy) * w + ix];
            const Rgb& b = field[static_cast<size_t>(iy) * w + ix + 1];
            const Rgb& c = field[static_cast<size_t>(iy + 1) * w + ix];
            const Rgb& d = field[static_cast<size_t>(iy + 1) * w + ix + 1];
            const Rgb p = mix(mix(a, b, tx), mix(c, d, tx), ty);
            px[y * stride + x] = 0xFF000000u | ch(p.r) << 16 | ch(p.g) << 8 | ch(p.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

void star(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 3);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
    cairo_pattern_add_color_stop_rgba(p, 0.25, c.r, c.g, c.b, a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void spikes(cairo_t* cr, double x, double y, double len, Rgb c, double a) {
    for (int k = 0; k < 2; ++k) {
        cairo_pattern_t* p = k == 0 ? cairo_pattern_create_linear(x - len, y, x + len, y)
                                    : cairo_pattern_create_linear(x, y - len, x, y + len);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        if (k == 0)
            cairo_rectangle(cr, x - len, y - 0.6, 2 * len, 1.2);
        else
            cairo_rectangle(cr, x - 0.6, y - len, 1.2, 2 * len);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void paint_stars(Image& image, uint64_t seed) {
    cairo_t* cr = image.cr();
    Rng rng(seed ^ 0x5747A25ull);
    const Rgb tints[4] = {hex(0xbfd4ff), hex(0xffffff), hex(0xffe2b8), hex(0xd8c4ff)};
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 900; ++i) {
        const double x = rng.range(0, image.width()), y = rng.range(0, image.height());
        const double mag = std::pow(rng.uniform(), 3.0);
        star(cr, x, y, 0.35 + mag * 0.9, tints[rng.next() % 4], 0.25 + 0.6 * mag);
    }
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(20, image.width() - 20), y = rng.range(20, image.height() - 20);
        const Rgb t = tints[rng.next() % 4];
        star(cr, x, y, rng.range(1.4, 2.2), t, 0.9);
        spikes(cr, x, y, rng.range(6, 14), t, 0.45);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void paint_space(Image& image, const SpaceLook& look) {
    paint_clouds(image, look);
    paint_stars(image, look.seed);
}

void paint_constellation(cairo_t* cr, const double (*points)[2], int count) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0.62, 0.70, 1.0, 0.28);
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            cairo_move_to(cr, points[i][0], points[i][1]);
        else
            cairo_line_to(cr, points[i][0], points[i][1]);
    }
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < count; ++i) {
        star(cr, points[i][0], points[i][1], 1.8, hex(0xcfe0ff), 0.95);
        spikes(cr, points[i][0], points[i][1], 7, hex(0xcfe0ff), 0.35);
    }
    cairo_restore(cr);
}

void paint_planet(cairo_t* cr, double cx, double cy, double r, Rgb lit, Rgb dark, Rgb rim,
                  uint64_t seed) {
    cairo_save(cr);
    // Atmosphere halo first, so the body covers its inner half.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.95, cx, cy, r * 1.22);
    cairo_pattern_add_color_stop_rgba(halo, 0, rim.r, rim.g, rim.b, 0.40);
    cairo_pattern_add_color_stop_rgba(halo, 0.4, rim.r, rim.g, rim.b, 0.12);
    cairo_pattern_add_color_stop_rgba(halo, 1, rim.r, rim.g, rim.b, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, r * 1.22, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    // The body, shaded per pixel: turbulent bands of latitude, light from the
    // upper left, and a rim of air on the lit side. Only the part on the
    // target surface is computed, so a horizon planet costs no more than the
    // screen it covers. Callers draw with no transform in effect.
    cairo_surface_t* target = cairo_get_target(cr);
    const int tw = cairo_image_surface_get_width(target);
    const int th = cairo_image_surface_get_height(target);
    const int x0 = std::max(0, static_cast<int>(cx - r) - 1);
    const int y0 = std::max(0, static_cast<int>(cy - r) - 1);
    const int x1 = std::min(tw, static_cast<int>(cx + r) + 2);
    const int y1 = std::min(th, static_cast<int>(cy + r) + 2);
    if (x1 <= x0 || y1 <= y0) {
        cairo_restore(cr);
        return;
    }
    cairo_surface_t* body = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(body));
    const int stride = cairo_image_surface_get_stride(body) / 4;
    const uint32_t s = static_cast<uint32_t>(seed * 7919u + 13u);
    const double lx = -0.55, ly = -0.6, lz = 0.58;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            const double d2 = dx * dx + dy * dy;
            const double coverage = clamp01((1.0 - std::sqrt(d2)) * r + 0.5);
            uint32_t& out = px[(y - y0) * stride + (x - x0)];
            if (coverage <= 0) {
                out = 0;
                continue;
            }
            const double nz = std::sqrt(std::max(0.0, 1.0 - d2));
            const double warp = fbm(dx * 2.5 + 3, dy * 2.5, s, 4) - 0.5;
            const double band = fbm(0.5, dy * 5.0 + warp * 1.2, s + 5, 5);
            const double fine = fbm(dx * 9 + 1, dy * 22 + warp * 3, s + 9, 3);
            const double t = clamp01((band - 0.3) * 1.8) * 0.8 + fine * 0.2;
            Rgb c = mix(dark, lit, t);
            const double light = std::max(0.0, dx * lx + dy * ly + nz * lz);
            const double shade = 0.06 + 0.94 * std::pow(light, 0.8);
            const double fresnel = std::pow(1.0 - nz, 3.0) * clamp01(light * 1.6 + 0.1);
            c.r = c.r * shade + rim.r * fresnel * 0.9;
            c.g = c.g * shade + rim.g * fresnel * 0.9;
            c.b = c.b * shade + rim.b * fresnel * 0.9;
            auto ch = [coverage](double v) {
                return static_cast<uint32_t>(clamp01(v) * coverage * 255 + 0.5);
            };
            out = static_cast<uint32_t>(coverage * 255 + 0.5) << 24 | ch(c.r) << 16 | ch(c.g) << 8 |
                  ch(c.b);
        }
    }
    cairo_surface_mark_dirty(body);
    cairo_set_source_surface(cr, body, x0, y0);
    cairo_paint(cr);
    cairo_surface_destroy(body);
    cairo_restore(cr);
}

}  // namespace menugen
