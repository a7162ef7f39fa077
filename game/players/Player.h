// The five player slots: each record holds a player's name and that
// player's game in progress. Plain data with free functions; the screens
// read and write the fields directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Letter;

constexpr int player_slot_count = 5;
constexpr int round_letter_slots = 8;
constexpr int max_puzzle_words = 36;
constexpr std::uint32_t min_planet_size = 256;

// The game in progress as it stands before a game starts. These values are
// the only statement of it: the record's reset, the file reader's dropping
// of a damaged game and new_game all start from a fresh GameInProgress.
struct GameInProgress {
    std::uint32_t score = 0;
    std::uint32_t time_left_ms = 0;
    int in_progress = 0;
    std::uint32_t constellation = 0;              // < 6
    std::uint32_t planet = 0;                     // < planets_collected
    std::int32_t new_planet = 0;                  // won last round, shown next; -1 when none
    std::uint32_t planet_size = min_planet_size;  // 256 to 1024
    std::uint32_t background = 0;                 // < 20
    int found[max_puzzle_words] = {};
    std::uint32_t star_word = 0;
    std::uint32_t last_found_word = 0;
    std::vector<std::uint32_t> puzzle_order;  // a permutation of the puzzles once a game started
    std::uint32_t puzzle_position = 0;        // index in puzzle_order
};

// What an empty slot holds besides its game: kept from game to game.
struct PlayerProfile {
    std::string name = "empty";
    std::uint32_t play_time_ms = 0;  // over all games
    int is_empty = 1;
    std::uint32_t planets_collected = 1;  // 1 to 50; planet 0 from the start
    int show_how_to_play = 1;
};

struct Player : PlayerProfile, GameInProgress {
    Player() = default;
    ~Player();
    // The record owns its round's letters; a copy would own them twice.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Letter* pool[round_letter_slots] = {};        // owned
    Letter* word_slots[round_letter_slots] = {};  // owned
    int is_current = 0;
};

extern Player players[player_slot_count];
extern Player* current_player;

// Back to an empty slot, its letters deleted; is_current stays as it was.
void reset_player(Player& p);
// reset_player for slots 0 to 4; other numbers do nothing.
void reset_player_slot(unsigned slot);
// The game back to its fresh values; the profile and the letters stay.
void clear_game(Player& p);
Player& player_record(int slot);
bool is_current_player(const Player& p);
void select_player(int slot);
// The play time of all five records, skipping times and sums that no
// longer fit a signed 32-bit number.
std::uint32_t total_play_time();

// The record owns its round's letters, but their class belongs to the play
// field, a layer above the records: the play field registers how a letter
// is deleted before it makes the first one. Returns the one set before.
using LetterDeleter = void (*)(Letter*);
LetterDeleter set_letter_deleter(LetterDeleter deleter);
// Deletes every letter of the pool and the word slots, each once, and
// empties all sixteen slots.
void delete_round_letters(Player& p);
