/*
 * Defines the one shared set of play field objects and picks out those a player's record refers to
 * by index.
 */
#include "game/play/PlayField.h"

DistantStar distant_stars[distant_star_count];
E2::ParticleEngine word_particles;
E2::ParticleEngine score_particles;
Constellation constellations[constellation_count];
Background backgrounds[background_count];
Planet planets[planet_count];
// All null until images are fetched.
Surf* planet_thumbnails[planet_thumbnail_count] = {};
std::uint8_t found_letter_alpha[found_letter_rows][found_letter_columns] = {};
std::uint32_t displayed_planet_size = min_planet_size;

// The index is not checked: it must be below constellation_count.
Constellation& current_constellation(const Player& p) { return constellations[p.constellation]; }

Background& current_background(const Player& p) { return backgrounds[p.background]; }
