/*
 * Draws panels and labelled pill buttons with cairo. Buttons are built back to front: a blurred
 * shadow for the enabled states, then the body, rim, gloss or pressed shade, and last the label,
 * with one table supplying the colours for each state. Soft layers are drawn and blurred on a
 * canvas of their own before being composited, so the sharp work already on the target is not
 * blurred with them. The button and glow functions share one outline helper, which keeps the two
 * images aligned when laid over each other.
 */
#include "tools/gen_game_images/Widgets.h"

#include <cmath>

namespace gameimg {

void draw_panel(Canvas& canvas, double x, double y, double w, double h, double radius,
                bool opaque) {
    cairo_t* cr = canvas.cr();
    // Soft blue haze around the rim so the panel floats on the scene.
    {
        Canvas haze(canvas.width(), canvas.height());
        // A 4 pixel stroke on an outline inset by 2 covers the band from the panel's edge to 4
        // pixels inside it, before blurring.
        rounded_rect(haze.cr(), x + 2, y + 2, w - 4, h - 4, radius);
        cairo_set_source_rgb(haze.cr(), 0.35, 0.47, 1.0);
        cairo_set_line_width(haze.cr(), 4);
        cairo_stroke(haze.cr());
        blur(haze, 3);
        composite(canvas, haze, 0, 0, 0.5);
    }
    const double body_alpha = opaque ? 1.0 : 0.92;
    // The 1 pixel inset leaves room for the 1.8 pixel rim stroked on this same outline later: it
    // runs from 0.1 to 1.9 pixels inside the rectangle, so it is not cut off when the panel fills
    // the canvas.
    rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.11, 0.13, 0.38, body_alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.06, 0.05, 0.22, body_alpha);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // Two faint colour washes keep a large panel from looking flat. They are
    // added, not blended, so an opaque panel stays opaque.
    cairo_save(cr);
    // Uses up the path kept by cairo_fill_preserve and confines what follows to the body. The
    // matching restore lifts the clip, but it does not bring the path back, so the rim has to
    // build its outline again.
    cairo_clip(cr);
    auto wash = [&](double cx, double cy, double r, Rgb c, double a) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r * a, c.g * a, c.b * a, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    };
    wash(x + w * 0.2, y + h * 0.1, w * 0.6, hex(0x8a4dff), 0.14);
    wash(x + w * 0.85, y + h * 0.95, w * 0.5, hex(0x2fb4ff), 0.1);
    cairo_restore(cr);
    rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0.75, 0.84, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0.45, 0.42, 0.9, 0.6);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // The half-pixel offset makes the 1 pixel line fill whole pixels when x and y are whole
    // numbers. The radius shrinks with the inset to stay parallel to the rim, but not below 2: 12
    // gives 7, while 4 gives 2.
    rounded_rect(cr, x + 5.5, y + 5.5, w - 11, h - 11, std::fmax(2, radius - 5));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

namespace {

// Filled by position in state_look, so the order of the fields here must match the order of the
// values there.
struct StateLook {
    Rgb top, bottom, rim;
    double body_alpha, rim_alpha, gloss;
    Rgb ink, ink_low, ink_glow;
    double glow;
    double press;  // label offset
};

// The same four looks as the menu's buttons, so dialog buttons match wherever they appear.
StateLook state_look(ButtonState s) {
    switch (s) {
        case ButtonState::over:
            return {hex(0x3d52b8), hex(0x1a2268), hex(0xc6f2ff), 0.96, 1.0, 0.22,
                    hex(0xffffff), hex(0xe6f6ff), hex(0x7fd8ff), 0.9,  0};
        case ButtonState::down:
            return {hex(0x111640), hex(0x2c3c94), hex(0x7fd8ff), 0.96, 0.95, 0.0,
                    hex(0xc9f2ff), hex(0xaee2ff), hex(0x5fb8ff), 0.7,  2};
        case ButtonState::off:
            return {hex(0x1c1e33), hex(0x111222), hex(0x5e6482), 0.92, 0.6, 0.0,
                    hex(0x7d839e), hex(0x6d7390), hex(0x000000), 0.0,  0};
        case ButtonState::up:
        default:
            return {hex(0x2a3478), hex(0x11153f), hex(0x9cb6ff), 0.94, 0.8, 0.14,
                    hex(0xdfe8ff), hex(0xc9d6ff), hex(0x8c7cff), 0.45, 0};
    }
}

// A radius of half the body's height turns the rectangle into a pill. For a 200 x 60 shape with
// inset 12 the body is 176 x 36 with radius 18. The inset must stay below half of either side, or
// no body is left.
void body_path(cairo_t* cr, const ButtonShape& shape) {
    const double w = shape.width - 2 * shape.inset, h = shape.height - 2 * shape.inset;
    rounded_rect(cr, shape.inset, shape.inset, w, h, h / 2);
}

}  // namespace

bool make_button(const ButtonShape& shape, const std::string& label, ButtonState state,
                 const std::string& file) {
    const StateLook look = state_look(state);
    Canvas canvas(shape.width, shape.height);
    cairo_t* cr = canvas.cr();
    const double top = shape.inset, bottom = shape.height - shape.inset;
    if (state != ButtonState::off) {
        // A dark halo lifts the pill off a bright nebula behind it.
        Canvas shadow(shape.width, shape.height);
        body_path(shadow.cr(), shape);
        cairo_set_source_rgb(shadow.cr(), 0.01, 0.012, 0.05);
        cairo_fill(shadow.cr());
        // The cast drops the fraction: inset 12 gives radius 4, and an inset below 3 gives 0.
        blur(shadow, static_cast<int>(shape.inset / 3));
        composite(canvas, shadow, 0, 0, 0.55);
    }
    body_path(cr, shape);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(body, 0, look.top.r, look.top.g, look.top.b, look.body_alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, look.bottom.r, look.bottom.g, look.bottom.b,
                                      look.body_alpha);
    cairo_set_source(cr, body);
    // Keeps the outline for the rim stroke below, which is centred on it and so reaches 1 pixel
    // into the inset.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, look.rim.r, look.rim.g, look.rim.b, look.rim_alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (look.gloss > 0) {
        // Sheen across the upper half.
        cairo_save(cr);
        // The rim stroke cleared the path, so the outline is built again for the clip.
        body_path(cr, shape);
        cairo_clip(cr);
        // The gradient ends halfway down the body. Beyond its last stop cairo repeats that stop's
        // zero alpha, so painting the whole clip leaves the lower half unchanged.
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, (top + bottom) / 2);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, look.gloss);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        cairo_restore(cr);
    }
    if (state == ButtonState::down) {
        // Inner shadow along the top edge: the button is pressed in.
        Canvas shade(shape.width, shape.height);
        body_path(shade.cr(), shape);
        cairo_set_source_rgba(shade.cr(), 0, 0, 0.02, 1);
        // The stroke is centred on the outline, so 3 of its 6 pixels fall inside the body before
        // the blur.
        cairo_set_line_width(shade.cr(), 6);
        cairo_stroke(shade.cr());
        blur(shade, 2);
        cairo_save(cr);
        body_path(cr, shape);
        cairo_clip(cr);
        composite(canvas, shade, 0, 2, 0.5);
        cairo_restore(cr);
    }
    LabelStyle style;
    style.fill = look.ink;
    style.fill_low = look.ink_low;
    style.glow = look.ink_glow;
    style.glow_opacity = look.glow;
    style.glow_radius = 4;
    style.shadow_opacity = state == ButtonState::off ? 0 : 0.5;
    // The press offset moves the label down with the face: at height 60 it is centred on y 32 when
    // pressed and on 30 otherwise.
    draw_label(canvas, label, shape.label_size, shape.width / 2.0, shape.height / 2.0 + look.press,
               style);
    return save_png(canvas, file);
}

bool make_button_glow(const ButtonShape& shape, const std::string& file) {
    Canvas canvas(shape.width, shape.height);
    Canvas halo(shape.width, shape.height);
    body_path(halo.cr(), shape);
    cairo_set_source_rgba(halo.cr(), 0.45, 0.8, 1.0, 1.0);
    // Half of the stroke falls outside the body. With inset 10 that is 5 pixels, which leaves
    // another 5 for the blur to fade out before the image edge.
    cairo_set_line_width(halo.cr(), shape.inset);
    cairo_stroke(halo.cr());
    blur(halo, static_cast<int>(shape.inset / 2.5));
    composite(canvas, halo, 0, 0, 0.9);
    // A faint wash over the face of the button, brightest near the top.
    cairo_t* cr = canvas.cr();
    body_path(cr, shape);
    cairo_pattern_t* wash =
        cairo_pattern_create_linear(0, shape.inset, 0, shape.height - shape.inset);
    cairo_pattern_add_color_stop_rgba(wash, 0, 0.6, 0.88, 1.0, 0.3);
    cairo_pattern_add_color_stop_rgba(wash, 1, 0.6, 0.88, 1.0, 0.08);
    cairo_set_source(cr, wash);
    cairo_fill(cr);
    // The edge pixels fade to nothing so the glow has no visible border.
    cairo_surface_flush(canvas.surface());
    // The flush above must come before direct pixel access, so that pending cairo drawing is
    // already in memory and cannot land on top of the cleared border.
    uint32_t* px = canvas.pixels();
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            if (x == 0 || y == 0 || x == shape.width - 1 || y == shape.height - 1) {
                // Zero clears colour and alpha together. The index relies on rows being exactly
                // shape.width words apart.
                px[y * shape.width + x] = 0;
            }
        }
    }
    // Tells cairo that the pixels changed behind its back, and must come before the surface is
    // used again.
    cairo_surface_mark_dirty(canvas.surface());
    return save_png(canvas, file);
}

}  // namespace gameimg
