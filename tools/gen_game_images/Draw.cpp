/*
 * Gives the generator its cairo drawing layer: canvases that own a surface and context, text
 * outlines in one typeface, blurring and compositing. Text goes through `text_path`, which selects
 * the font and measures the string, and leaves an outline that the caller fills or strokes.
 * `draw_label` builds on it, blurring a glow on a scratch canvas, compositing that onto the
 * target, then painting shadow and letters on top. Code that touches pixels directly must flush
 * the surface first and mark it dirty afterwards, as `pixels` and `blur` do between them.
 */
#include "tools/gen_game_images/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "tools/common/ImageFile.h"

namespace gameimg {

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Takes 0xRRGGBB and ignores higher bits; 0xFF8000 becomes (1, 0.502, 0).
Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f};
}

// The context is made from `surface_`, so `surface_` must stay declared before `cr_` in the class.
// A new canvas starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // Ownership has moved, so the source is emptied and its destructor releases nothing.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

uint32_t* Canvas::pixels() {
    // Finishes pending cairo drawing before the memory is read or written. A caller that writes
    // must call `cairo_surface_mark_dirty` afterwards.
    cairo_surface_flush(surface_);
    // ARGB32 rows are 4-byte words; cairo pads the stride only for odd formats.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
}

namespace {

// FreeType faces must not be shared between threads without a lock, so each
// worker thread opens the typeface once for itself.
struct ThreadFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairo_face = nullptr;
    ThreadFont() {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, GAMEIMG_FONT, 0, &face) != 0) {
            std::abort();  // the build found the file; failing here means a broken install
        }
        cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    ~ThreadFont() {
        cairo_font_face_destroy(cairo_face);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

cairo_font_face_t* thread_face() {
    // Built on a thread's first call and destroyed when that thread ends. The caller borrows the
    // pointer and must not destroy it.
    thread_local ThreadFont font;
    return font.cairo_face;
}

}  // namespace

void use_font(cairo_t* cr, double size) {
    cairo_set_font_face(cr, thread_face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting and metric rounding off, outlines and measurements keep their fractional sizes,
    // so the extents used for placement match the drawn shape.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double text_width(cairo_t* cr, const std::string& text, double size) {
    use_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.width;
}

void text_path(cairo_t* cr, const std::string& text, double size, double x, double mid_y,
               Align align) {
    use_font(cr, size);
    cairo_text_extents_t ext, caps;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_text_extents(cr, "H", &caps);
    // `x_bearing` is the distance from the pen origin to the ink's left edge, so subtracting it
    // aligns ink rather than origin. Centred at x 228 with width 100 and bearing 2, the pen starts
    // at 176 and the ink runs from 178 to 278.
    double left = x - ext.x_bearing;
    if (align == Align::centre) left = x - ext.width / 2 - ext.x_bearing;
    if (align == Align::right) left = x - ext.width - ext.x_bearing;
    // If "H" has a `y_bearing` of -24 and `mid_y` is 38, the baseline is 50 and capitals span 26
    // to 50.
    const double baseline = mid_y - (caps.y_bearing / 2);  // y_bearing is negative
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that corners cannot overlap: a 10 x 40 box
    // asked for 12 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would join any existing current point to the first arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

// One box pass along rows (step 1) or columns (step = width), over the four
// 8-bit channels of premultiplied ARGB, with clamped edges treated as empty.
void box_pass(const uint32_t* src, uint32_t* dst, int count, int lines, int step, int line_step,
              int radius) {
    // `src` and `dst` must be different buffers, because the sliding sum later subtracts source
    // pixels that `dst` would already have overwritten.
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const uint32_t* s = src + static_cast<size_t>(l) * line_step;
        uint32_t* d = dst + static_cast<size_t>(l) * line_step;
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= count) return;
            const uint32_t p = s[static_cast<size_t>(i) * step];
            for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xFF);
        };
        // Loads all but the last pixel of the first window; the loop below adds that one before
        // each output and drops the oldest after it.
        for (int i = -radius; i < radius; ++i) add(i, 1);
        for (int i = 0; i < count; ++i) {
            add(i + radius, 1);
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // Rounds to nearest. The divisor stays the full window even at the edges, so ink
                // fades there. With radius 1, a lone 255 becomes 85 in three pixels. A result
                // cannot exceed 255, so channels do not spill into each other.
                out |= static_cast<uint32_t>((sum[c] + window / 2) / window) << (8 * c);
            }
            d[static_cast<size_t>(i) * step] = out;
            add(i - radius, -1);
        }
    }
}

}  // namespace

void blur(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    const int w = canvas.width(), h = canvas.height();
    uint32_t* px = canvas.pixels();
    std::vector<uint32_t> tmp(static_cast<size_t>(w) * h);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go into `tmp` and columns come back, so each pass ends with its result in the
        // canvas.
        box_pass(px, tmp.data(), w, h, 1, w, radius);
        box_pass(tmp.data(), px, h, w, w, 1, radius);
    }
    cairo_surface_mark_dirty(canvas.surface());
}

void composite(Canvas& dst, const Canvas& src, double x, double y, double opacity,
               cairo_operator_t op) {
    cairo_t* cr = dst.cr();
    // Keeps the operator and source set here from leaking into later drawing on `dst`.
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, src.surface(), x, y);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void draw_label(Canvas& canvas, const std::string& text, double size, double x, double mid_y,
                const LabelStyle& style, Align align) {
    cairo_t* cr = canvas.cr();
    if (style.glow_opacity > 0) {
        // A separate canvas keeps the blur away from what is already drawn on the target. It has
        // the target's size, so both use the same coordinates.
        Canvas glow(canvas.width(), canvas.height());
        text_path(glow.cr(), text, size, x, mid_y, align);
        cairo_set_source_rgb(glow.cr(), style.glow.r, style.glow.g, style.glow.b);
        // Thickens the letters before blurring; at size 50 the line is 6 wide and reaches 3 pixels
        // beyond the outline.
        cairo_set_line_width(glow.cr(), size * 0.12);
        cairo_fill_preserve(glow.cr());
        cairo_stroke(glow.cr());
        blur(glow, style.glow_radius);
        composite(canvas, glow, 0, 0, style.glow_opacity);
    }
    if (style.shadow_opacity > 0) {
        cairo_save(cr);
        // The path is added to whatever is already on `cr`, and `cairo_save` does not set a path
        // aside, so callers should leave none pending.
        text_path(cr, text, size, x + size * 0.03, mid_y + size * 0.05, align);
        cairo_set_source_rgba(cr, 0.0, 0.02, 0.08, style.shadow_opacity);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    text_path(cr, text, size, x, mid_y, align);
    cairo_pattern_t* fill =
        cairo_pattern_create_linear(0, mid_y - size * 0.4, 0, mid_y + size * 0.4);
    cairo_pattern_add_color_stop_rgb(fill, 0, style.fill.r, style.fill.g, style.fill.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, style.fill_low.r, style.fill_low.g, style.fill_low.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // Drops only the local reference; the context holds its own while the pattern is its source.
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

bool save_png(const Canvas& canvas, const std::string& path) {
    return gen::write_prefixed_png(canvas.surface(), path, false);
}

bool save_jpeg(const Canvas& canvas, const std::string& path) {
    return gen::write_prefixed_jpeg(canvas.surface(), path);
}

}  // namespace gameimg
