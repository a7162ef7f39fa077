// The word list's 19 x 19 images (three box looks and the star-word mark)
// and the shelf of eight word slots under the letter moons.
// The boxes are drawn twice on top of each other by the game, so their fill
// is kept light: two layers of it give the intended depth.
#include <cmath>
#include <string>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"

namespace gameimg {
namespace {

constexpr int kBox = 19;

struct BoxLook {
    Rgb fill_top, fill_bottom, edge;
    // fill_alpha is for one layer. Drawn twice, 0.42 covers 1 - 0.58 * 0.58, about 0.66, and 0.5
    // covers 0.75.
    double fill_alpha, edge_alpha;
};

bool make_box(const BoxLook& look, const std::string& file) {
    Canvas canvas(kBox, kBox);
    cairo_t* cr = canvas.cr();
    // With this 1 pixel inset the 1.2 pixel edge stroke stays 0.4 pixels clear of the image
    // border.
    rounded_rect(cr, 1, 1, kBox - 2, kBox - 2, 3.5);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 1, 0, kBox - 1);
    cairo_pattern_add_color_stop_rgba(fill, 0, look.fill_top.r, look.fill_top.g, look.fill_top.b,
                                      look.fill_alpha);
    cairo_pattern_add_color_stop_rgba(fill, 1, look.fill_bottom.r, look.fill_bottom.g,
                                      look.fill_bottom.b, look.fill_alpha);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, look.edge.r, look.edge.g, look.edge.b, look.edge_alpha);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A glint along the top edge.
    cairo_move_to(cr, 4, 2.6);
    cairo_line_to(cr, kBox - 4, 2.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return save_png(canvas, file);
}

// Adds a closed five-pointed star to the path, leaving fill and stroke to the caller. Ten points
// lie 36 degrees apart, even ones on the outer radius and odd ones on the inner. The first angle
// is -90 degrees, which is straight up because y grows downwards.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

bool make_star_mark(const std::string& file) {
    Canvas canvas(kBox, kBox);
    cairo_t* cr = canvas.cr();
    // The centre sits below the middle of the image because a star reaches further up than down:
    // the top point is at 10.2 - 9 = 1.2 and the two lowest at about 17.5, which balances it
    // within 19 pixels.
    star_path(cr, 9.5, 10.2, 9.0, 3.9);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 1, 0, 18);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.95, 0.62, 0.15);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 0.45, 0.25, 0.02, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    return save_png(canvas, file);
}

// Eight glowing cradles, one under each word slot (68 px apart, moons 56 wide).
bool make_letter_slots(const std::string& file) {
    const int w = 544, h = 20;
    Canvas canvas(w, h);
    Canvas glow(w, h);
    // Both layers get the same shapes, heavier on `glow` because the blur thins them out, and
    // finer on `canvas`, which stays sharp.
    for (Canvas* c : {&glow, &canvas}) {
        cairo_t* cr = c->cr();
        for (int k = 0; k < 8; ++k) {
            // The first centre is half a moon's width from the left and the last is at 28 + 68 * 7
            // = 504, so the final arc ends at 528, inside the 544 pixel width.
            const double cx = 28 + 68 * k;
            cairo_save(cr);
            cairo_translate(cr, cx, 3);
            // Stretches a unit circle into an ellipse 48 wide and 18 high. The restore comes
            // before the stroke so that only the path is stretched, and the line keeps an even
            // thickness.
            cairo_scale(cr, 24, 9);
            // With y pointing down, these angles trace the lower part of the ellipse, an open
            // cradle whose lowest point is at y 3 + 9 = 12, close to the dot drawn below.
            cairo_arc(cr, 0, 0, 1, 0.15 * M_PI, 0.85 * M_PI);
            cairo_restore(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, c == &glow ? 4.5 : 2.0);
            cairo_set_source_rgba(cr, 0.55, 0.85, 1.0, c == &glow ? 1.0 : 0.95);
            cairo_stroke(cr);
            cairo_arc(cr, cx, 12.5, c == &glow ? 3.0 : 1.6, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 1.0);
            cairo_fill(cr);
        }
    }
    blur(glow, 3);
    Canvas out(w, h);
    // The glow goes down first so that the sharp cradles stay on top of it.
    composite(out, glow, 0, 0, 0.7);
    composite(out, canvas, 0, 0, 1.0);
    return save_png(out, file);
}

}  // namespace

// Only queues the work; nothing is drawn until a job is called with its output file. The looks are
// captured by value because the jobs outlive this function's locals. The paths are relative to the
// contents directory and must be unique in the list, or main stops before drawing.
void add_word_list_images(JobList& jobs) {
    const BoxLook normal{
        {0.2f, 0.26f, 0.62f}, {0.08f, 0.1f, 0.32f}, {0.62f, 0.74f, 1.f}, 0.42, 0.62};
    const BoxLook bonus{
        {0.62f, 0.45f, 0.12f}, {0.35f, 0.22f, 0.04f}, {1.f, 0.85f, 0.4f}, 0.5, 0.85};
    const BoxLook missed{{0.55f, 0.14f, 0.18f}, {0.3f, 0.05f, 0.08f}, {1.f, 0.5f, 0.5f}, 0.5, 0.75};
    jobs.push_back({".i/game/letterbox_normal.png",
                    [normal](const std::string& f) { return make_box(normal, f); }});
    jobs.push_back({".i/game/letterbox_bonus.png",
                    [bonus](const std::string& f) { return make_box(bonus, f); }});
    jobs.push_back({".i/game/letterbox_missed.png",
                    [missed](const std::string& f) { return make_box(missed, f); }});
    jobs.push_back({".i/game/letterbox_star.png", make_star_mark});
    jobs.push_back({".i/game/letterslots.png", make_letter_slots});
}

}  // namespace gameimg
