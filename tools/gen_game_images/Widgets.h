// The house look of panels and buttons, shared by the play-field panels,
// the four play buttons, the in-game main-menu button and the dialogs.
#pragma once

#include <string>

#include "tools/gen_game_images/Draw.h"

namespace gameimg {

// A glassy navy panel with a cyan rim in the rectangle (x, y, w, h).
// `opaque` makes the body fully opaque (for panels that other images patch).
void draw_panel(Canvas& canvas, double x, double y, double w, double h, double radius,
                bool opaque = false);

enum class ButtonState { up, over, down, off };

struct ButtonShape {
    int width, height;
    double inset;  // room left around the body for the additive glow
    double label_size;
};

// One state image of a labelled button.
bool make_button(const ButtonShape& shape, const std::string& label, ButtonState state,
                 const std::string& file);

// The glow added over a button of this shape when the pointer is on it:
// bright colour with alpha as fall-off, hugging the button's outline.
bool make_button_glow(const ButtonShape& shape, const std::string& file);

}  // namespace gameimg
