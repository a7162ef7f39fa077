// The small alpha images: pointer, text cursor, check mark, slider knob,
// player row plate and its glow, splash logo, title captions, dialog panels.
#include <cmath>

#include "tools/gen_menu_images/MenuImages.h"
#include "tools/gen_menu_images/Space.h"
#include "tools/gen_menu_images/Widgets.h"

namespace menugen {
namespace {

// Where the check-mark spot sits on a player row (the mark is drawn at the
// row's corner plus this offset) and how big the mark is.
constexpr int kMarkOffset = 23;
// make_player_plate draws the empty box at this size and make_check_mark makes an image of this
// size, so laying the mark at the offset above covers the box exactly. Change the size or the
// offset in both places through these constants.
constexpr int kMarkSize = 40;

void arrow_path(cairo_t* cr, double s) {
    // The tip is the image's top-left pixel: the pointer's hot spot.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 25 * s);
    cairo_line_to(cr, 6.5 * s, 19.5 * s);
    cairo_line_to(cr, 11 * s, 29 * s);
    cairo_line_to(cr, 15.5 * s, 27 * s);
    cairo_line_to(cr, 11 * s, 17.8 * s);
    cairo_line_to(cr, 19.5 * s, 17.8 * s);
    cairo_close_path(cr);
}

}  // namespace

// Layers go down from back to front: the glow, the gradient body, the dark outline, then the
// corner pixel.
std::unique_ptr<Image> make_pointer(bool pressed) {
    auto image = std::make_unique<Image>(32, 32);
    cairo_t* cr = image->cr();
    // The pressed arrow is 8 percent smaller, but the hot spot does not move because the tip is
    // the fixed point of the scaling.
    const double s = pressed ? 0.92 : 1.0;
    paint_glow(
        cr, 32, 32,
        [&](cairo_t* m) {
            arrow_path(m, s);
            cairo_fill(m);
        },
        3, pressed ? palette::kAccent : hex(0x6a7dff), pressed ? 0.9 : 0.6);
    cairo_save(cr);
    // Half of the 1.5 outline falls outside the path, so the arrow moves in by 0.75 to keep its
    // left edge from being cut off. Cairo stores path points already transformed, so the restore
    // after arrow_path leaves them in place while the gradient and the stroke use plain pixel
    // coordinates.
    cairo_translate(cr, 0.75, 0.75);
    arrow_path(cr, s);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 12, 28);
    if (pressed) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.80, 0.97, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.70, 1.0);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.76, 0.80, 1.0);
    }
    cairo_set_source(cr, g);
    // The path is kept here because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.22);
    cairo_stroke(cr);
    // Make sure the hot-spot pixel itself is solid.
    cairo_rectangle(cr, 0, 0, 1.5, 1.5);
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.22);
    cairo_fill(cr);
    return image;
}

std::unique_ptr<Image> make_text_cursor() {
    auto image = std::make_unique<Image>(4, 60);
    cairo_t* cr = image->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 60);
    // The bar fades in over the first fifth and out over the last: of 60 rows, about 12 to 48 are
    // at full strength.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.85, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.2, 0.75, 0.93, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.75, 0.93, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.85, 1.0, 0.0);
    rounded_rect(cr, 0, 1, 4, 58, 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return image;
}

std::unique_ptr<Image> make_check_mark() {
    auto image = std::make_unique<Image>(kMarkSize, kMarkSize);
    cairo_t* cr = image->cr();
    draw_box_frame(cr, 0, 0, kMarkSize, true);
    // Builds the path only, in pixels of the 40-pixel mark, so the glow and the crisp stroke below
    // share one shape.
    auto tick = [](cairo_t* c) {
        cairo_move_to(c, 11, 21);
        cairo_line_to(c, 18, 28);
        cairo_line_to(c, 30, 12);
    };
    paint_glow(
        cr, kMarkSize, kMarkSize,
        [&](cairo_t* m) {
            // Wider than the 4.2 stroke drawn on top, so the glow starts from about 0.9 pixels
            // beyond the tick on each side.
            cairo_set_line_width(m, 6);
            cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
            tick(m);
            cairo_stroke(m);
        },
        4, palette::kAccent, 1.0);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tick(cr);
    cairo_set_source_rgb(cr, 0.93, 0.99, 1.0);
    cairo_stroke(cr);
    return image;
}

std::unique_ptr<Image> make_slider_knob() {
    auto image = std::make_unique<Image>(21, 36);
    cairo_t* cr = image->cr();
    // The 1-pixel margin holds the outer half of the 1.4 outline, 0.7 pixels, within the image.
    rounded_rect(cr, 1, 1, 19, 34, 7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 21, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.93, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.50, 0.72, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.35, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgb(cr, 0.06, 0.07, 0.25);
    cairo_stroke(cr);
    // Three grip lines at y 13.5, 18 and 22.5, centred on the knob's middle at 18. They gather in
    // one path and are stroked together after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 6, 13.5 + i * 4.5);
        cairo_line_to(cr, 15, 13.5 + i * 4.5);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.3, 0.7);
    cairo_stroke(cr);
    return image;
}

std::unique_ptr<Image> make_player_plate() {
    auto image = std::make_unique<Image>(770, 90);
    // The plate stops 5 pixels short of the image on each side, which leaves room for the glow
    // that draw_panel lays around it.
    draw_panel(*image, 5, 5, 760, 80, 20, 0.82);
    draw_box_frame(image->cr(), kMarkOffset, kMarkOffset, kMarkSize, false);
    return image;
}

std::unique_ptr<Image> make_player_glow() {
    // The same size as the plate image, so the two line up when placed at the same corner.
    auto image = std::make_unique<Image>(770, 90);
    cairo_t* cr = image->cr();
    // With ADD the rim line and the faint face glow sum where they overlap, instead of the second
    // layer covering the first.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    paint_glow(
        cr, 770, 90,
        [](cairo_t* m) {
            cairo_set_line_width(m, 3);
            rounded_rect(m, 7, 7, 756, 76, 19);
            cairo_stroke(m);
        },
        4, hex(0xffffff), 1.6);
    paint_glow(
        cr, 770, 90,
        [](cairo_t* m) {
            rounded_rect(m, 10, 10, 750, 70, 16);
            cairo_fill(m);
        },
        12, hex(0xffffff), 0.14);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Works on the finished surface, so it has to come after both glows.
    colour_by_alpha(image->surface(), hex(0x3a5cff), hex(0xb8f2ff));
    return image;
}

std::unique_ptr<Image> make_splash_logo() {
    auto image = std::make_unique<Image>(400, 400);
    cairo_t* cr = image->cr();
    const double cx = 200, cy = 160;
    // Builds part of a circle of radius 150 squashed to 45 high and tilted by -0.32 radians. The
    // transform is undone before the caller strokes, so the line keeps an even width, and
    // paint_planet, which needs an untransformed context, can follow.
    auto ring = [&](cairo_t* c, double from, double to) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_rotate(c, -0.32);
        cairo_scale(c, 1.0, 0.3);
        cairo_arc(c, 0, 0, 150, from, to);
        cairo_restore(c);
    };
    // Back half of the ring, the planet, then the front half over it.
    cairo_set_line_width(cr, 5);
    // Cairo's y axis points down, so angles from pi to 2 pi are the upper half, the far side. The
    // planet's radius of 88 hides its middle and leaves the ends showing.
    ring(cr, M_PI, 2 * M_PI);
    set_colour(cr, palette::kLavender, 0.55);
    cairo_stroke(cr);
    paint_planet(cr, cx, cy, 88, hex(0x9fc4ff), hex(0x1b1d66), hex(0x7fd8ff), 7);
    paint_glow(
        cr, 400, 400,
        [&](cairo_t* m) {
            cairo_set_line_width(m, 6);
            ring(m, 0, M_PI);
            cairo_stroke(m);
        },
        6, palette::kAccent, 0.8);
    cairo_set_line_width(cr, 4);
    ring(cr, 0, M_PI);
    cairo_set_source_rgba(cr, 0.9, 0.97, 1.0, 0.95);
    cairo_stroke(cr);
    // A small moon riding the front of the ring.
    paint_glow(
        cr, 400, 400,
        [](cairo_t* m) {
            // This centre is the ring's point at angle 0.35: (150 cos 0.35, 45 sin 0.35) is about
            // (140.9, 15.4), which tilted by -0.32 and moved to (200, 160) gives (338.6, 130.3).
            // Work it out again, here and in the arc below, if the ring's size, tilt or centre
            // changes.
            cairo_arc(m, 338.6, 130.3, 9, 0, 2 * M_PI);
            cairo_fill(m);
        },
        8, palette::kGold, 0.9);
    cairo_arc(cr, 338.6, 130.3, 8, 0, 2 * M_PI);
    set_colour(cr, hex(0xfff2cf));
    cairo_fill(cr);

    glow_text(cr, 400, 400, "Quorrel", Face::Bold, 72, 200, 348, Align::Centre, palette::kText,
              hex(0x6a5cff), 1.0, 10);
    return image;
}

std::unique_ptr<Image> make_title_caption(const std::string& text) {
    auto image = std::make_unique<Image>(398, 80);
    // The cushion, the font size and the centre at 199 are fixed; none of them follows the length
    // of the text.
    cairo_t* cr = image->cr();
    // A dark cushion under the words keeps them readable over the nebula.
    paint_glow(
        cr, 398, 80,
        [](cairo_t* m) {
            rounded_rect(m, 40, 18, 318, 44, 22);
            cairo_fill(m);
        },
        14, hex(0x02030c), 0.6);
    glow_text(cr, 398, 80, text, Face::Bold, 36, 199, 52, Align::Centre, palette::kText,
              palette::kAccent, 0.9, 7);
    return image;
}

std::unique_ptr<Image> make_change_player_band() {
    // Lies under the welcome line, whose glyphs start at band row 25.
    auto image = std::make_unique<Image>(1024, 80);
    cairo_t* cr = image->cr();
    paint_glow(
        cr, 1024, 80,
        [](cairo_t* m) {
            rounded_rect(m, 40, 22, 944, 42, 21);
            cairo_fill(m);
        },
        14, hex(0x4a5cff), 0.55);
    cairo_set_line_width(cr, 1.5);
    // Two pixels taller than the glowing shape at top and bottom, with the same middle at row 43.
    rounded_rect(cr, 40, 20, 944, 46, 23);
    set_colour(cr, palette::kAccent, 0.6);
    cairo_stroke(cr);
    return image;
}

std::unique_ptr<Image> make_dialog_panel(const std::string& heading, bool name_field) {
    // 784 x 444 at (120, 162): centred on the screen.
    auto image = std::make_unique<Image>(784, 444);
    cairo_t* cr = image->cr();
    draw_panel(*image, 10, 10, 764, 424, 30, 0.98);
    // With a name field the heading moves up to make room for it; otherwise it sits lower, just
    // above the divider at row 220.
    const double baseline = name_field ? 104 : 170;
    glow_text(cr, 784, 444, heading, Face::Bold, 44, 392, baseline, Align::Centre, palette::kText,
              hex(0x7a6cff), 0.9, 9);
    // Screen positions become panel positions by subtracting (120, 162). The text cursor's rows
    // 322 to 382 are therefore 160 to 220 here, and the field, rows 148 to 232, leaves 12 pixels
    // above and below it.
    if (name_field) {
        // The typed name is centred on screen x 512, glyph top at y 334
        // (panel 392, 172), with the text cursor from 322 to 382.
        rounded_rect(cr, 132, 148, 520, 84, 20);
        cairo_set_source_rgba(cr, 0.01, 0.02, 0.09, 0.8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        set_colour(cr, palette::kLavender, 0.75);
        cairo_stroke(cr);
    } else {
        // A thin divider with a star in the middle under the question.
        for (int side = -1; side <= 1; side += 2) {
            // Each half has its own gradient, running from the centre outwards, so both fade
            // towards the panel's sides.
            cairo_pattern_t* p = cairo_pattern_create_linear(392, 0, 392 + side * 220, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.85, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.85, 1, 0);
            cairo_set_source(cr, p);
            // The halves cover x 172 to 378 and 406 to 612, leaving 14 pixels free on each side of
            // the centre for the star, whose points reach 9.
            cairo_rectangle(cr, side < 0 ? 392 - 220 : 392 + 14, 219, 206, 1.5);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        draw_star_shape(cr, 392, 220, 9, 4);
        set_colour(cr, palette::kGold);
        cairo_fill(cr);
    }
    return image;
}

}  // namespace menugen
