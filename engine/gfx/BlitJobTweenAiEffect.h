// BlitJobTweenAiEffect: fades the opacity of everything on screen from one
// value to another over a duration.
#pragma once

#include <cstdint>

#include "engine/gfx/BlitJobEffect.h"

class BlitJobTweenAiEffect : public BlitJobEffect {
public:
    BlitJobTweenAiEffect(uint8_t from, uint8_t to, uint32_t duration);

    // A job at full opacity takes `current`; any other is scaled by it.
    void apply(BlitJob& job) override;
    // Advances by `elapsed`; `now` is not needed.
    void tick(uint32_t now, uint32_t elapsed) override;
    bool is_alive() const override { return elapsed < duration; }

    uint8_t from;
    uint8_t to;
    uint32_t duration;
    uint32_t elapsed = 0;
    int32_t current;
};
