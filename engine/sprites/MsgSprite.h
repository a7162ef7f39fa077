// An image that fades in, holds and fades out each time it is restarted:
// the play screen's announcements.
#pragma once

#include "engine/sprites/Sprite.h"

class MsgSprite : public Sprite {
public:
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;

    void restart();
    void set_timing(Uint32 fade_in, Uint32 hold, Uint32 fade_out);
    Uint32 get_elapsed_ms() const { return elapsed_ms; }

private:
    void queue_at_alpha(int alpha);

    Uint32 elapsed_ms = 0;
    Uint32 fade_in_ms = 200;
    Uint32 hold_ms = 3000;
    Uint32 fade_out_ms = 1000;
};
