// The full-screen menu pictures. Each is opaque and 1024 x 768 because a
// screen's first job must repaint everything; what the game draws on top
// (buttons, knobs, check marks, text) sits on places kept calm for it.
#include <cmath>

#include "tools/gen_menu_images/MenuImages.h"
#include "tools/gen_menu_images/Space.h"
#include "tools/gen_menu_images/Widgets.h"

namespace menugen {
namespace {

constexpr int kW = 1024, kH = 768;
const char* const kGameName = "Lumivane Tarsel";

// Common start of the screens in this file. It fills the whole picture, so everything else must be
// drawn after it. The last five arguments are all doubles and are passed on by position, so
// swapping two of them still compiles and only shows in the picture. Each screen passes a seed of
// its own.
std::unique_ptr<Image> backdrop(uint64_t seed, Rgb a, Rgb b, double ax, double ay, double bx,
                                double by, double brightness) {
    auto image = std::make_unique<Image>(kW, kH);
    paint_space(*image, {seed, a, b, ax, ay, bx, by, brightness});
    return image;
}

const Rgb kViolet = hex(0x7a3cc8);
const Rgb kMagenta = hex(0xb0408e);
const Rgb kTeal = hex(0x1f8fb8);
const Rgb kBlue = hex(0x3552d8);

// A dark veil over a band keeps text readable whatever the nebula does there.
void veil(cairo_t* cr, double y0, double y1, double alpha) {
    // Only the upper edge fades: the veil reaches full alpha 35% of the way down and keeps it to
    // y1, so y1 should be the picture's bottom edge. For 660 to 768 that point is about y 698,
    // above the welcome line at 713.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.01, 0.01, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 0.01, 0.01, 0.05, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.01, 0.01, 0.05, alpha);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, kW, y1 - y0);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so ours can be released here.
    cairo_pattern_destroy(p);
}

// Centres by the height of a capital H, not by the text's own ink, so labels with and without
// descenders sit alike on their rows. The bearing is negative upwards: a capital 20 pixels high
// puts the baseline 10 below centre_y. The font must be set before measuring.
void label(cairo_t* cr, const std::string& text, double x, double centre_y, Align align,
           double size = 28) {
    use_font(cr, Face::Bold, size);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    set_colour(cr, palette::kText);
    draw_text(cr, text, x, centre_y - cap.y_bearing / 2, align);
}

// Small line icons beside the options, drawn centred on (cx, cy).
void icon_stroke(cairo_t* cr) {
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, palette::kAccent, 0.9);
    cairo_stroke(cr);
}

// Two note heads, each with a stem, joined by a beam. The second note is 14 pixels to the right
// and 3 higher than the first.
void music_icon(cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 2; ++i) {
        const double x = cx - 8 + i * 14, y = cy + 8 - i * 3;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.25, 1.0);
        cairo_arc(cr, 0, 0, 4, 0, 2 * M_PI);
        // The scale turns the circle into an ellipse 10 wide and 8 high. Cairo keeps the path
        // already transformed, so restoring first leaves its shape alone and lets the stem use
        // plain coordinates.
        cairo_restore(cr);
        set_colour(cr, palette::kAccent, 0.9);
        cairo_fill(cr);
        cairo_move_to(cr, x + 4.5, y);
        cairo_line_to(cr, x + 4.5, y - 17);
        icon_stroke(cr);
    }
    // These ends are the stem tops from the loop: x is cx - 8 + 4.5 and cx + 6 + 4.5, y is cy + 8
    // - 17 and cy + 5 - 17. Moving a note means moving the beam too.
    cairo_move_to(cr, cx - 3.5, cy - 9);
    cairo_line_to(cr, cx + 10.5, cy - 12);
    cairo_set_line_width(cr, 4);
    set_colour(cr, palette::kAccent, 0.9);
    cairo_stroke(cr);
}

void sound_icon(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 13, cy - 5);
    cairo_line_to(cr, cx - 7, cy - 5);
    cairo_line_to(cr, cx + 1, cy - 12);
    cairo_line_to(cr, cx + 1, cy + 12);
    cairo_line_to(cr, cx - 7, cy + 5);
    cairo_line_to(cr, cx - 13, cy + 5);
    cairo_close_path(cr);
    icon_stroke(cr);
    for (int i = 1; i <= 2; ++i) {
        // Two waves of radius 7 and 13 open to the right. Each is stroked on its own; in one path
        // cairo_arc would draw a line from the end of the first to the start of the second.
        cairo_arc(cr, cx + 1, cy, 6.0 * i + 1, -0.8, 0.8);
        icon_stroke(cr);
    }
}

void effects_icon(cairo_t* cr, double cx, double cy) {
    auto sparkle = [&](double x, double y, double r) {
        cairo_move_to(cr, x, y - r);
        // The control points lie a fifth of the radius from the centre, which pulls each side
        // inwards and leaves four sharp tips at distance r.
        cairo_curve_to(cr, x, y - r * 0.2, x + r * 0.2, y, x + r, y);
        cairo_curve_to(cr, x + r * 0.2, y, x, y + r * 0.2, x, y + r);
        cairo_curve_to(cr, x, y + r * 0.2, x - r * 0.2, y, x - r, y);
        cairo_curve_to(cr, x - r * 0.2, y, x, y - r * 0.2, x, y - r);
        cairo_close_path(cr);
        set_colour(cr, palette::kAccent, 0.9);
        cairo_fill(cr);
    };
    sparkle(cx - 3, cy + 2, 11);
    sparkle(cx + 10, cy - 9, 5);
}

// The screen's lower edge is at cy + 8, exactly where the stand begins, so the two strokes meet.
void display_icon(cairo_t* cr, double cx, double cy) {
    rounded_rect(cr, cx - 14, cy - 11, 28, 19, 3);
    icon_stroke(cr);
    cairo_move_to(cr, cx, cy + 8);
    cairo_line_to(cr, cx, cy + 13);
    cairo_move_to(cr, cx - 7, cy + 13);
    cairo_line_to(cr, cx + 7, cy + 13);
    icon_stroke(cr);
}

}  // namespace

// The large planet's centre is far below the picture: 1240 - 640 puts its top at y 600, so only a
// cap 168 pixels high shows. The title comes last, over sky, planets and stars.
std::unique_ptr<Image> make_title_background() {
    auto image = backdrop(101, kViolet, kTeal, 0.35, 0.35, 0.75, 0.55, 1.0);
    cairo_t* cr = image->cr();
    // A great planet rising at the bottom, under the click-to-begin caption.
    paint_planet(cr, 512, 1240, 640, hex(0x6f8cff), hex(0x0b0c36), hex(0x7fd8ff), 3);
    paint_planet(cr, 845, 150, 46, hex(0xffd9a6), hex(0x4a1f3a), hex(0xffb27a), 5);
    const double stars[][2] = {{92, 92}, {160, 60}, {226, 112}, {310, 84}, {372, 140}, {300, 176}};
    paint_constellation(cr, stars, 6);
    draw_title(*image, kGameName, 512, 330, 96);
    return image;
}

std::unique_ptr<Image> make_main_menu_background() {
    auto image = backdrop(202, kBlue, kMagenta, 0.25, 0.6, 0.8, 0.3, 0.95);
    cairo_t* cr = image->cr();
    paint_planet(cr, 150, 560, 95, hex(0x8fe0d8), hex(0x0c2a3a), hex(0x7fd8ff), 11);
    paint_planet(cr, 880, 300, 60, hex(0xd4b2ff), hex(0x2a1256), hex(0xc2b2ff), 13);
    const double stars[][2] = {{800, 470}, {862, 430}, {930, 462},
                               {968, 540}, {902, 590}, {846, 560}};
    paint_constellation(cr, stars, 6);
    draw_title(*image, kGameName, 512, 112, 72);
    // The welcome line is drawn from y 713; keep the bottom band quiet.
    veil(cr, 660, kH, 0.55);
    return image;
}

std::unique_ptr<Image> make_options_background() {
    auto image = backdrop(303, kTeal, kViolet, 0.7, 0.4, 0.2, 0.7, 0.85);
    cairo_t* cr = image->cr();
    draw_title(*image, "Options", 512, 130, 72);
    draw_panel(*image, 170, 240, 684, 410, 28, 0.72);
    // Slider rows: knob top at these y, track (361, row, 300, 36).
    const struct {
        const char* name;
        int row;
    } sliders[] = {{"Music", 286}, {"Sound", 369}, {"Effects", 449}};
    // Same order as sliders, since one index picks the name, the row and the icon.
    void (*const icons[])(cairo_t*, double, double) = {music_icon, sound_icon, effects_icon};
    for (int i = 0; i < 3; ++i) {
        // Tracks are 36 high, so row + 18 is the middle line shared by name, track and icon. Names
        // end at 336, which leaves 25 pixels before the track whatever their length.
        label(cr, sliders[i].name, 336, sliders[i].row + 18, Align::Right);
        draw_slider_track(cr, 361, sliders[i].row, 300, 36);
        icons[i](cr, 204, sliders[i].row + 18);
    }
    // One icon serves both boxes; their middles are at 540 and 599, and 570 lies halfway between.
    display_icon(cr, 204, 570);
    // Empty boxes; the check mark image lands on them when checked.
    const struct {
        const char* name;
        int y;
    } boxes[] = {{"Full screen", 520}, {"Window", 579}};
    for (const auto& b : boxes) {
        draw_box_frame(cr, 361, b.y, 40, false);
        label(cr, b.name, 413, b.y + 20, Align::Left, 26);
    }
    return image;
}

std::unique_ptr<Image> make_high_scores_background() {
    auto image = backdrop(404, kMagenta, kBlue, 0.75, 0.65, 0.25, 0.3, 0.85);
    cairo_t* cr = image->cr();
    draw_title(*image, "High Scores", 512, 130, 72);
    draw_panel(*image, 190, 226, 644, 412, 26, 0.78);
    // Rows: names from x 279, scores ending at x 789, row i at 246 + 38 i.
    for (int i = 0; i < 10; ++i) {
        // Ten rows run from y 246 to 588. A stripe is as high as the row step, 38, so it fills its
        // row exactly, and the last row ends at 626, inside the panel's bottom edge at 638.
        const double y = 246 + 38 * i;
        if (i % 2 == 0) {
            rounded_rect(cr, 206, y - 2, 612, 38, 10);
            cairo_set_source_rgba(cr, 0.55, 0.65, 1.0, 0.07);
            cairo_fill(cr);
        }
        use_font(cr, Face::Bold, 22);
        set_colour(cr, i < 3 ? palette::kGold : palette::kTextDim);
        // Right alignment keeps the dots in one column, so "10." grows to the left and stays 17
        // pixels clear of the names at 279.
        draw_text(cr, std::to_string(i + 1) + ".", 262, y + 27, Align::Right);
    }
    return image;
}

std::unique_ptr<Image> make_choose_player_background() {
    auto image = backdrop(505, kViolet, kTeal, 0.5, 0.55, 0.85, 0.8, 0.8);
    // Peeks out beside the title; the rows cover the middle of the screen.
    paint_planet(image->cr(), 955, 70, 52, hex(0xc9b8ff), hex(0x22124a), hex(0xc2b2ff), 23);
    draw_title(*image, "Choose Player", 512, 112, 72);
    return image;
}

// The field is centred on x 512 like the title and prompt, and spans y 306 to 394, leaving 16
// pixels above the text cursor and 12 below. Both planets lie lower than that, the higher one
// starting at 490.
std::unique_ptr<Image> make_new_player_background() {
    auto image = backdrop(606, kTeal, kMagenta, 0.3, 0.5, 0.75, 0.65, 0.9);
    cairo_t* cr = image->cr();
    paint_planet(cr, 905, 560, 70, hex(0xffc9a0), hex(0x3a1430), hex(0xffa07a), 17);
    paint_planet(cr, 118, 610, 40, hex(0x9fe8ff), hex(0x0c2a4a), hex(0x7fd8ff), 19);
    draw_title(*image, "Welcome!", 512, 160, 80);
    use_font(cr, Face::Bold, 36);
    set_colour(cr, palette::kText);
    draw_text(cr, "Type your name", 512, 246, Align::Centre);
    // The name is centred on x 512 with its glyph tops at y 334; the text
    // cursor runs from 322 to 382.
    rounded_rect(cr, 232, 306, 560, 88, 22);
    cairo_set_source_rgba(cr, 0.01, 0.02, 0.09, 0.82);
    // Keeps the path after filling so that the same rounded shape can be outlined.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, palette::kLavender, 0.85);
    cairo_stroke(cr);
    return image;
}

}  // namespace menugen
