// The round's constellation: the picture of eight joined stars on which the
// pool letters stand. Star j is where pool slot j puts its letter's
// top-left corner, kept relative to the picture so that the letters follow
// it wherever it is placed.
#pragma once

#include "engine/platform/Vec2.h"
#include "engine/sprites/Sprite.h"

constexpr int constellation_star_count = 8;

class Constellation : public Sprite {
public:
    // Star j's place: the constellation's position plus this offset.
    E2::Vec2<int> star_position(int j) {
        const E2::Vec2<int> at = get_position();
        return E2::Vec2<int>(at.x + star_offsets[j].x, at.y + star_offsets[j].y);
    }

    E2::Vec2<int> star_offsets[constellation_star_count];
};
