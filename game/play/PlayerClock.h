// The round clock: a countdown that keeps the current player's record in
// step, so that a game saved at any moment resumes with the time shown.
#pragma once

#include "engine/sprites/ClockSprite.h"

class PlayerClock : public ClockSprite {
public:
    void set_time(Uint32 ms) override;
};
