/*
 * Fills the shared table with one cache handle per numbered file; Particle::display picks its
 * image from it by index.
 */
#include "engine/sprites/ParticleImages.h"

#include <string>

#include "engine/gfx/SurfCache.h"

Surf* particle_images[kParticleImageCount] = {};

std::string particle_image_file(int i) {
    return ".i/game/particles/p" + std::to_string(i) + ".png";
}

void load_particle_images() {
    for (int i = 0; i < kParticleImageCount; ++i)
        particle_images[i] = SurfCache::instance().get_deferred(particle_image_file(i));
}
