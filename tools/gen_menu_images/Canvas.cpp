/*
 * Cairo and FreeType helpers for drawing images: surfaces, fonts, text, blur and glow. The fonts
 * are shared globals, so load_fonts must succeed before use_font, and use_font must set up a
 * context before text is measured or drawn on it. A glow starts as a shape on a separate mask,
 * which is blurred and then used to paint a colour onto the target. The functions that edit pixels
 * directly flush the surface first and mark it dirty afterwards, to stay in step with cairo.
 */
#include "tools/gen_menu_images/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace menugen {
namespace {

// Indexed by the numeric value of Face, so its order must match the file list in load_fonts.
// Entries are null until loaded.
cairo_font_face_t* g_faces[3] = {nullptr, nullptr, nullptr};
FT_Library g_library = nullptr;
// Cairo identifies user data by the address of this key; its contents do not matter.
const cairo_user_data_key_t kFaceKey = {};

void release_ft_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Returns null on failure. On success the caller holds the cairo face, and the FreeType face
// beneath it is released through the user data callback.
cairo_font_face_t* open_face(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(g_library, path.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // cairo may outlive our pointer in its caches, so the FT face goes when
    // cairo lets go of it.
    if (cairo_font_face_set_user_data(cf, &kFaceKey, face, release_ft_face) !=
        CAIRO_STATUS_SUCCESS) {
        // The callback was not attached, so the FreeType face must be freed by hand, after the
        // cairo face that refers to it.
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        return nullptr;
    }
    return cf;
}

// One horizontal running-sum box pass over premultiplied ARGB words.
void box_rows(uint32_t* px, int w, int h, int stride_words, int r, std::vector<uint32_t>& line) {
    line.resize(w);
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = px + static_cast<size_t>(y) * stride_words;
        // The sums need the original values, and the loop below overwrites the row as it goes.
        std::copy(row, row + w, line.begin());
        unsigned sum[4] = {0, 0, 0, 0};
        auto add = [&](int x, int sign) {
            // Pixels beyond the ends count as transparent while the divisor stays the same, so
            // shapes fade towards the image edge.
            if (x < 0 || x >= w) return;
            const uint32_t p = line[x];
            // A negative term wraps in unsigned arithmetic, but the total comes out right because
            // only values added earlier are taken away.
            for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xFF);
        };
        for (int x = -r; x <= r; ++x) add(x, 1);
        for (int x = 0; x < w; ++x) {
            uint32_t out = 0;
            // Adding half the span rounds to nearest: with span 3, a sum of 500 gives 167. The
            // result cannot exceed 255, so no channel spills into the next.
            for (int c = 0; c < 4; ++c) out |= ((sum[c] + span / 2) / span) << (8 * c);
            row[x] = out;
            add(x - r, -1);
            add(x + r + 1, 1);
        }
    }
}

// Turns columns into rows, tightly packed h words apart, so that box_rows can also blur
// vertically. With h = 3, pixel (2, 1) goes to index 2 * 3 + 1 = 7.
void transpose(const uint32_t* src, int w, int h, int src_stride, std::vector<uint32_t>& dst) {
    dst.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dst[static_cast<size_t>(x) * h + y] = src[y * src_stride + x];
}

}  // namespace

Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Image::~Image() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// A SplitMix64 step that returns bits 16 to 47 of the mixed value. The sequence depends only on
// the starting state, so equal seeds repeat it.
uint32_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// Stops at the first failure, leaving the remaining entries null.
bool load_fonts(const std::string& dir) {
    if (FT_Init_FreeType(&g_library) != 0) return false;
    const char* files[3] = {"Comfortaa-Light.ttf", "Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"};
    for (int i = 0; i < 3; ++i) {
        g_faces[i] = open_face(dir + "/" + files[i]);
        if (!g_faces[i]) return false;
    }
    return true;
}

void use_font(cairo_t* cr, Face face, double pixel_size) {
    cairo_set_font_face(cr, g_faces[static_cast<int>(face)]);
    cairo_set_font_size(cr, pixel_size);
    cairo_font_options_t* opt = cairo_font_options_create();
    // Unhinted outlines keep glyph shapes identical at every position.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

// Gives the distance the pen moves, not the width of the ink, so trailing spaces count. It uses
// the font currently set on `cr`.
double text_advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void set_colour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius so that opposite corners cannot overlap: a 40 x 20 box asked for 30 gets 10.
    r = std::min(r, std::min(w, h) / 2);
    // Without a fresh sub-path, the first arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // Three passes of a box a third as wide approximate the gaussian.
    const int r = std::max(1, radius / 2);
    std::vector<uint32_t> line, turned;
    for (int pass = 0; pass < 3; ++pass) box_rows(px, w, h, stride, r, line);
    transpose(px, w, h, stride, turned);
    // Width and height swap places because the turned copy has w rows of h pixels.
    for (int pass = 0; pass < 3; ++pass) box_rows(turned.data(), h, w, h, r, line);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * stride + x] = turned[static_cast<size_t>(x) * h + y];
    cairo_surface_mark_dirty(surface);
}

// Only the alpha of the mask matters; the visible colour comes from `colour`. The shape is drawn
// on a context of its own, so it must set up any font or line settings it needs.
void paint_glow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape,
                int radius, Rgb colour, double strength) {
    Image mask(width, height);
    cairo_set_source_rgba(mask.cr(), 1, 1, 1, 1);
    shape(mask.cr());
    blur(mask.surface(), radius);
    cairo_save(cr);
    set_colour(cr, colour, std::min(1.0, strength));
    cairo_mask_surface(cr, mask.surface(), 0, 0);
    // One pass cannot exceed full opacity, so the excess goes into a second. At strength 1.5, a
    // mask value of 0.5 gives 0.5 and then 0.5 + 0.5 * 0.25 = 0.625.
    if (strength > 1.0) {
        set_colour(cr, colour, strength - 1.0);
        cairo_mask_surface(cr, mask.surface(), 0, 0);
    }
    cairo_restore(cr);
}

// Keeps each pixel's alpha and replaces its colour, from `outer` where it is nearly transparent to
// `inner` where it is opaque.
void colour_by_alpha(cairo_surface_t* surface, Rgb outer, Rgb inner) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[y * stride + x];
            const unsigned a = p >> 24;
            const Rgb c = mix(outer, inner, a / 255.0);
            // ARGB32 stores colour multiplied by alpha, so at alpha 128 a full channel becomes
            // 128, and a transparent pixel becomes zero.
            auto pm = [a](double v) { return static_cast<uint32_t>(std::lround(v * a)); };
            p = (a << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

double draw_text(cairo_t* cr, const std::string& text, double x, double baseline, Align align) {
    const double adv = text_advance(cr, text);
    double left = x;
    // Text 100 wide centred on x 200 starts at 150.
    if (align == Align::Centre) left = x - adv / 2;
    if (align == Align::Right) left = x - adv;
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point at its end, which a later path could connect to.
    cairo_new_path(cr);
    return adv;
}

void glow_text(cairo_t* cr, int width, int height, const std::string& text, Face face, double size,
               double x, double baseline, Align align, Rgb fill, Rgb glow, double glow_strength,
               int glow_radius) {
    auto shape = [&](cairo_t* m) {
        // The mask has its own context, so the font set on `cr` does not carry over.
        use_font(m, face, size);
        draw_text(m, text, x, baseline, align);
    };
    paint_glow(cr, width, height, shape, glow_radius, glow, glow_strength);
    // Drawn after the glow to stay crisp on top. The font and colour remain set on `cr`
    // afterwards.
    use_font(cr, face, size);
    set_colour(cr, fill);
    draw_text(cr, text, x, baseline, align);
}

// Fills each line with as many words as fit and returns the baseline for whatever follows: two
// lines from 100 at height 20 return 140, and text without words returns 100. Runs of whitespace,
// line breaks included, count as one space.
double draw_paragraph(cairo_t* cr, const std::string& text, double x, double baseline,
                      double max_width, double line_height) {
    std::istringstream words(text);
    std::string word, line;
    auto flush = [&]() {
        if (line.empty()) return;
        draw_text(cr, line, x, baseline, Align::Left);
        baseline += line_height;
        line.clear();
    };
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than max_width still gets a line of its own and sticks out, since an empty
        // line accepts any word.
        if (!line.empty() && text_advance(cr, candidate) > max_width) {
            flush();
            line = word;
        } else {
            line = candidate;
        }
    }
    // The loop draws a line only when the next word overflows it, so the last one is still waiting
    // here.
    flush();
    return baseline;
}

}  // namespace menugen
