// BlitJob: one deferred draw. Displays describe their drawing as jobs; the
// BlitJobManager compares them with the previous frame's and replays them
// only where something changed. Jobs are small and made by the hundred
// every frame, so they live in the small-object pool.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <ostream>

#include "engine/gfx/Colour.h"
#include "engine/platform/Rect.h"
#include "engine/platform/Vec2.h"

class ProfileTimer;
class Surf;

constexpr int kBlitJobTimerCount = 16;
// "display-surf-matte" ... "display-im", in the order of BlitJob::exec's
// paths: surf by mode, scaled surf by mode, rect by mode, im.
extern ProfileTimer blit_job_timers[kBlitJobTimerCount];

class BlitJob {
public:
    // Kind, in bits 0-2 of `flags`.
    static constexpr uint32_t surf = 1;  // the image of sp into r, scaled to r's size
    static constexpr uint32_t im = 2;    // the image of sp as a mask tinting with cl
    static constexpr uint32_t rect = 4;  // r filled with cl
    static constexpr uint32_t kind_mask = 0x07;
    // Blend mode, in bits 3-7.
    static constexpr uint32_t matte = 8;
    static constexpr uint32_t alpha = 16;
    static constexpr uint32_t additive = 32;
    static constexpr uint32_t multiply = 64;
    static constexpr uint32_t dodge = 128;
    static constexpr uint32_t mode_mask = 0xF8;

    uint32_t flags = 0;
    Surf* sp = nullptr;
    E2::Rect<int> r;
    E2::Colour cl = 0x000000FF;
    uint8_t ai = 0;

    BlitJob() = default;
    // A surface handle with a zero-sized rectangle takes the image's size.
    BlitJob(uint32_t kind, uint32_t mode, Surf* sp, const E2::Rect<int>& r, E2::Colour cl, int ai);
    // The image's own size at a position (0 x 0 while it is not loaded).
    BlitJob(uint32_t kind, uint32_t mode, Surf* sp, const E2::Vec2<int>& pos, E2::Colour cl,
            int ai);

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // Field by field; the handle by identity, never by its pixels.
    bool operator==(const BlitJob& o) const {
        return flags == o.flags && sp == o.sp && cl == o.cl && ai == o.ai && r == o.r;
    }
    bool operator!=(const BlitJob& o) const { return !(*this == o); }

    // Draws the job, confined to the screen's clip rectangle (see the
    // implementation for how each kind is kept inside it).
    void exec(SDL_Surface* screen) const;

    // True when the job's rectangle shares a pixel with `area`. Computed
    // on the full-width fields, so a job far off screen never wraps into it.
    bool intersects(const E2::Rect<int>& area) const;

    void print(std::ostream& out) const;
};
