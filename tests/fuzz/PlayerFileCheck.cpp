/*
 * Feeds arbitrary bytes to the player-file reader and returns an empty string when the outcome
 * holds up, or a short text naming the broken rule. The bytes are read into a slot already filled
 * with known values, so the reader's verdict can be compared with what it did to the slot. A
 * rejected file must leave the slot alone, a dropped game must be cleared, and an accepted record
 * must stay in range and survive being saved and read again. Memory held during the read is
 * limited in proportion to the file's size.
 */
#include <cstdio>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/fuzz/AllocationMeter.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

// The stream's own buffer, and what any reader may hold for itself; a
// count that made the reader allocate for bytes the file does not have
// (a whole puzzle order for a 110-byte file) goes well past it.
constexpr std::size_t fixed_allowance = 16 * 1024;

// A slot whose every field differs from a fresh one, so that any field a
// reader touches shows.
void fill_sentinel(Player& p) {
    p.name = "sentinel";
    p.score = 77;
    p.time_left_ms = 5000;
    p.play_time_ms = 123;
    p.in_progress = 1;
    p.is_empty = 0;
    p.is_current = 1;
    p.constellation = 3;
    p.planet = 2;
    p.new_planet = 1;
    p.planet_size = 500;
    p.background = 7;
    p.planets_collected = 4;
    for (int k = 0; k < 3; ++k) p.found[k] = 1;
    p.star_word = 1;
    p.last_found_word = 2;
    p.show_how_to_play = 0;
    p.puzzle_order = {9, 8, 7};
    p.puzzle_position = 1;
}

bool same_record(const Player& a, const Player& b) {
    // Goes over the whole array, not just the current puzzle's words, so a stray flag in an unused
    // place also counts as a difference.
    for (int k = 0; k < max_puzzle_words; ++k) {
        if (a.found[k] != b.found[k]) return false;
    }
    return a.name == b.name && a.score == b.score && a.time_left_ms == b.time_left_ms &&
           a.play_time_ms == b.play_time_ms && a.in_progress == b.in_progress &&
           a.is_empty == b.is_empty && a.is_current == b.is_current &&
           a.constellation == b.constellation && a.planet == b.planet &&
           a.new_planet == b.new_planet && a.planet_size == b.planet_size &&
           a.background == b.background && a.planets_collected == b.planets_collected &&
           a.star_word == b.star_word && a.last_found_word == b.last_found_word &&
           a.show_how_to_play == b.show_how_to_play && a.puzzle_order == b.puzzle_order &&
           a.puzzle_position == b.puzzle_position;
}

std::FILE* open_bytes(const std::uint8_t* data, std::size_t size) {
    // fmemopen may refuse a buffer of size zero, so an empty input becomes an empty temporary file
    // and still reaches the reader.
    if (size == 0) return std::tmpfile();
    // The cast is sound only because "rb" never writes through the pointer. The stream reads the
    // caller's bytes in place, so they must outlive it.
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

bool is_flag(int v) { return v == 0 || v == 1; }

// Every number the game uses as an index, checked against its table.
std::string out_of_table(const Player& p) {
    // Checked first because the next two tests use this count as their limit: with 4 collected,
    // planet may be 0 to 3 and new_planet -1 to 3.
    if (p.planets_collected < 1 || p.planets_collected > planet_count) return "planets collected";
    if (p.planet >= p.planets_collected) return "planet";
    if (p.new_planet != -1 &&
        (p.new_planet < 0 || static_cast<std::uint32_t>(p.new_planet) >= p.planets_collected)) {
        return "new planet";
    }
    if (p.constellation >= constellation_count) return "constellation";
    if (p.background >= background_count) return "background";
    if (p.planet_size < min_planet_size || p.planet_size > max_planet_size) return "planet size";
    if (!is_flag(p.in_progress) || !is_flag(p.is_empty) || !is_flag(p.is_current) ||
        !is_flag(p.show_how_to_play)) {
        return "a flag";
    }
    for (int f : p.found) {
        if (!is_flag(f)) return "a found flag";
    }
    if (p.name.size() >= 256 || p.name.find('\0') != std::string::npos) return "name";
    // Without an order there is no current puzzle, so the checks below cannot be made; that is
    // acceptable only when no game is in progress.
    if (p.puzzle_order.empty()) return p.in_progress ? "a game in progress without puzzles" : "";

    if (p.puzzle_order.size() != static_cast<std::size_t>(puzzle_count)) return "puzzle order size";
    // The right size, no entry out of range and none repeated together mean that each puzzle
    // number occurs exactly once.
    std::vector<bool> seen(puzzle_count, false);
    for (std::uint32_t n : p.puzzle_order) {
        if (n >= static_cast<std::uint32_t>(puzzle_count) || seen[n]) return "puzzle order entry";
        seen[n] = true;
    }
    // Must come before the calls of current_puzzle below, which need a position inside the order.
    if (p.puzzle_position >= p.puzzle_order.size()) return "puzzle position";
    const int count = puzzle_word_count(current_puzzle(p));
    if (p.star_word >= static_cast<std::uint32_t>(count)) return "star word";
    if (p.last_found_word >= static_cast<std::uint32_t>(count)) return "last found word";
    for (int k = count; k < max_puzzle_words; ++k) {
        if (p.found[k] != 0) return "found flag past the puzzle's words";
    }
    // A clock equal to the full round length passes, as at the very start of a round.
    if (p.time_left_ms > round_length_ms(current_puzzle(p))) return "clock past its round";
    return "";
}

// Returns what was left over, or an empty string. The name, planets_collected and the player's own
// flags are not looked at, since they may outlive a dropped game.
std::string game_not_cleared(const Player& p) {
    for (int f : p.found) {
        if (f != 0) return "found flags";
    }
    if (p.score != 0 || p.time_left_ms != 0 || p.in_progress != 0) return "score, clock or flag";
    if (p.constellation != 0 || p.planet != 0 || p.new_planet != 0 || p.background != 0 ||
        p.planet_size != min_planet_size) {
        return "pictures";
    }
    if (p.star_word != 0 || p.last_found_word != 0) return "words";
    if (!p.puzzle_order.empty() || p.puzzle_position != 0) return "puzzle order";
    return "";
}

// What the next save writes must read back to the same record.
std::string save_round_trip(const Player& p) {
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    if (out == nullptr) return "no memory stream";
    const bool written = write_player(p, out);
    // buffer and length are only dependable after a flush or close, so the stream is closed before
    // they are used.
    std::fclose(out);
    Player back;
    std::FILE* in = open_bytes(reinterpret_cast<const std::uint8_t*>(buffer), length);
    const PlayerFileRead result = in ? read_player(back, in) : PlayerFileRead::rejected;
    if (in) std::fclose(in);
    std::free(buffer);
    // The verdicts wait until both streams are closed and the buffer is freed, so no early return
    // leaks them. A failed write is named first, as it would also spoil the reading.
    if (!written) return "the record could not be written";
    // A dropped game fails here too: a record that was accepted once must be accepted whole again.
    if (result != PlayerFileRead::accepted) return "its saved file is not accepted";
    if (!same_record(back, p)) return "its saved file reads back differently";
    return "";
}

}  // namespace

std::string check_player_file(const std::uint8_t* data, std::size_t size) {
    Player before, p;
    fill_sentinel(before);
    fill_sentinel(p);
    std::FILE* f = open_bytes(data, size);
    if (f == nullptr) return "";
    PlayerFileRead result;
    std::size_t held = 0;
    {
        // The meter covers the read alone: the stream is opened before it, and the peak is taken
        // before any message or comparison allocates.
        AllocationMeter meter;
        result = read_player(p, f);
        held = meter.peak_bytes();
    }
    std::fclose(f);
    // For a 110-byte file the limit is 2 x 110 + 16384 = 16604 bytes.
    if (held > 2 * size + fixed_allowance) {
        return "reading a " + std::to_string(size) + "-byte file held " + std::to_string(held) +
               " bytes";
    }

    switch (result) {
        case PlayerFileRead::rejected:
            return same_record(p, before) ? "" : "a rejected file changed the slot";
        case PlayerFileRead::game_dropped: {
            const std::string kept = game_not_cleared(p);
            if (!kept.empty()) return "a dropped game kept its " + kept;
            // The order is empty and in_progress is 0 by now, so this covers the fields up to the
            // name and ends at the empty order.
            const std::string bad = out_of_table(p);
            return bad.empty() ? "" : "a dropped game left the " + bad + " outside its table";
        }
        case PlayerFileRead::accepted: {
            const std::string bad = out_of_table(p);
            if (!bad.empty()) return "an accepted file has its " + bad + " outside its table";
            const std::string trip = save_round_trip(p);
            return trip.empty() ? "" : "an accepted record: " + trip;
        }
    }
    // Reached only if the reader returns a value that matches none of the cases.
    return "an unknown result";
}
