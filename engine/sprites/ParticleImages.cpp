#include "engine/sprites/ParticleImages.h"

#include <string>

#include "engine/gfx/SurfCache.h"

Surf* particle_images[kParticleImageCount] = {};

void load_particle_images() {
    for (int i = 0; i < kParticleImageCount; ++i) {
        particle_images[i] =
            SurfCache::instance().get_deferred(".i/game/particles/p" + std::to_string(i) + ".png");
    }
}

void unload_particle_images() {
    for (Surf* surf : particle_images) {
        if (surf) surf->unload();
    }
}
