#include "tools/gen_game_images/Widgets.h"

#include <cmath>

namespace gameimg {

void draw_panel(Canvas& canvas, double x, double y, double w, double h, double radius,
                bool opaque) {
    cairo_t* cr = canvas.cr();
    // Faint outer haze so the panel floats on the scene.
    {
        Canvas haze(canvas.width(), canvas.height());
        rounded_rect(haze.cr(), x + 2, y + 2, w - 4, h - 4, radius);
        cairo_set_source_rgba(haze.cr(), 0.3, 0.6, 1.0, 1.0);
        cairo_set_line_width(haze.cr(), 4);
        cairo_stroke(haze.cr());
        blur(haze, 3);
        composite(canvas, haze, 0, 0, 0.35);
    }
    const double body_alpha = opaque ? 1.0 : 0.9;
    rounded_rect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.08, 0.15, 0.31, body_alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.5, 0.05, 0.1, 0.22, body_alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, 0.03, 0.06, 0.15, body_alpha);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0.6, 0.85, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0.25, 0.45, 0.8, 0.8);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Inner highlight along the top.
    rounded_rect(cr, x + 4, y + 4, w - 8, h - 8, std::fmax(1, radius - 3));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y, 0, y + std::fmin(60, h * 0.4));
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.14);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

namespace {

struct StateLook {
    Rgb top, bottom, rim;
    double body_alpha, rim_alpha, gloss;
    Rgb ink, ink_low;
    double glow;
    double press;  // label offset
};

StateLook state_look(ButtonState s) {
    switch (s) {
        case ButtonState::over:
            return {{0.2f, 0.42f, 0.76f}, {0.08f, 0.19f, 0.42f}, {0.75f, 0.94f, 1.f}, 0.97, 1.0, 0.2,
                    {1.f, 1.f, 1.f}, {0.85f, 0.95f, 1.f}, 0.95, 0};
        case ButtonState::down:
            return {{0.04f, 0.09f, 0.22f}, {0.12f, 0.26f, 0.52f}, {0.55f, 0.85f, 1.f}, 0.97, 0.95, 0.0,
                    {0.85f, 0.93f, 1.f}, {0.7f, 0.84f, 1.f}, 0.6, 1.5};
        case ButtonState::off:
            return {{0.13f, 0.15f, 0.2f}, {0.07f, 0.08f, 0.11f}, {0.38f, 0.43f, 0.52f}, 0.8, 0.55, 0.05,
                    {0.45f, 0.5f, 0.58f}, {0.38f, 0.42f, 0.5f}, 0.0, 0};
        case ButtonState::up:
        default:
            return {{0.13f, 0.27f, 0.52f}, {0.05f, 0.11f, 0.26f}, {0.45f, 0.75f, 1.f}, 0.95, 0.85, 0.13,
                    {0.92f, 0.97f, 1.f}, {0.72f, 0.86f, 1.f}, 0.5, 0};
    }
}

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
    body_path(cr, shape);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(body, 0, look.top.r, look.top.g, look.top.b, look.body_alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, look.bottom.r, look.bottom.g, look.bottom.b,
                                      look.body_alpha);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, look.rim.r, look.rim.g, look.rim.b, look.rim_alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (look.gloss > 0) {
        // Glass highlight over the upper half.
        const double h = bottom - top;
        rounded_rect(cr, shape.inset + h * 0.25, top + 3, shape.width - 2 * shape.inset - h * 0.5,
                     h * 0.42, h * 0.21);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top + 3, 0, top + 3 + h * 0.42);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, look.gloss);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
    }
    if (state == ButtonState::down) {
        // Inner shadow along the top edge: the button is pressed in.
        Canvas shade(shape.width, shape.height);
        body_path(shade.cr(), shape);
        cairo_set_source_rgba(shade.cr(), 0, 0, 0.02, 1);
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
    style.glow_opacity = look.glow;
    style.glow_radius = 4;
    style.shadow_opacity = state == ButtonState::off ? 0 : 0.5;
    draw_label(canvas, label, shape.label_size, shape.width / 2.0,
               shape.height / 2.0 + look.press, style);
    return save_png(canvas, file);
}

bool make_button_glow(const ButtonShape& shape, const std::string& file) {
    Canvas canvas(shape.width, shape.height);
    Canvas halo(shape.width, shape.height);
    body_path(halo.cr(), shape);
    cairo_set_source_rgba(halo.cr(), 0.45, 0.8, 1.0, 1.0);
    cairo_set_line_width(halo.cr(), shape.inset);
    cairo_stroke(halo.cr());
    blur(halo, static_cast<int>(shape.inset / 2.5));
    composite(canvas, halo, 0, 0, 0.9);
    // A faint wash over the face of the button, brightest near the top.
    cairo_t* cr = canvas.cr();
    body_path(cr, shape);
    cairo_pattern_t* wash = cairo_pattern_create_linear(0, shape.inset, 0, shape.height - shape.inset);
    cairo_pattern_add_color_stop_rgba(wash, 0, 0.6, 0.88, 1.0, 0.3);
    cairo_pattern_add_color_stop_rgba(wash, 1, 0.6, 0.88, 1.0, 0.08);
    cairo_set_source(cr, wash);
    cairo_fill(cr);
    // The edge pixels fade to nothing so the glow has no visible border.
    cairo_surface_flush(canvas.surface());
    uint32_t* px = canvas.pixels();
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            if (x == 0 || y == 0 || x == shape.width - 1 || y == shape.height - 1) {
                px[y * shape.width + x] = 0;
            }
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
    return save_png(canvas, file);
}

}  // namespace gameimg
