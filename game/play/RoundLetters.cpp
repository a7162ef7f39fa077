/*
 * Turns the puzzle's longest word into letter sprites held in the player's pool. The shuffle comes
 * before the placing, because a star belongs to a slot and not to a letter.
 */
#include "game/play/RoundLetters.h"

#include <algorithm>
#include <iterator>

#include "engine/gfx/SurfCache.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/players/RandomShuffle.h"
#include "game/words/WordList.h"

void build_round_letters(Player& p, ButtonSprite::Listener* listener) {
    const StoredWord word = puzzle_longest_word(current_puzzle(p));
    const int n = std::min(stored_word_length(word), round_letter_slots);
    // Must precede the loop, which overwrites the pool's pointers and would leak the old letters.
    delete_round_letters(p);
    for (int k = 0; k < n; ++k) {
        auto* letter = new Letter(stored_word_letter(word, k));
        p.pool[k] = letter;
        letter->init(SurfCache::instance());
        if (listener) letter->add_listener(listener);
    }
    shuffle_by_rand(std::begin(p.pool), std::end(p.pool));
    Constellation& stars = current_constellation(p);
    for (int j = 0; j < round_letter_slots; ++j) {
        if (p.pool[j]) p.pool[j]->set_position(stars.star_position(j));
    }
}
