/*
 * The knob's x is the only store of the value: get_value derives it from x and set_value writes x.
 * A press on the knob starts a drag, while a press elsewhere on the track moves the knob at once
 * without starting one.
 */
#include "engine/sprites/HSliderSprite.h"

#include <algorithm>
#include <cmath>

HSliderSprite::HSliderSprite() {
    wants_mouse_motion = 1;
    wants_mouse_buttons = 1;
}

float HSliderSprite::get_value() {
    return static_cast<float>(x - min_x) / static_cast<float>(max_x - min_x);
}

void HSliderSprite::set_value(float v) {
    // NaN and out-of-range values would put the knob off its track.
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    // Cut to a whole pixel, so the value read back may differ slightly: over 0 to 1024, 0.3 gives
    // x = 307, which reads as about 0.2998.
    x = static_cast<int>(static_cast<float>(min_x) + v * static_cast<float>(max_x - min_x));
}

int HSliderSprite::clamp_to_travel(int px) const { return std::min(std::max(px, min_x), max_x); }

bool HSliderSprite::contains(int px, int py) {
    if (Sprite::contains(px, py)) return true;
    return track.x <= px && px < track.x + track.w && track.y <= py && py < track.y + track.h;
}

bool HSliderSprite::on_mouse_down(int px, int py) {
    if (Sprite::contains(px, py))
        dragging = 1;
    else
        x = clamp_to_travel(px);
    return true;
}

bool HSliderSprite::on_mouse_move(int px, int, bool no_button_held) {
    // Sprite::proc_event passes on a release only if it lands on the slider, so a drag let go
    // elsewhere ends here.
    if (no_button_held) {
        dragging = 0;
        return false;
    }
    if (!dragging) return false;
    x = clamp_to_travel(px);
    return true;
}

bool HSliderSprite::on_mouse_up(int, int) {
    dragging = 0;
    return true;
}
