// The look of the menu's controls: pill buttons in their four states and
// their glows, panels, check-box frames, slider tracks and titles. Every
// image that shows one of these draws it through here, so they match.
#pragma once

#include <string>

#include "tools/gen_menu_images/Canvas.h"

namespace menugen {

enum class ButtonState { Up, Over, Down, Off };

namespace palette {
const Rgb kText = hex(0xe6eeff);
const Rgb kTextDim = hex(0xa9b6dd);
const Rgb kAccent = hex(0x7fd8ff);
const Rgb kAccentDeep = hex(0x3a66ff);
const Rgb kLavender = hex(0xc2b2ff);
const Rgb kGold = hex(0xffd98a);
const Rgb kNavy = hex(0x0a0d2c);
}  // namespace palette

// Inset of the pill inside a button image: the margins hold the glow's halo.
struct ButtonFrame {
    int width, height;
    int inset_x, inset_y;
    double label_size;
};

void draw_button(Image& image, const ButtonFrame& frame, const std::string& label,
                 ButtonState state);
void draw_button_glow(Image& image, const ButtonFrame& frame);

// A translucent rounded panel with a lit border and a soft outer glow.
void draw_panel(Image& image, double x, double y, double w, double h, double radius,
                double fill_alpha);

// The outline of a check box; `lit` is the checked look.
void draw_box_frame(cairo_t* cr, double x, double y, double size, bool lit);

// The groove of a slider, the size of its clickable track.
void draw_slider_track(cairo_t* cr, double x, double y, double w, double h);

// A screen heading, centred on x.
void draw_title(Image& image, const std::string& text, double cx, double baseline, double size);

// A keyboard key with its name, for the rules picture; returns its width.
double draw_key(cairo_t* cr, const std::string& name, double x, double y, double height);

// A small moon carrying a letter, centred on (cx, cy).
void draw_letter_moon(cairo_t* cr, char letter, double cx, double cy, double r);

// A five-pointed star.
void draw_star_shape(cairo_t* cr, double cx, double cy, double outer, double inner);

}  // namespace menugen
