// A horizontal slider: the sprite's image is the knob, dragged or jumping
// to a click on the track; its value runs 0..1 over the knob's travel.
#pragma once

#include "engine/sprites/Sprite.h"

class HSliderSprite : public Sprite {
public:
    HSliderSprite();

    bool on_mouse_move(int px, int py, bool no_button_held) override;
    bool on_mouse_down(int px, int py) override;
    bool on_mouse_up(int px, int py) override;
    bool contains(int px, int py) override;

    virtual float get_value();
    // Values come from saved files: kept to 0..1.
    virtual void set_value(float v);

    int dragging = 0;
    int min_x = 0;
    int max_x = 1024;
    E2::Rect<int> track;  // screen coordinates

private:
    int clamp_to_travel(int px) const;
};
