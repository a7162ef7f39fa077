#include "game/play/DistantStar.h"

#include <algorithm>

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"
#include "engine/platform/RandomFraction.h"
#include "engine/sprites/RandomVec2.h"

namespace {

// min(base + trunc(r * span), base + span), the random length of a phase.
std::uint32_t random_ms(std::uint32_t base, std::uint32_t span) {
    const std::uint32_t v =
        base + static_cast<std::uint32_t>(E2::random_fraction() * static_cast<float>(span));
    return std::min(v, base + span);
}

}  // namespace

void DistantStar::respawn() {
    active = 1;
    elapsed = 0;
    set_position(E2::RandomVec2InRect<int>(0, 0, 1024, 768)());
    // The draws in exactly this order, so that a seeded round repeats.
    fade_in = random_ms(250, 750);
    hold = random_ms(1000, 19000);
    fade_out = random_ms(250, 750);
    scale = std::min(E2::random_fraction() * 0.6f + 0.2f, 0.8f);
    pause = random_ms(2000, 3000);
}

void DistantStar::tick(Uint32, Uint32 dt) {
    if (!active) return;
    elapsed += dt;
    if (elapsed > fade_in + hold + fade_out + pause) respawn();
}

void DistantStar::display(SDL_Surface*) {
    if (!Surf::is_loaded(surf)) return;
    std::uint32_t e = elapsed;
    int a;
    if (e < fade_in) {
        a = static_cast<int>(static_cast<float>(e) * 255.0f / static_cast<float>(fade_in));
    } else if ((e -= fade_in) < hold) {
        a = 255;
    } else if ((e -= hold) < fade_out) {
        a = 255 - static_cast<int>(static_cast<float>(e) * 255.0f / static_cast<float>(fade_out));
    } else {
        return;  // the pause
    }
    const int w = static_cast<int>(scale * static_cast<float>(surf->width()));
    const int h = static_cast<int>(scale * static_cast<float>(surf->height()));
    // A zero size would mean the picture's own size to the blit job.
    if (w <= 0 || h <= 0) return;
    BlitJobManager::instance().add(
        BlitJob(BlitJob::surf, BlitJob::additive, surf, E2::Rect<int>(x, y, w, h), 0x000000FF, a));
}
