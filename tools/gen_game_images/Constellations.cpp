// The six constellations. Each pool letter's top-left corner stands on one
// of eight star points, so each star is drawn at that point plus half a
// letter moon: exactly under the moon's centre. Faint lines join the stars
// into a figure; a bright halo wider than a moon shows around each one.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Noise.h"

namespace gameimg {
namespace {

constexpr int kWidth = 564, kHeight = 257;  // the play field from (180, 216)
constexpr int kMoonHalf = 28;               // letter moons are 56 x 56

// Star points relative to the constellation's top-left (180, 216).
constexpr int kStars[6][8][2] = {
    {{7, 158}, {78, 22}, {135, 109}, {245, 46}, {338, 165}, {381, 41}, {475, 112}, {242, 142}},
    {{18, 75}, {98, 12}, {153, 106}, {242, 26}, {267, 165}, {406, 125}, {474, 35}, {324, 72}},
    {{24, 132}, {99, 40}, {175, 156}, {282, 110}, {302, 16}, {357, 167}, {444, 69}, {134, 98}},
    {{20, 17}, {83, 95}, {475, 161}, {260, 117}, {317, 15}, {457, 39}, {172, 132}, {366, 139}},
    {{29, 26}, {114, 61}, {132, 166}, {217, 97}, {257, 5}, {350, 86}, {465, 155}, {305, 164}},
    {{30, 97}, {117, 32}, {150, 131}, {232, 163}, {298, 80}, {401, 13}, {462, 136}, {339, 157}},
};

using Point = std::pair<double, double>;

// The figure: a minimum spanning tree of the eight stars, so the lines read as
// one shape without crossing.
std::vector<std::pair<int, int>> figure(const std::vector<Point>& stars) {
    const int n = static_cast<int>(stars.size());
    std::vector<bool> in(n, false);
    std::vector<std::pair<int, int>> edges;
    in[0] = true;
    for (int added = 1; added < n; ++added) {
        double best = 1e18;
        std::pair<int, int> edge{0, 0};
        for (int i = 0; i < n; ++i) {
            if (!in[i]) continue;
            for (int j = 0; j < n; ++j) {
                if (in[j]) continue;
                const double dx = stars[i].first - stars[j].first,
                             dy = stars[i].second - stars[j].second;
                const double d = dx * dx + dy * dy;
                if (d < best) {
                    best = d;
                    edge = {i, j};
                }
            }
        }
        in[edge.second] = true;
        edges.push_back(edge);
    }
    return edges;
}

void draw_lines(Canvas& c, const std::vector<Point>& stars, double width, double alpha) {
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, 0.6, 0.82, 1.0, alpha);
    for (const auto& e : figure(stars)) {
        const Point a = stars[e.first], b = stars[e.second];
        const double dx = b.first - a.first, dy = b.second - a.second;
        const double len = std::sqrt(dx * dx + dy * dy);
        const double gap = 9.0;  // lines stop short of the star's core
        if (len <= 2 * gap) continue;
        cairo_move_to(cr, a.first + dx / len * gap, a.second + dy / len * gap);
        cairo_line_to(cr, b.first - dx / len * gap, b.second - dy / len * gap);
    }
    cairo_stroke(cr);
}

void draw_star(cairo_t* cr, double x, double y) {
    // Halo wider than the moon, so it rings a moon that stands on the star.
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0, x, y, 40);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.75, 0.9, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.2, 0.55, 0.8, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 0.6, 0.4, 0.65, 1.0, 0.12);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.4, 0.6, 1.0, 0.0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, x, y, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    // Four-pointed sparkle.
    for (int axis = 0; axis < 2; ++axis) {
        const double len = axis == 0 ? 16 : 12;
        cairo_pattern_t* ray = axis == 0 ? cairo_pattern_create_linear(x - len, y, x + len, y)
                                         : cairo_pattern_create_linear(x, y - len, x, y + len);
        cairo_pattern_add_color_stop_rgba(ray, 0, 0.8, 0.92, 1, 0);
        cairo_pattern_add_color_stop_rgba(ray, 0.5, 0.95, 0.98, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(ray, 1, 0.8, 0.92, 1, 0);
        cairo_set_source(cr, ray);
        if (axis == 0)
            cairo_rectangle(cr, x - len, y - 0.9, 2 * len, 1.8);
        else
            cairo_rectangle(cr, x - 0.9, y - len, 1.8, 2 * len);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    cairo_pattern_t* core = cairo_pattern_create_radial(x, y, 0, x, y, 5);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.55, 0.95, 0.98, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.8, 0.9, 1, 0);
    cairo_set_source(cr, core);
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    cairo_fill(cr);
}

bool make_constellation(int k, const std::string& file) {
    std::vector<Point> stars;
    // The moon's centre is the corner shared by its four middle pixels.
    for (const auto& s : kStars[k]) {
        stars.push_back(
            {static_cast<double>(s[0] + kMoonHalf), static_cast<double>(s[1] + kMoonHalf)});
    }
    Canvas out(kWidth, kHeight);
    Canvas glow(kWidth, kHeight);
    draw_lines(glow, stars, 5, 0.9);
    blur(glow, 3);
    composite(out, glow, 0, 0, 0.45);
    draw_lines(out, stars, 1.4, 0.55);
    // A few faint companion stars make the figure part of the sky.
    Rng rng(0xC0u + k * 19u);
    cairo_t* cr = out.cr();
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(6, kWidth - 6), y = rng.range(6, kHeight - 6);
        const double r = rng.range(0.6f, 1.4f);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, rng.range(0.25f, 0.6f));
        cairo_fill(cr);
    }
    for (const Point& s : stars) draw_star(cr, s.first, s.second);
    return save_png(out, file);
}

}  // namespace

void add_constellations(JobList& jobs) {
    for (int k = 0; k < 6; ++k) {
        jobs.push_back({".i/game/constellation" + std::to_string(k) + ".png",
                        [k](const std::string& file) { return make_constellation(k, file); }});
    }
}

}  // namespace gameimg
