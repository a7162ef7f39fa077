#include "game/players/Player.h"

Player players[player_slot_count];
Player* current_player = &players[0];

Player::Player()
    : score(0),
      time_left_ms(0),
      play_time_ms(0),
      in_progress(0),
      is_empty(1),
      constellation(0),
      planet(0),
      new_planet(0),
      planet_size(256),
      background(0),
      planets_collected(1),
      pool{},
      word_slots{},
      found{},
      star_word(0),
      last_found_word(0),
      show_how_to_play(1),
      puzzle_position(0),
      is_current(0) {
    reset_player(*this);
}

void reset_player(Player& p) {
    p.name = "empty";
    p.score = 0;
    p.time_left_ms = 0;
    p.play_time_ms = 0;
    p.in_progress = 0;
    p.is_empty = 1;
    p.constellation = 0;
    p.planet = 0;
    p.new_planet = 0;
    p.planet_size = 256;
    p.background = 0;
    p.planets_collected = 1;
    // Letters exist only once a round's letters are built with the play
    // screen's Letter class; until then the slots only need clearing.
    for (int i = 0; i < round_letter_slots; ++i) {
        p.pool[i] = nullptr;
        p.word_slots[i] = nullptr;
    }
    for (int& f : p.found) f = 0;
    p.star_word = 0;
    p.last_found_word = 0;
    p.show_how_to_play = 1;
    p.puzzle_order.clear();
    p.puzzle_position = 0;
}

void reset_player_slot(unsigned slot) {
    if (slot < static_cast<unsigned>(player_slot_count)) reset_player(players[slot]);
}

Player& player_record(int slot) { return players[slot]; }

bool is_current_player(const Player& p) { return &p == current_player; }

void select_player(int slot) {
    for (Player& p : players) p.is_current = 0;
    players[slot].is_current = 1;
    current_player = &players[slot];
    current_player->is_empty = 0;
}

std::uint32_t total_play_time() {
    constexpr std::uint32_t limit = 0x7FFFFFFE;
    std::uint32_t sum = 0;
    for (const Player& p : players) {
        if (p.play_time_ms <= limit && sum <= limit) sum += p.play_time_ms;
    }
    return sum;
}
