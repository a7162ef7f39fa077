// The twelve particle images, all drawn additively: bright colour throughout,
// with alpha as the fall-off. p0-p2 are the letter trail (p2 also the menu
// buttons' sparkle); p3-p10 rise with word length, growing larger, brighter
// and warmer; several double as the twinkling distant stars (0, 5-11), so
// those carry a star's cross of rays.
#include <cmath>
#include <string>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"

namespace gameimg {
namespace {

constexpr int kSize = 32;

struct Spark {
    Rgb colour;
    double radius;  // of the soft halo
    double core;    // of the white-hot centre
    double rays;    // length of the cross of rays; 0 for none
};

// Indexed by particle number.
const Spark kSparks[12] = {
    {{0.75f, 0.88f, 1.f}, 9, 2.0, 13},   // p0: trail, distant star 0
    {{0.55f, 0.8f, 1.f}, 7, 1.6, 0},     // p1: trail
    {{0.85f, 0.75f, 1.f}, 8, 1.8, 9},    // p2: trail, button sparkle
    {{0.45f, 0.85f, 1.f}, 8, 1.8, 0},    // p3: 3-letter words
    {{0.4f, 1.f, 0.85f}, 9, 2.0, 0},     // p4
    {{0.55f, 1.f, 0.55f}, 10, 2.2, 10},  // p5: also distant star 7
    {{0.9f, 1.f, 0.45f}, 11, 2.4, 11},   // p6: distant star 6
    {{1.f, 0.85f, 0.4f}, 12, 2.6, 12},   // p7: distant star 5
    {{1.f, 0.65f, 0.35f}, 13, 2.8, 13},  // p8: distant star 4
    {{1.f, 0.5f, 0.7f}, 14, 3.0, 14},    // p9: distant star 3
    {{0.85f, 0.6f, 1.f}, 15, 3.3, 15},   // p10: 8-letter words, distant star 2
    {{0.9f, 0.95f, 1.f}, 12, 2.6, 15},   // p11: distant star 1
};

bool make_particle(int index, const std::string& file) {
    const Spark& s = kSparks[index];
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, s.radius);
    cairo_pattern_add_color_stop_rgba(halo, 0, s.colour.r, s.colour.g, s.colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(halo, 0.3, s.colour.r, s.colour.g, s.colour.b, 0.4);
    cairo_pattern_add_color_stop_rgba(halo, 0.65, s.colour.r, s.colour.g, s.colour.b, 0.1);
    cairo_pattern_add_color_stop_rgba(halo, 1, s.colour.r, s.colour.g, s.colour.b, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    if (s.rays > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            cairo_pattern_t* ray = axis == 0
                                       ? cairo_pattern_create_linear(c - s.rays, c, c + s.rays, c)
                                       : cairo_pattern_create_linear(c, c - s.rays, c, c + s.rays);
            const Rgb w = mix(s.colour, Rgb{1, 1, 1}, 0.5f);
            cairo_pattern_add_color_stop_rgba(ray, 0, w.r, w.g, w.b, 0);
            cairo_pattern_add_color_stop_rgba(ray, 0.5, w.r, w.g, w.b, 0.7);
            cairo_pattern_add_color_stop_rgba(ray, 1, w.r, w.g, w.b, 0);
            cairo_set_source(cr, ray);
            if (axis == 0)
                cairo_rectangle(cr, c - s.rays, c - 0.75, 2 * s.rays, 1.5);
            else
                cairo_rectangle(cr, c - 0.75, c - s.rays, 1.5, 2 * s.rays);
            cairo_fill(cr);
            cairo_pattern_destroy(ray);
        }
    }
    cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, s.core * 1.8);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.5, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 1, 1, 0);
    cairo_set_source(cr, core);
    cairo_paint(cr);
    cairo_pattern_destroy(core);
    return save_png(canvas, file);
}

}  // namespace

void add_particles(JobList& jobs) {
    for (int i = 0; i < 12; ++i) {
        jobs.push_back({".i/game/particles/p" + std::to_string(i) + ".png",
                        [i](const std::string& file) { return make_particle(i, file); }});
    }
}

}  // namespace gameimg
