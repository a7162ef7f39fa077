// The round's letter moons: made afresh for every round from the puzzle's
// longest word, owned by the player record.
#pragma once

#include "engine/sprites/ButtonSprite.h"

struct Player;

// Replaces the record's letters with those of its puzzle's longest word,
// each loaded and telling `listener` of its presses, shuffled over the
// eight pool slots (a seven-letter word's empty one too) and standing on
// the star of its slot in the record's constellation.
void build_round_letters(Player& p, ButtonSprite::Listener* listener);
