#include "game/players/PlayerFile.h"

#include <utility>
#include <vector>

#include "engine/platform/BigEndianFile.h"
#include "engine/platform/SavedFile.h"
#include "game/players/AppDataFolder.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

// Magic, version and the name's count, before the name's bytes.
constexpr long bytes_before_name = 12;
// Far beyond the 14 letters the name prompt accepts; keeps a damaged count
// from making a huge file look plausible.
constexpr std::uint32_t max_name_count = 256;

// Each slot's file, which remembers a damaged read until the save that
// keeps it aside.
E2::SavedFile player_files[player_slot_count] = {
    {player_file_name(0), "the player"}, {player_file_name(1), "the player"},
    {player_file_name(2), "the player"}, {player_file_name(3), "the player"},
    {player_file_name(4), "the player"},
};

// The fields that follow the name in fixed places, in file order. Writing,
// reading and the file's size all walk this one list, so a field added
// here is written, read and counted alike.
template <class Record, class Visitor>
void for_each_fixed_field(Record& r, Visitor& v) {
    v.u32(r.score);
    v.u32(r.time_left_ms);
    v.u32(r.play_time_ms);
    v.flag(r.in_progress);
    v.flag(r.is_empty);
    v.flag(r.is_current);
    v.u32(r.constellation);
    v.u32(r.planet);
    v.s32(r.new_planet);
    v.u32(r.planet_size);
    v.u32(r.background);
    v.u32(r.planets_collected);
    v.u32(r.star_word);
    v.u32(r.last_found_word);
    v.u32(r.puzzle_position);
    for (auto& flag : r.found) v.flag(flag);
}

std::uint8_t flag_byte(int flag) { return static_cast<std::uint8_t>(flag & 0xFF); }

int read_flag(std::FILE* f) { return read_u8(f) != 0 ? 1 : 0; }

struct FieldWriter {
    std::FILE* f;
    void u32(std::uint32_t v) { write_u32(f, v); }
    void s32(std::int32_t v) { write_s32(f, v); }
    void flag(int v) { write_u8(f, flag_byte(v)); }
};

struct FieldReader {
    std::FILE* f;
    void u32(std::uint32_t& v) { v = read_u32(f); }
    void s32(std::int32_t& v) { v = read_s32(f); }
    void flag(int& v) { v = read_flag(f); }
};

struct FieldCounter {
    long bytes = 0;
    void u32(std::uint32_t) { bytes += 4; }
    void s32(std::int32_t) { bytes += 4; }
    void flag(int) { bytes += 1; }
};

// A file's record as read, checked before any of it reaches a slot.
struct FileRecord : PlayerProfile, GameInProgress {
    int is_current = 0;
    std::uint32_t order_count = 0;
};

// Bytes from the first byte after the name field up to and including the
// order count; then come 4 bytes per order entry and the last flag.
long fields_after_name() {
    FileRecord r;
    FieldCounter counter;
    for_each_fixed_field(r, counter);
    return counter.bytes + 4;
}

long bytes_left(std::FILE* f) {
    const long start = std::ftell(f);
    if (start < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    if (std::fseek(f, start, SEEK_SET) != 0 || end < start) return -1;
    return end - start;
}

// The name as read_string gave it must be exactly the count's bytes with
// the NUL last and no NUL inside.
bool name_is_sound(const std::string& name, std::uint32_t count, std::FILE* f) {
    if (count == 0) return name.empty();
    if (name.size() != count - 1 || name.find('\0') != std::string::npos) return false;
    if (std::fseek(f, -1, SEEK_CUR) != 0) return false;
    return read_u8(f) == 0 && file_read_ok(f);
}

void read_fixed(std::FILE* f, FileRecord& v) {
    FieldReader reader{f};
    for_each_fixed_field(v, reader);
    v.order_count = read_u32(f);
}

bool is_permutation_of_puzzles(const std::vector<std::uint32_t>& order) {
    if (order.size() != static_cast<std::size_t>(puzzle_count)) return false;
    std::vector<bool> seen(puzzle_count, false);
    for (std::uint32_t n : order) {
        if (n >= static_cast<std::uint32_t>(puzzle_count) || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}

// Whether the saved game can be resumed without any index leaving its
// table: the planet, constellation and background pictures, the puzzle
// order, the round's puzzle and its word flags; and with a clock that
// its round could have shown.
bool game_is_sound(const FileRecord& v) {
    const std::vector<std::uint32_t>& order = v.puzzle_order;
    if (v.planets_collected < 1 || v.planets_collected > planet_count) return false;
    if (v.constellation >= constellation_count || v.background >= background_count) return false;
    if (v.planet >= v.planets_collected) return false;
    if (v.new_planet != -1 &&
        (v.new_planet < 0 || static_cast<std::uint32_t>(v.new_planet) >= v.planets_collected)) {
        return false;
    }
    if (v.planet_size < min_planet_size || v.planet_size > max_planet_size) return false;
    if (order.empty()) return v.in_progress == 0;
    if (!is_permutation_of_puzzles(order) || v.puzzle_position >= order.size()) return false;
    const Puzzle& puzzle = puzzle_at(static_cast<int>(order[v.puzzle_position]));
    if (v.time_left_ms > round_length_ms(puzzle)) return false;
    const int count = puzzle_word_count(puzzle);
    if (v.star_word >= static_cast<std::uint32_t>(count)) return false;
    if (v.last_found_word >= static_cast<std::uint32_t>(count)) return false;
    for (int k = count; k < max_puzzle_words; ++k) {
        if (v.found[k] != 0) return false;
    }
    return true;
}

void pick_current_player() {
    for (int slot = 0; slot < player_slot_count; ++slot) {
        if (players[slot].is_current) {
            select_player(slot);
            return;
        }
    }
}

}  // namespace

std::string player_file_name(int slot) { return "player" + std::to_string(slot) + ".dat"; }

bool write_player(const Player& p, std::FILE* f) {
    write_u32(f, player_file_magic);
    write_u32(f, 0);  // version
    write_string(f, p.name);
    FieldWriter writer{f};
    for_each_fixed_field(p, writer);
    write_u32(f, static_cast<std::uint32_t>(p.puzzle_order.size()));
    for (std::uint32_t n : p.puzzle_order) write_u32(f, n);
    write_u8(f, flag_byte(p.show_how_to_play));
    return file_write_ok(f);
}

PlayerFileRead read_player(Player& p, std::FILE* f) {
    const long size = bytes_left(f);
    if (size < 0) return PlayerFileRead::rejected;
    const std::uint32_t magic = read_u32(f);
    if (!file_read_ok(f) || magic != player_file_magic) return PlayerFileRead::rejected;
    read_u32(f);  // version

    // The name's count decides where every later field lies, so it must
    // fit the file before the name is read.
    const std::uint32_t name_count = read_u32(f);
    if (!file_read_ok(f) || name_count > max_name_count) return PlayerFileRead::rejected;
    const long header_size =
        bytes_before_name + static_cast<long>(name_count) + fields_after_name();
    if (size < header_size || std::fseek(f, -4, SEEK_CUR) != 0) return PlayerFileRead::rejected;
    const std::string name = read_string(f);
    if (!file_read_ok(f) || !name_is_sound(name, name_count, f)) return PlayerFileRead::rejected;
    FileRecord v;
    read_fixed(f, v);
    if (!file_read_ok(f)) return PlayerFileRead::rejected;

    p.name = name;
    p.play_time_ms = v.play_time_ms;
    p.is_empty = v.is_empty;
    p.is_current = v.is_current;

    // Then the order and the last flag, in file order; bytes after them
    // are not part of the record. A count no record can hold leaves the
    // place of the flag unknown, so nothing after it is read.
    const bool count_ok = v.order_count == 0 || v.order_count == puzzle_count;
    bool whole = count_ok && size >= header_size + 4 * static_cast<long>(v.order_count) + 1;
    if (whole) {
        v.puzzle_order.reserve(v.order_count);
        for (std::uint32_t i = 0; i < v.order_count; ++i) v.puzzle_order.push_back(read_u32(f));
        v.show_how_to_play = read_flag(f);
        whole = file_read_ok(f);
    }
    if (whole) p.show_how_to_play = v.show_how_to_play;
    if (!whole || !game_is_sound(v)) {
        clear_game(p);
        if (v.planets_collected >= 1 && v.planets_collected <= planet_count) {
            p.planets_collected = v.planets_collected;
        }
        return PlayerFileRead::game_dropped;
    }
    static_cast<GameInProgress&>(p) = std::move(static_cast<GameInProgress&>(v));
    p.planets_collected = v.planets_collected;
    return PlayerFileRead::accepted;
}

void load_players_from(const std::string& folder) {
    for (int slot = 0; slot < player_slot_count; ++slot) {
        reset_player(players[slot]);
        Player& p = players[slot];
        player_files[slot].read(player_files[slot].path_in(folder), [&p](std::FILE* f) {
            return read_player(p, f) == PlayerFileRead::accepted;
        });
    }
    pick_current_player();
}

bool save_players_to(const std::string& folder) {
    bool all_saved = true;
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const Player& p = players[slot];
        all_saved = player_files[slot].save(player_files[slot].path_in(folder),
                                            [&p](std::FILE* f) { return write_player(p, f); }) &&
                    all_saved;
    }
    return all_saved;
}

void load_players() { load_players_from(app_data_folder()); }

bool save_players() { return save_players_to(app_data_folder()); }
