// The play field's objects, shared by the play screen and the sprites it
// is made of: they exist from before the program starts until it ends, and
// the play screen fetches their images, places them and drives them.
#pragma once

#include <cstdint>

#include "engine/sprites/ParticleEngine.h"
#include "game/play/Background.h"
#include "game/play/Constellation.h"
#include "game/play/DistantStar.h"
#include "game/play/Planet.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"

class Surf;

constexpr int found_letter_rows = max_puzzle_words;
constexpr int found_letter_columns = round_letter_slots;
// Entries 0 to 49 are the planets' thumbnails; the last is left to the
// planet display (which keeps a borrowed handle per planet instead).
constexpr int planet_thumbnail_count = planet_count + 1;

extern DistantStar distant_stars[distant_star_count];
// The flashes and word particles of found words.
extern E2::ParticleEngine word_particles;
// The score's count-up sparks.
extern E2::ParticleEngine score_particles;
extern Constellation constellations[constellation_count];
extern Background backgrounds[background_count];
extern Planet planets[planet_count];
extern Surf* planet_thumbnails[planet_thumbnail_count];
// The opacity of each little letter of the word list, by word and letter:
// 0 not shown, 1 to 254 fading in, 255 shown.
extern std::uint8_t found_letter_alpha[found_letter_rows][found_letter_columns];
// The planet size drawn now: it rises toward the player's planet size and
// drops at once when that is lower.
extern std::uint32_t displayed_planet_size;

// How long the letters take: a scatter, each half of a word's compaction
// (the pause, then the slide), one letter moved to the word or the pool.
constexpr std::uint32_t scatter_move_ms = 300;
constexpr std::uint32_t compact_move_ms = 100;
constexpr std::uint32_t letter_move_ms = 200;

// The record's constellation and background among the play field's.
Constellation& current_constellation(const Player& p);
Background& current_background(const Player& p);
