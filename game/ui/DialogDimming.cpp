/*
 * Hands one translucent rectangle, as large as the given surface, to the blit job manager; without
 * a surface nothing is queued.
 */
#include "game/ui/DialogDimming.h"

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"

namespace {

constexpr int dimming_alpha = 51;

}  // namespace

void queue_dialog_dimming(SDL_Surface* screen) {
    if (!screen) return;
    BlitJobManager::instance().add(BlitJob(BlitJob::rect, BlitJob::alpha, nullptr,
                                           E2::Rect<int>(0, 0, screen->w, screen->h), 0x000000FF,
                                           dimming_alpha));
}
