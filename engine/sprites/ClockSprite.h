// The countdown clock: a text sprite showing m:ss that counts down while
// it runs and tells its listener whenever the shown second changes.
#pragma once

#include "engine/sprites/TextSprite.h"

class ClockSprite;

class ClockListener {
public:
    virtual ~ClockListener() = default;
    virtual void on_time_changed(ClockSprite* clock) = 0;
};

class ClockSprite : public TextSprite {
public:
    ClockSprite();
    void tick(Uint32 now, Uint32 dt) override;
    virtual void set_time(Uint32 ms);
    Uint32 get_time() const { return remaining_ms; }

    Uint32 remaining_ms = 0;
    int running = 0;
    ClockListener* listener = nullptr;  // not owned
};
