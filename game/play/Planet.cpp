#include "game/play/Planet.h"

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/ZoomCache.h"
#include "game/play/PlayField.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"

namespace {

void queue(Surf* image, const E2::Rect<int>& r) {
    BlitJobManager::instance().add(
        BlitJob(BlitJob::surf, BlitJob::alpha, image, r, 0x000000FF, 255));
}

}  // namespace

Planet::Planet() : settled("tmp", nullptr) {}

Planet::~Planet() {
    // The copy belongs to the zoom cache; the handle must not free it.
    settled.surface = nullptr;
}

void Planet::display(SDL_Surface*) {
    settled.surface = nullptr;
    if (!Surf::is_loaded(surf)) return;
    const std::uint32_t d = displayed_planet_size;
    const std::uint32_t w = static_cast<std::uint32_t>(surf->width());
    const std::uint32_t h = static_cast<std::uint32_t>(surf->height());
    if (d == max_planet_size) {
        // Zero width and height: the picture's own size.
        queue(surf, E2::Rect<int>(x - static_cast<int>(w / 2), y - static_cast<int>(h / 2), 0, 0));
        return;
    }
    const int sw = static_cast<int>((w * d) >> 10);
    const int sh = static_cast<int>((h * d) >> 10);
    // A zero size would mean the picture's own size to the blit job.
    if (sw == 0 || sh == 0) return;
    const E2::Rect<int> r(x - sw / 2, y - sh / 2, sw, sh);
    if (d != current_player->planet_size) {
        queue(surf, r);
        return;
    }
    SDL_Surface* copy = ZoomCache::instance().get(surf->surface, static_cast<int32_t>(d));
    if (!copy) return;
    settled.surface = copy;
    queue(&settled, r);
}
