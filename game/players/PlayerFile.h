// The five player files, "player0.dat" to "player4.dat" in the per-user
// folder: one record and its saved game each, big-endian.
//
// A file is checked before anything in it is used: a file that cannot be
// trusted (wrong magic, cut before the end of its fixed fields, a name
// field that does not fit) leaves the slot reset; a file whose header is
// sound but whose game is damaged keeps the player and drops only the game.
// Either way the next save first keeps the damaged file aside under a
// second name (see E2::SavedFile). The fields are read in order, and bytes
// after the last one are not part of the record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/players/Player.h"

constexpr std::uint32_t player_file_magic = 0x8B95186F;

enum class PlayerFileRead {
    accepted,      // every field read and within its range
    game_dropped,  // the player kept, the game in progress reset
    rejected,      // nothing used: the record stays as it was
};

// "player" + slot + ".dat".
std::string player_file_name(int slot);

// True when every byte was handed to the stream without error.
bool write_player(const Player& p, std::FILE* f);
// Reads a whole file from its current position to its end.
PlayerFileRead read_player(Player& p, std::FILE* f);

// All five slots from the per-user folder, then the current player.
void load_players();
// All five files into the per-user folder; false when any slot failed,
// each file that could not be saved named on stderr with the reason.
bool save_players();

// The same, with the files in `folder` (tests use a temporary one).
void load_players_from(const std::string& folder);
bool save_players_to(const std::string& folder);
