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

struct Player {
    Player();
    ~Player() = default;
    // The record owns its round's letters; a copy would own them twice.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::string name;
    std::uint32_t score;
    std::uint32_t time_left_ms;
    std::uint32_t play_time_ms;  // over all games
    int in_progress;
    int is_empty;
    std::uint32_t constellation;             // < 6
    std::uint32_t planet;                    // < planets_collected
    std::int32_t new_planet;                 // won last round, shown next; -1 when none
    std::uint32_t planet_size;               // 256 to 1024
    std::uint32_t background;                // < 20
    std::uint32_t planets_collected;         // 1 to 50; planet 0 from the start
    Letter* pool[round_letter_slots];        // owned
    Letter* word_slots[round_letter_slots];  // owned
    int found[max_puzzle_words];
    std::uint32_t star_word;
    std::uint32_t last_found_word;
    int show_how_to_play;
    std::vector<std::uint32_t> puzzle_order;  // a permutation of the puzzles once a game started
    std::uint32_t puzzle_position;            // index in puzzle_order
    int is_current;
};

extern Player players[player_slot_count];
extern Player* current_player;

// Back to an empty slot; is_current stays as it was.
void reset_player(Player& p);
// reset_player for slots 0 to 4; other numbers do nothing.
void reset_player_slot(unsigned slot);
Player& player_record(int slot);
bool is_current_player(const Player& p);
void select_player(int slot);
// The play time of all five records, skipping times and sums that no
// longer fit a signed 32-bit number.
std::uint32_t total_play_time();
