// The twelve particle images, shared by every particle of the game. They
// are ordinary entries of the global image store: preloaded with
// everything else, and unloaded and reloaded with it around a change of
// video mode.
#pragma once

#include <string>

class Surf;

constexpr int kParticleImageCount = 12;

// ".i/game/particles/p0.png" to "p11.png"; null until load_particle_images.
extern Surf* particle_images[kParticleImageCount];

// The file of particle image i.
std::string particle_image_file(int i);

// Fetches the handles from the global SurfCache, queued for preloading.
void load_particle_images();
