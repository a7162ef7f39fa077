// Drawing helpers shared by every menu image: surfaces, colours, rounded
// shapes, blurred glows and Comfortaa text through cairo's FreeType support.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace menugen {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to cairo's 0..1 channels.
Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);

// An ARGB32 surface with its context, cleared to transparent.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Small deterministic generator; every image seeds its own so that the
// threads never change a byte of the output.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next();
    double uniform() { return next() * (1.0 / 4294967296.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

enum class Face { Light, Regular, Bold };

// Opens the three Comfortaa faces once, before any drawing thread starts.
bool load_fonts(const std::string& dir);
void use_font(cairo_t* cr, Face face, double pixel_size);
double text_advance(cairo_t* cr, const std::string& text);

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Three box passes per axis: close to a gaussian of about `radius` pixels.
// Works on premultiplied data, which is the right space to blur in.
void blur(cairo_surface_t* surface, int radius);

// Paints a soft light around whatever `shape` fills: the shape is drawn into
// a mask of the target's size, blurred, and the colour painted through it.
void paint_glow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape,
                int radius, Rgb colour, double strength);

// Turns an image whose alpha holds a light's fall-off into an image for
// additive drawing: colour from `outer` (faint) to `inner` (bright), alpha kept.
void colour_by_alpha(cairo_surface_t* surface, Rgb outer, Rgb inner);

enum class Align { Left, Centre, Right };

// One line of text at baseline y with a soft glow behind it.
void glow_text(cairo_t* cr, int width, int height, const std::string& text, Face face, double size,
               double x, double baseline, Align align, Rgb fill, Rgb glow, double glow_strength,
               int glow_radius);

// Plain text, aligned on x at baseline y; returns the advance.
double draw_text(cairo_t* cr, const std::string& text, double x, double baseline, Align align);

// Word-wrapped paragraph in the current font; returns the baseline after the
// last line.
double draw_paragraph(cairo_t* cr, const std::string& text, double x, double baseline,
                      double max_width, double line_height);

}  // namespace menugen
