// The deep-space backdrop under every full-screen menu picture: a dark
// gradient, two soft nebula clouds and a field of stars.
#pragma once

#include "tools/gen_menu_images/Canvas.h"

namespace menugen {

struct SpaceLook {
    uint64_t seed;
    Rgb cloud_a;                  // the larger cloud
    Rgb cloud_b;                  // the second hue
    double centre_ax, centre_ay;  // where cloud a gathers (0..1 of the screen)
    double centre_bx, centre_by;
    double brightness;  // overall nebula strength, about 0.5..1
};

// Paints the whole image opaquely.
void paint_space(Image& image, const SpaceLook& look);

// A faint constellation: bright stars at the points, joined in order by thin
// lines, as a quiet echo of the play field's star patterns.
void paint_constellation(cairo_t* cr, const double (*points)[2], int count);

// A lit sphere with an atmosphere rim, light from the upper left.
void paint_planet(cairo_t* cr, double cx, double cy, double r, Rgb lit, Rgb dark, Rgb rim,
                  uint64_t seed);

}  // namespace menugen
