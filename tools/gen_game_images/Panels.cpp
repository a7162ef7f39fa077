// The right-hand column of the play screen (the planet's target rings, the
// "Qualified!" notice, the time and score panel) and the four word messages
// shown over the field.
#include <cmath>
#include <string>

#include "tools/gen_game_images/Draw.h"
#include "tools/gen_game_images/ImageJob.h"
#include "tools/gen_game_images/Widgets.h"

namespace gameimg {
namespace {

// The planet is drawn centred on this point of the bullseye image.
constexpr double kPlanetX = 135, kPlanetY = 143;
// A planet's disc fills 121 of its 256-pixel image's half width; the round
// qualifies once the planet passes 716/1024 of its full size, so the gold ring
// marks that size.
constexpr double kFullRadius = 121, kQualifyRadius = kFullRadius * 716 / 1024;

bool make_bullseye(const std::string& file) {
    Canvas canvas(280, 288);
    cairo_t* cr = canvas.cr();
    // A soft pool of darkness behind the planet.
    cairo_pattern_t* pool =
        cairo_pattern_create_radial(kPlanetX, kPlanetY, 20, kPlanetX, kPlanetY, 136);
    cairo_pattern_add_color_stop_rgba(pool, 0, 0.02, 0.04, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(pool, 0.8, 0.02, 0.04, 0.1, 0.35);
    cairo_pattern_add_color_stop_rgba(pool, 1, 0.02, 0.04, 0.1, 0);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);

    Canvas glow(280, 288);
    for (Canvas* c : {&glow, &canvas}) {
        cairo_t* g = c->cr();
        const bool soft = c == &glow;
        cairo_set_line_width(g, soft ? 4 : 1.5);
        cairo_arc(g, kPlanetX, kPlanetY, 130, 0, 2 * M_PI);
        cairo_set_source_rgba(g, 0.5, 0.8, 1.0, soft ? 0.8 : 0.6);
        cairo_stroke(g);
        cairo_set_line_width(g, soft ? 3 : 1);
        cairo_arc(g, kPlanetX, kPlanetY, kFullRadius + 2, 0, 2 * M_PI);
        cairo_set_source_rgba(g, 0.5, 0.8, 1.0, soft ? 0.3 : 0.3);
        cairo_stroke(g);
        // The qualifying size, dashed gold.
        const double dash[] = {6, 5};
        cairo_set_dash(g, dash, 2, 0);
        cairo_set_line_width(g, soft ? 4 : 1.6);
        cairo_arc(g, kPlanetX, kPlanetY, kQualifyRadius, 0, 2 * M_PI);
        cairo_set_source_rgba(g, 1.0, 0.82, 0.4, soft ? 0.7 : 0.8);
        cairo_stroke(g);
        cairo_set_dash(g, nullptr, 0, 0);
        // Tick marks around the outer ring, longer at the compass points.
        for (int i = 0; i < 72; ++i) {
            const double a = i * M_PI / 36;
            const double inner = i % 18 == 0 ? 122 : i % 6 == 0 ? 125 : 127;
            cairo_move_to(g, kPlanetX + inner * std::cos(a), kPlanetY + inner * std::sin(a));
            cairo_line_to(g, kPlanetX + 134 * std::cos(a), kPlanetY + 134 * std::sin(a));
        }
        cairo_set_line_width(g, soft ? 2.5 : 1);
        cairo_set_source_rgba(g, 0.6, 0.85, 1.0, soft ? 0.5 : 0.55);
        cairo_stroke(g);
    }
    blur(glow, 3);
    Canvas out(280, 288);
    composite(out, canvas, 0, 0);
    composite(out, glow, 0, 0, 0.6, CAIRO_OPERATOR_ADD);
    return save_png(out, file);
}

LabelStyle gold_style() {
    LabelStyle s;
    s.fill = {1.f, 0.95f, 0.72f};
    s.fill_low = {1.f, 0.78f, 0.35f};
    s.glow = {1.f, 0.65f, 0.2f};
    s.glow_opacity = 0.85;
    return s;
}

LabelStyle small_style() {
    LabelStyle s;
    s.fill = {0.8f, 0.9f, 1.f};
    s.fill_low = {0.65f, 0.8f, 0.98f};
    s.glow_opacity = 0.35;
    s.glow_radius = 3;
    return s;
}

bool make_qualify(const std::string& file) {
    Canvas canvas(280, 167);
    draw_panel(canvas, 8, 10, 264, 147, 18);
    draw_label(canvas, "Qualified!", 38, 140, 62, gold_style());
    draw_label(canvas, "Find every word", 17, 140, 106, small_style());
    draw_label(canvas, "for a bonus planet", 17, 140, 128, small_style());
    return save_png(canvas, file);
}

// Recessed field for text that the game draws in its own font.
void field(Canvas& canvas, double x, double y, double w, double h) {
    cairo_t* cr = canvas.cr();
    rounded_rect(cr, x, y, w, h, 10);
    cairo_set_source_rgba(cr, 0.0, 0.02, 0.07, 0.75);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.4, 0.65, 1.0, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The clock is drawn from image offset (104, 54) and the score centred on
// x 138 at y 165, both about 36 pixels tall: the fields frame those places.
bool make_timescore(const std::string& file) {
    Canvas canvas(280, 224);
    draw_panel(canvas, 8, 4, 264, 214, 18);
    LabelStyle label = small_style();
    label.fill = {0.6f, 0.82f, 1.f};
    label.fill_low = {0.45f, 0.68f, 0.95f};
    draw_label(canvas, "Time", 18, 140, 31, label);
    field(canvas, 66, 48, 148, 48);
    draw_label(canvas, "Score", 18, 140, 138, label);
    field(canvas, 36, 158, 204, 50);
    return save_png(canvas, file);
}

struct Message {
    const char* name;
    const char* text;
    LabelStyle style;
};

bool make_message(const Message& m, const std::string& file) {
    const int w = 564, h = 100;
    Canvas canvas(w, h);
    // A dark veil behind the words so they read over any part of the field.
    cairo_t* cr = canvas.cr();
    const double tw = text_width(cr, m.text, 48);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, (tw / 2 + 40) / 40.0, 1.0);
    cairo_pattern_t* veil = cairo_pattern_create_radial(0, 0, 10, 0, 0, 40);
    cairo_pattern_add_color_stop_rgba(veil, 0, 0.0, 0.02, 0.08, 0.55);
    cairo_pattern_add_color_stop_rgba(veil, 0.6, 0.0, 0.02, 0.08, 0.4);
    cairo_pattern_add_color_stop_rgba(veil, 1, 0.0, 0.02, 0.08, 0);
    cairo_set_source(cr, veil);
    cairo_arc(cr, 0, 0, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(veil);
    cairo_restore(cr);
    draw_label(canvas, m.text, 48, w / 2.0, h / 2.0, m.style);
    return save_png(canvas, file);
}

}  // namespace

void add_play_panels(JobList& jobs) {
    jobs.push_back({".i/game/planet_bullseye.png", make_bullseye});
    jobs.push_back({".i/game/qualify.png", make_qualify});
    jobs.push_back({".i/game/timescore_bg.png", make_timescore});

    LabelStyle calm;
    calm.fill = {0.9f, 0.93f, 1.f};
    calm.fill_low = {0.7f, 0.75f, 1.f};
    calm.glow = {0.55f, 0.5f, 1.f};
    LabelStyle warn;
    warn.fill = {1.f, 0.88f, 0.88f};
    warn.fill_low = {1.f, 0.6f, 0.6f};
    warn.glow = {1.f, 0.3f, 0.35f};
    LabelStyle gold = gold_style();
    LabelStyle bright = gold_style();
    bright.glow = {1.f, 0.45f, 0.75f};
    const Message messages[] = {
        {"message_alreadyguessed", "Already guessed", calm},
        {"message_notindictionary", "Not in dictionary", warn},
        {"message_longestword", "Longest word!", gold},
        {"message_doublepoints", "Double points!", bright},
    };
    for (const Message& m : messages) {
        jobs.push_back({std::string(".i/game/") + m.name + ".png",
                        [m](const std::string& file) { return make_message(m, file); }});
    }
}

}  // namespace gameimg
