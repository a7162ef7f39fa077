// The menu font. The game lays glyphs out top-aligned with an advance of
// the image width minus 6, so every image is one height with one baseline,
// and three pixels of room on each side of the pen advance give back the
// typeface's own spacing.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "tools/gen_menu_images/MenuImages.h"
#include "tools/gen_menu_images/Widgets.h"

namespace menugen {
namespace {

constexpr int kHeight = 36;
constexpr int kTopMargin = 2;
constexpr int kInkHeight = 30;  // room below for the drop shadow; narrow enough that
                                // the longest welcome line fits the screen
constexpr int kSideRoom = 3;    // half of the layout's -6 spacing
const char* const kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789,!.-?:";

struct FontMetrics {
    double size;      // pixel size of the face
    double baseline;  // from the image top
    double space;     // the typeface's word space at that size
};

FontMetrics measure() {
    Image probe(8, 8);
    cairo_t* cr = probe.cr();
    use_font(cr, Face::Bold, 100);
    double ascent = 0, descent = 0;
    for (const char* p = kCharacters; *p; ++p) {
        const char s[2] = {*p, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        ascent = std::max(ascent, -e.y_bearing);
        descent = std::max(descent, e.y_bearing + e.height);
    }
    FontMetrics m;
    m.size = 100.0 * kInkHeight / (ascent + descent);
    m.baseline = kTopMargin + ascent * m.size / 100.0;
    m.space = text_advance(cr, " ") * m.size / 100.0;
    return m;
}

const FontMetrics& metrics() {
    static std::once_flag once;
    static FontMetrics m;
    std::call_once(once, [] { m = measure(); });
    return m;
}

}  // namespace

std::unique_ptr<Image> make_glyph(char c) {
    const FontMetrics& m = metrics();
    const char text[2] = {c, 0};
    double advance, ink_left, ink_right;
    {
        Image probe(8, 8);
        use_font(probe.cr(), Face::Bold, m.size);
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr(), text, &e);
        advance = e.x_advance;
        ink_left = e.x_bearing;
        ink_right = e.x_bearing + e.width;
    }
    // The word space is the width of i minus 6, so i carries the typeface's
    // space in its width (centred, so i itself keeps even sides).
    double pen_advance = std::ceil(advance);
    if (c == 'i') pen_advance = std::max(pen_advance, std::round(m.space));
    double origin = kSideRoom + (pen_advance - advance) / 2;
    int width = static_cast<int>(pen_advance) + 2 * kSideRoom;
    // Keep all ink and its shadow inside the image.
    if (origin + ink_left < 0.5) {
        const double shift = 0.5 - (origin + ink_left);
        origin += shift;
        width += static_cast<int>(std::ceil(shift));
    }
    width = std::max(width, static_cast<int>(std::ceil(origin + ink_right + 2.5)));

    auto image = std::make_unique<Image>(width, kHeight);
    cairo_t* cr = image->cr();
    paint_glow(
        cr, width, kHeight,
        [&](cairo_t* g) {
            use_font(g, Face::Bold, m.size);
            cairo_move_to(g, origin + 1, m.baseline + 1.5);
            cairo_show_text(g, text);
        },
        2, hex(0x02030e), 0.85);
    use_font(cr, Face::Bold, m.size);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, kTopMargin, 0, m.baseline);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.80, 0.87, 1.0);
    cairo_set_source(cr, fill);
    cairo_move_to(cr, origin, m.baseline);
    cairo_show_text(cr, text);
    cairo_pattern_destroy(fill);
    return image;
}

}  // namespace menugen
