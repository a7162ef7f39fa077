/*
 * Gathers the paths from the tables and functions that the sound, font, pointer and particle code
 * expose, so an entry added to one of those tables is listed without a change here; duplicates are
 * kept.
 */
#include "engine/frame/ResourcePaths.h"

#include "engine/audio/SoundHandles.h"
#include "engine/sprites/MenuFont.h"
#include "engine/sprites/ParticleImages.h"
#include "engine/sprites/PointerSprite.h"

std::vector<std::string> engine_resource_paths() {
    std::vector<std::string> paths;
    for (const SoundFile& f : kSoundFiles) paths.emplace_back(f.path);
    for (const MusicFile& f : kMusicFiles) paths.emplace_back(f.path);
    for (const auto& glyph : menu_glyph_files()) paths.push_back(glyph.second);
    paths.emplace_back(PointerSprite::normal_image_file);
    paths.emplace_back(PointerSprite::pressed_image_file);
    for (int i = 0; i < kParticleImageCount; ++i) paths.push_back(particle_image_file(i));
    return paths;
}
