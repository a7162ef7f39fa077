// Drawing helpers shared by every part of the game-image generator: a cairo
// canvas that owns its surface, the one typeface, label placement, soft
// glows and the shared colours of the art direction.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace gameimg {

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t);
Rgb hex(unsigned rgb);

// An ARGB32 image surface with its context. Move-only.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied native ARGB words, row by row (stride = width).
    uint32_t* pixels();

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

enum class Align { left, centre, right };

// Selects the typeface at `size` pixels on `cr`.
void use_font(cairo_t* cr, double size);

// Width of a label's ink at `size`.
double text_width(cairo_t* cr, const std::string& text, double size);

// Adds a label's outline to the current path. The label's capital letters
// stand centred on `mid_y` (so descenders do not shift a line), and `x` is
// its left end, centre or right end by `align`.
void text_path(cairo_t* cr, const std::string& text, double size, double x, double mid_y,
               Align align = Align::centre);

// Rounded-rectangle path.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Box-blurs a canvas three times in place: close to a Gaussian of about
// `radius` pixels. Used for glows and haze.
void blur(Canvas& canvas, int radius);

// Paints `src` onto `dst` at (x, y) with the given cairo operator and opacity.
void composite(Canvas& dst, const Canvas& src, double x, double y, double opacity = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER);

// A label in the house style: pale text with a soft coloured glow around it
// and a faint dark shadow under it, so it reads on any part of a dark scene.
struct LabelStyle {
    Rgb fill{0.93f, 0.97f, 1.f};
    Rgb fill_low{0.72f, 0.86f, 1.f};  // bottom of the vertical fill gradient
    Rgb glow{0.35f, 0.75f, 1.f};
    double glow_opacity = 0.8;
    int glow_radius = 6;
    double shadow_opacity = 0.6;
};
void draw_label(Canvas& canvas, const std::string& text, double size, double x, double mid_y,
                const LabelStyle& style, Align align = Align::centre);

// Writes the canvas as the game's PNG or JPEG container; false on failure.
bool save_png(const Canvas& canvas, const std::string& path);
bool save_jpeg(const Canvas& canvas, const std::string& path);

}  // namespace gameimg
