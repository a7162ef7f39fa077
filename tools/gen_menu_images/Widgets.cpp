/*
 * Draws the menu's controls with cairo: buttons and their glow, panels, boxes, slider tracks,
 * titles, key caps and letter moons. The order of calls inside a function is the layering, with
 * glows and shadows first, then fills, rims and text. Shapes are built as the context's current
 * path, which a plain fill or stroke uses up, so a shape needed twice is either preserved or built
 * again. draw_button takes its colours from a table indexed by state, and it shares one outline
 * helper with draw_button_glow, so a button and its glow match when given the same frame. Line
 * widths, fonts and sources stay set on the context afterwards, so code that follows should set
 * its own.
 */
#include "tools/gen_menu_images/Widgets.h"

#include <cctype>
#include <cmath>

namespace menugen {
namespace {

// The look of a button in one state. label_alpha takes effect only when label_glow_strength is 0,
// because the glowing label is drawn without it. press_offset moves the label down, in pixels.
struct StateLook {
    Rgb fill_top, fill_bottom;
    double fill_alpha;
    Rgb border;
    double border_alpha, border_width;
    Rgb label;
    double label_alpha;
    Rgb label_glow;
    double label_glow_strength;
    double press_offset;
};

// The state's numeric value is the index, so the rows must stay in the order of the ButtonState
// values, and a new state needs a row here or the read runs past the end of the table.
StateLook look_of(ButtonState s) {
    // clang-format off
    static const StateLook looks[] = {
        {hex(0x2a3478), hex(0x11153f), 0.94, hex(0x9cb6ff), 0.8,  2.0,
         hex(0xdfe8ff), 1.0,  hex(0x8c7cff), 0.45, 0},  // up
        {hex(0x3d52b8), hex(0x1a2268), 0.96, hex(0xc6f2ff), 1.0,  2.6,
         hex(0xffffff), 1.0,  hex(0x7fd8ff), 0.9,  0},  // over
        {hex(0x111640), hex(0x2c3c94), 0.96, hex(0x7fd8ff), 0.95, 2.2,
         hex(0xc9f2ff), 1.0,  hex(0x5fb8ff), 0.7,  2},  // down: pressed in
        {hex(0x1c1e33), hex(0x111222), 0.92, hex(0x5e6482), 0.6,  1.5,
         hex(0x7d839e), 0.85, hex(0x000000), 0.0,  0},  // off: greyed
    };
    // clang-format on
    return looks[static_cast<int>(s)];
}

// Builds the button's outline as a path, moved outwards by grow on every side, or inwards if
// negative. A frame 200 wide with inset_x 10 and grow 1 starts at x 9 and is 182 wide. The radius
// is half the height, which makes the ends half circles.
void pill(cairo_t* cr, const ButtonFrame& f, double grow = 0) {
    const double w = f.width - 2 * f.inset_x + 2 * grow, h = f.height - 2 * f.inset_y + 2 * grow;
    rounded_rect(cr, f.inset_x - grow, f.inset_y - grow, w, h, h / 2);
}

}  // namespace

// The pill and label are placed from the frame, measured from the image's top-left corner, while
// the glow layers are given the size of the whole image.
void draw_button(Image& image, const ButtonFrame& f, const std::string& label, ButtonState state) {
    cairo_t* cr = image.cr();
    const StateLook s = look_of(state);
    const int W = image.width(), H = image.height();
    const double top = f.inset_y, bottom = f.height - f.inset_y;

    // A dark halo lifts the pill off bright nebula behind it.
    if (state != ButtonState::Off) {
        paint_glow(
            cr, W, H,
            [&](cairo_t* m) {
                // The nearly opaque fill below covers the middle of this halo, so what shows is
                // mainly the part that spreads past the rim.
                pill(m, f, 1);
                cairo_fill(m);
            },
            6, hex(0x02030c), 0.55);
    }

    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, s.fill_top.r, s.fill_top.g, s.fill_top.b, s.fill_alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, s.fill_bottom.r, s.fill_bottom.g, s.fill_bottom.b,
                                      s.fill_alpha);
    pill(cr, f);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // The clip confines the inner shading to the pill. Cairo can only narrow a clip, so the save
    // is what lets the restore below remove it again.
    cairo_save(cr);
    pill(cr, f);
    cairo_clip(cr);
    if (state == ButtonState::Down) {
        // Pressed in: shade falls from the top edge.
        paint_glow(
            cr, W, H,
            [&](cairo_t* m) {
                // The line is centred 2 pixels outside the rim and is 8 wide, so it reaches 2
                // pixels inside before its glow spreads further. The clip drops everything
                // outside.
                cairo_set_line_width(m, 8);
                pill(m, f, 2);
                cairo_stroke(m);
            },
            8, hex(0x000008), 0.8);
    } else if (state != ButtonState::Off) {
        // Sheen across the upper half.
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, (top + bottom) / 2);
        const double a = state == ButtonState::Over ? 0.22 : 0.14;
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, a);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        // Paints the whole clip, yet the lower half stays as it was, since past its last stop the
        // gradient keeps an alpha of 0.
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        if (state == ButtonState::Over) {
            paint_glow(
                cr, W, H,
                [&](cairo_t* m) {
                    // Centred on the rim, so the clip removes the outer half and the light appears
                    // to come inwards from the edge.
                    cairo_set_line_width(m, 5);
                    pill(m, f);
                    cairo_stroke(m);
                },
                9, palette::kAccent, 0.75);
        }
    }
    // The clip must be gone before the label is drawn, or a glow or a long label would be cut at
    // the pill's edge.
    cairo_restore(cr);

    cairo_set_line_width(cr, s.border_width);
    // Pulling the path in by half the line width puts the border's outer edge exactly on the
    // pill's rim: a 2-pixel border is centred 1 pixel inside.
    pill(cr, f, -s.border_width / 2);
    set_colour(cr, s.border, s.border_alpha);
    cairo_stroke(cr);

    use_font(cr, Face::Bold, f.label_size);
    // Centre on the cap height so labels with and without descenders align.
    cairo_text_extents_t cap;
    // Measures with the font set just above, so use_font has to come first.
    cairo_text_extents(cr, "H", &cap);
    // y_bearing is negative for a capital. With a height of 60 and an H 14 tall, the baseline is
    // 30 + 7 = 37, so the H spans 23 to 37 around the middle. The pressed state adds 2.
    const double baseline = f.height / 2.0 - cap.y_bearing / 2 + s.press_offset;
    if (s.label_glow_strength > 0) {
        glow_text(cr, W, H, label, Face::Bold, f.label_size, f.width / 2.0, baseline, Align::Centre,
                  s.label, s.label_glow, s.label_glow_strength, 5);
    } else {
        // Reached only by the Off look, the one with no label glow. draw_text uses the font chosen
        // above.
        set_colour(cr, s.label, s.label_alpha);
        draw_text(cr, label, f.width / 2.0, baseline, Align::Centre);
    }
}

void draw_button_glow(Image& image, const ButtonFrame& f) {
    cairo_t* cr = image.cr();
    const int W = image.width(), H = image.height();
    // Under ADD the three layers sum where they overlap, so the rim, which all of them touch,
    // comes out strongest.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Wide halo around the pill, reaching into the margins.
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            // The glow size passed after this shape is the smaller of the two margins, but at
            // least 6: insets of 14 and 10 give 10, insets of 4 and 3 give 6.
            cairo_set_line_width(m, 6);
            pill(m, f);
            cairo_stroke(m);
        },
        std::max(6, std::min(f.inset_x, f.inset_y)), hex(0xffffff), 0.75);
    // A brighter line right on the rim.
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            cairo_set_line_width(m, 2.5);
            pill(m, f, -1);
            cairo_stroke(m);
        },
        3, hex(0xffffff), 0.7);
    // Faint haze over the face, so the whole button brightens a little.
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            pill(m, f, -4);
            cairo_fill(m);
        },
        10, hex(0xffffff), 0.16);
    // Put back so that later drawing on this image's context covers instead of adding. The
    // colouring comes last because it works on the sum of all three layers.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    colour_by_alpha(image.surface(), hex(0x2f5dff), hex(0xb8f2ff));
}

// fill_alpha scales the body and the colour washes, but not the outer glow or the rim lines. The
// glow spreads beyond the rectangle, so callers leave a margin around it in the image.
void draw_panel(Image& image, double x, double y, double w, double h, double radius,
                double fill_alpha) {
    cairo_t* cr = image.cr();
    const int W = image.width(), H = image.height();
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            cairo_set_line_width(m, 4);
            rounded_rect(m, x, y, w, h, radius);
            cairo_stroke(m);
        },
        9, hex(0x5a78ff), 0.55);

    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.11, 0.13, 0.38, fill_alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.05, 0.22, fill_alpha);
    rounded_rect(cr, x, y, w, h, radius);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // Two faint colour washes keep the panel from looking flat.
    cairo_save(cr);
    // The path kept by the fill above is still current, because cairo_save does not store or clear
    // it, and it becomes the clip for the washes.
    cairo_clip(cr);
    // Fades to nothing at radius r, so painting the whole clip changes only the part inside that
    // circle.
    auto wash = [&](double cx, double cy, double r, Rgb c, double a) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    };
    wash(x + w * 0.2, y + h * 0.1, w * 0.6, hex(0x8a4dff), 0.16 * fill_alpha);
    wash(x + w * 0.85, y + h * 0.95, w * 0.5, hex(0x2fb4ff), 0.12 * fill_alpha);
    cairo_restore(cr);

    cairo_set_line_width(cr, 1.8);
    // The inset of 0.9 is half the line width, so the rim's outer edge meets the panel's edge.
    rounded_rect(cr, x + 0.9, y + 0.9, w - 1.8, h - 1.8, radius);
    cairo_pattern_t* b = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(b, 0, 0.75, 0.84, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(b, 1, 0.45, 0.42, 0.9, 0.6);
    cairo_set_source(cr, b);
    cairo_stroke(cr);
    cairo_pattern_destroy(b);
    cairo_set_line_width(cr, 1);
    // With whole-number coordinates the extra half pixel centres the 1-pixel line on a pixel row,
    // which keeps it crisp. The radius shrinks with the inset but stops at 2: a radius of 20 gives
    // 15, and 6 gives 2.
    rounded_rect(cr, x + 5.5, y + 5.5, w - 11, h - 11, std::max(2.0, radius - 5));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_stroke(cr);
}

// The size includes a 4-pixel inset on every side: a size of 40 draws a 32-pixel square whose
// 2-pixel border reaches to 3 pixels from the edge. Lit and unlit boxes share this geometry, so
// one can replace the other in place.
void draw_box_frame(cairo_t* cr, double x, double y, double size, bool lit) {
    const double inset = 4, r = 7;
    rounded_rect(cr, x + inset, y + inset, size - 2 * inset, size - 2 * inset, r);
    if (lit) {
        cairo_set_source_rgba(cr, 0.30, 0.55, 1.0, 0.35);
    } else {
        cairo_set_source_rgba(cr, 0.02, 0.03, 0.12, 0.7);
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    if (lit)
        set_colour(cr, palette::kAccent, 1.0);
    else
        set_colour(cr, palette::kLavender, 0.85);
    cairo_stroke(cr);
}

void draw_slider_track(cairo_t* cr, double x, double y, double w, double h) {
    const double groove = 10;
    // Centres the groove in the height given: y = 0 and h = 36 put it at rows 13 to 23.
    const double gy = y + (h - groove) / 2;
    rounded_rect(cr, x, gy, w, groove, groove / 2);
    cairo_set_source_rgba(cr, 0.01, 0.02, 0.08, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, palette::kLavender, 0.7);
    cairo_stroke(cr);
    // Tick marks at the quarters help the eye judge the level.
    for (int i = 0; i <= 4; ++i) {
        // The inset of 10.5 is half the 21-pixel width of make_slider_knob's image, so a knob
        // whose left edge runs from x to x + w - 21 has its centre on these marks at each quarter.
        // With x = 0 and w = 221 they fall at 10.5, 60.5, 110.5, 160.5 and 210.5.
        const double tx = x + 10.5 + (w - 21) * i / 4.0;
        cairo_move_to(cr, tx, gy - 6);
        cairo_line_to(cr, tx, gy - 2);
        cairo_move_to(cr, tx, gy + groove + 2);
        cairo_line_to(cr, tx, gy + groove + 6);
    }
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, palette::kTextDim, 0.55);
    cairo_stroke(cr);
}

void draw_title(Image& image, const std::string& text, double cx, double baseline, double size) {
    cairo_t* cr = image.cr();
    const int W = image.width(), H = image.height();
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            // The font is set on the context handed to the callback, because the text is drawn
            // there and not on cr.
            use_font(m, Face::Bold, size);
            draw_text(m, text, cx, baseline, Align::Centre);
        },
        16, hex(0x6a5cff), 1.0);
    paint_glow(
        cr, W, H,
        [&](cairo_t* m) {
            use_font(m, Face::Bold, size);
            draw_text(m, text, cx, baseline, Align::Centre);
        },
        5, palette::kAccent, 0.7);
    use_font(cr, Face::Bold, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The gradient spans the inked height of this particular text. With a baseline of 100, a
    // y_bearing of -40 and a height of 50 it runs from 60 to 110, so descenders stretch it
    // downwards.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline + e.y_bearing, 0,
                                                     baseline + e.y_bearing + e.height);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.85, 0.92, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.70, 1.0);
    cairo_set_source(cr, g);
    // Draws with the current source, so the gradient has to be set before this call and no colour
    // may be set between.
    draw_text(cr, text, cx, baseline, Align::Centre);
    cairo_pattern_destroy(g);
}

// Returns the width of the key cap, which depends on the name, so the caller can place whatever
// comes after it.
double draw_key(cairo_t* cr, const std::string& name, double x, double y, double height) {
    use_font(cr, Face::Bold, height * 0.46);
    // Short names get a cap slightly wider than tall; longer ones get 0.3 of the height as padding
    // on each side. At height 40 the minimum is 44, and a name 50 wide gives 74.
    const double w = std::max(height * 1.1, text_advance(cr, name) + height * 0.6);
    // The shadow is the same shape 2 pixels lower, so only its bottom edge shows once the cap
    // covers it.
    rounded_rect(cr, x, y + 2, w, height, 7);
    cairo_set_source_rgba(cr, 0, 0, 0.04, 0.6);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.36, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.18, 0.46);
    rounded_rect(cr, x, y, w, height, 7);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, palette::kLavender, 0.9);
    cairo_stroke(cr);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    set_colour(cr, palette::kText);
    // Centred on the cap height as in draw_button, so names with descenders sit level with the
    // others.
    draw_text(cr, name, x + w / 2, y + height / 2 - cap.y_bearing / 2, Align::Centre);
    return w;
}

void draw_letter_moon(cairo_t* cr, char letter, double cx, double cy, double r) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * 1.5);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.55, 0.75, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.55, 0.75, 1.0, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, r * 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    // The inner circle lies up and to the left of the centre, which puts the highlight there. The
    // outer one is slightly larger than the moon, so the darkest stop falls just past its edge.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.97, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(body, 0.6, 0.76, 0.78, 0.92);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.42, 0.44, 0.66);
    cairo_set_source(cr, body);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Capitals, as on the play screen's own letter moons.
    const char text[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), 0};
    use_font(cr, Face::Bold, r * 1.3);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_set_source_rgb(cr, 0.10, 0.12, 0.36);
    // Centres the inked box of this one glyph, not its advance or the cap height. With cx 50, an
    // x_bearing of 2 and a width of 20, the origin is 38 and the ink covers 40 to 60.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_show_text(cr, text);
    // Showing text leaves a current point after the glyph, and a later arc would be joined to it
    // by a stray line.
    cairo_new_path(cr);
}

// Builds the path only, for the caller to fill or stroke. Ten points 36 degrees apart alternate
// between the outer and inner radius, starting straight up, since y grows downwards.
void draw_star_shape(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace menugen
