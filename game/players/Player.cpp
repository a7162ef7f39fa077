#include "game/players/Player.h"

Player players[player_slot_count];
Player* current_player = &players[0];

void clear_game(Player& p) { static_cast<GameInProgress&>(p) = GameInProgress(); }

void reset_player(Player& p) {
    static_cast<PlayerProfile&>(p) = PlayerProfile();
    clear_game(p);
    // Letters exist only once a round's letters are built with the play
    // screen's Letter class; until then the slots only need clearing.
    for (int i = 0; i < round_letter_slots; ++i) {
        p.pool[i] = nullptr;
        p.word_slots[i] = nullptr;
    }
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
