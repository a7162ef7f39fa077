/*
 * Keeps the fixed table of player records and the pointer to the selected one. Resets assign fresh
 * base-class values over a record, while its letters go through one delete routine that the
 * destructor shares. That routine frees them through a registered function pointer, as the letter
 * class is only declared here.
 */
#include "game/players/Player.h"

Player players[player_slot_count];
Player* current_player = &players[0];

namespace {

LetterDeleter letter_deleter = nullptr;

}  // namespace

Player::~Player() { delete_round_letters(*this); }

// The cast limits the assignment to the game part of the record.
void clear_game(Player& p) { static_cast<GameInProgress&>(p) = GameInProgress(); }

void reset_player(Player& p) {
    static_cast<PlayerProfile&>(p) = PlayerProfile();
    clear_game(p);
    delete_round_letters(p);
}

void reset_player_slot(unsigned slot) {
    if (slot < static_cast<unsigned>(player_slot_count)) reset_player(players[slot]);
}

Player& player_record(int slot) { return players[slot]; }

bool is_current_player(const Player& p) { return &p == current_player; }

void select_player(int slot) {
    // All flags are cleared first, so exactly one slot ends up current.
    for (Player& p : players) p.is_current = 0;
    players[slot].is_current = 1;
    current_player = &players[slot];
    // Selecting a slot also marks it as used.
    current_player->is_empty = 0;
}

std::uint32_t total_play_time() {
    constexpr std::uint32_t limit = 0x7FFFFFFE;
    std::uint32_t sum = 0;
    for (const Player& p : players) {
        // Both operands are at most 0x7FFFFFFE, so the addition cannot wrap; once the sum passes
        // the limit, later slots add nothing.
        if (p.play_time_ms <= limit && sum <= limit) sum += p.play_time_ms;
    }
    return sum;
}

LetterDeleter set_letter_deleter(LetterDeleter deleter) {
    const LetterDeleter before = letter_deleter;
    letter_deleter = deleter;
    return before;
}

// A letter's slots are nulled before it is deleted, so no slot is left pointing at freed memory.
void delete_round_letters(Player& p) {
    Letter** const slots[] = {p.pool, p.word_slots};
    for (Letter** row : slots) {
        for (int i = 0; i < round_letter_slots; ++i) {
            Letter* const letter = row[i];
            if (!letter) continue;
            // A letter found in two slots is deleted once.
            for (Letter** any : slots)
                for (int j = 0; j < round_letter_slots; ++j)
                    if (any[j] == letter) any[j] = nullptr;
            if (letter_deleter) letter_deleter(letter);
        }
    }
}
