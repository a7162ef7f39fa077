// Helpers for tests that run the game under the harness: a run of the
// program, saved files as bytes and back, a prepared player, the words of
// a round's puzzle, script lines that type them or click, and what a
// screenshot shows.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/menus/OptionsFile.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/scores/HighScoresFile.h"
#include "game/words/WordList.h"
#include "tests/engine/TempDir.h"
#include "tests/harness/Harness.h"

namespace gamerun {

// The saved files' folder below the harness's home.
inline const std::string folder = ".local/share/Quorrel/Lumivane Tarsel/";

inline std::string player_file(int slot) { return folder + player_file_name(slot); }

// Whatever a writer puts into a stream, as bytes.
template <typename Write>
std::string written_bytes(Write write) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(f != nullptr && write(f));
    if (!f) return std::string();
    std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

inline std::string file_bytes(const Player& p) {
    return written_bytes([&p](std::FILE* f) { return write_player(p, f); });
}

inline std::string file_bytes(const HighScoreTable& table) {
    return written_bytes([&table](std::FILE* f) { return write_high_scores_file(table, f); });
}

// A big-endian 32-bit value, as the saved files store it.
inline std::string be32(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// "options.dat" with any values, also ones the game would never write.
inline std::string options_bytes(int fullscreen, std::uint32_t sound, std::uint32_t music,
                                 std::uint32_t effects) {
    return be32(options_file_magic) + std::string(1, static_cast<char>(fullscreen)) + be32(sound) +
           be32(music) + be32(effects);
}

// A named player with no game; with the rules seen (0), the title leads
// straight to the main menu.
inline std::string named_player(const std::string& name, bool current, int show_how_to_play = 0) {
    Player p;
    p.name = name;
    p.is_empty = 0;
    p.is_current = current ? 1 : 0;
    p.show_how_to_play = show_how_to_play;
    return file_bytes(p);
}

// Reads a player file's bytes into `p`.
inline PlayerFileRead read_bytes(Player& p, const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    if (!f) return PlayerFileRead::rejected;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    const PlayerFileRead result = read_player(p, f);
    std::fclose(f);
    return result;
}

// The record a run left in a slot's file, which must be there and sound.
inline void read_saved(const harness::Result& r, int slot, Player& p) {
    const auto it = r.home_files.find(player_file(slot));
    ASSERT_NE(it, r.home_files.end()) << "slot " << slot;
    EXPECT_EQ(read_bytes(p, it->second), PlayerFileRead::accepted) << "slot " << slot;
}

// Whether the harness log of the run whose home is `home` came to a line
// of that kind within the time (looked at once at least).
inline bool log_reaches(const std::string& home, const std::string& kind, int timeout_ms) {
    const std::string log = home + "/../harness.log";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    do {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kind + " ", 0) == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (true);
}

// Puts the files into the folder of saved games below the data home; its path.
inline std::string saved_games_in(const test::TempDir& data_home, const std::map<std::string, std::string>& files) {
    const std::string folder = data_home / "Quorrel/Lumivane Tarsel";
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) test::write_file(folder + "/" + name, bytes);
    return folder;
}

#ifdef LUMIVANE_TARSEL
// Runs the shipping program over `script` from a home folder holding
// `home_files`, and expects it to end by itself with status 0. (The soak,
// which runs its own copy of the game, is not given the shipping program.)
inline harness::Result run_game(const std::string& script,
                                const std::map<std::string, std::string>& home_files = {},
                                std::vector<std::string> args = {"-w"}) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = std::move(args);
    // Frames that cost virtual time keep the fades to a few frames each.
    o.script = "frame-ms 30\n" + script;
    o.home_files = home_files;
    harness::Result r = harness::run(o);
    EXPECT_FALSE(r.timed_out) << r.describe();
    EXPECT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.exit_code, 0) << r.describe();
    return r;
}
#endif

// Escape opens the quit dialog and Return confirms it.
inline std::string quit_from_main_menu(int at_ms) {
    return std::to_string(at_ms) + " key escape\n+200 key return\n";
}

// A named player with a game begun from a fixed seed: the current one,
// Vega, unless told otherwise.
inline void prepare(Player& p, unsigned seed, const std::string& name = "Vega",
                    bool current = true) {
    std::srand(seed);
    new_game(p);
    p.name = name;
    p.is_empty = 0;
    p.is_current = current ? 1 : 0;
}

inline std::string word_of(const Puzzle& puzzle, int k) {
    const StoredWord w = puzzle_word_out(puzzle, k);
    std::string s;
    for (int j = 0; j < stored_word_length(w); ++j) s += stored_word_letter(w, j);
    return s;
}

// Letters over all the puzzle's words, and over the words a record found.
inline std::uint32_t total_letters(const Puzzle& puzzle) {
    std::uint32_t total = 0;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        total += static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
    return total;
}

inline std::uint32_t found_letters(const Player& p) {
    const Puzzle& puzzle = current_puzzle(p);
    std::uint32_t n = 0;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        if (p.found[w]) n += static_cast<std::uint32_t>(puzzle_word_length(puzzle, w));
    return n;
}

inline int found_flags(const Player& p) {
    int n = 0;
    for (int f : p.found) n += f != 0;
    return n;
}

// Script lines typing `word` from `at` ms, one key every 30 ms, then Return.
inline std::string type_word(int at, const std::string& word) {
    std::ostringstream s;
    for (char c : word) {
        s << at << " key " << c << "\n";
        at += 30;
    }
    s << at << " key return\n";
    return s.str();
}

// Types each word in turn from `at`, which moves past the last one.
inline std::string type_words(int& at, const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) {
        s += type_word(at, w);
        at += 30 * static_cast<int>(w.size()) + 150;
    }
    return s;
}

// Three minutes a round, half a minute less when the longest word has seven letters.
inline std::uint32_t round_time(const Puzzle& puzzle) {
    return puzzle_longest_length(puzzle) == 7 ? 150000 : 180000;
}

// A left click at `point` ("x y"), the pointer moved there first.
inline std::string click(int at_ms, const char* point) {
    const std::string t = std::to_string(at_ms);
    return t + " motion " + point + "\n" + t + " buttondown left " + point +
           "\n+20 buttonup left " + point + "\n";
}

// From a fresh home: the splash, a key on the title, a name typed on the
// new-player screen, Play on the main menu (at 512, 211), and Play on the
// first-time rules (at 512, 718), which begins the game behind the go
// panel. The clock of time() starts at a fixed second, so the game's
// shuffle is the same every run.
inline std::string first_start_to_the_round() {
    return "epoch 1700000000\n"
           "4000 key space\n"
           "5500 key v\n+50 key e\n+50 key g\n+50 key a\n+100 key return\n" +
           click(8000, "512 211") + click(10000, "512 718");
}
constexpr int first_start_go_ms = 12000;

// An image of the bundle as 0xAARRGGBB words, row by row.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};

inline Picture picture(const std::string& path) {
    Picture pic;
    SDL_RWops* rw = SDL_RWFromFile((std::string(E2_BUNDLE_CONTENTS) + "/" + path).c_str(), "rb");
    if (!rw) return pic;
    SDL_RWseek(rw, 8, RW_SEEK_SET);  // the files' prefix
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return pic;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0x00FF0000,
                                          0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_SetAlpha(decoded, 0, 255);  // copy the alpha as it is
    SDL_BlitSurface(decoded, nullptr, s, nullptr);
    pic.w = s->w;
    pic.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        pic.argb.insert(pic.argb.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(decoded);
    return pic;
}

// The dialogs' dimming of the field: black at alpha 51 over each channel.
inline std::uint32_t dimmed(std::uint32_t c) {
    return static_cast<std::uint32_t>(static_cast<int>(c) + ((-static_cast<int>(c) * 51) >> 8));
}

inline std::uint32_t as_is(std::uint32_t c) { return c; }

// Whether every opaque pixel of `pic` is on the screenshot at (x, y),
// through `channel` (the dimming, or none).
inline bool shows(const harness::Image& shot, const Picture& pic, int x, int y,
                  std::uint32_t (*channel)(std::uint32_t) = as_is) {
    int opaque = 0;
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            const std::uint32_t c = pic.argb[static_cast<std::size_t>(py * pic.w + px)];
            if (c >> 24 != 255) continue;
            ++opaque;
            const std::uint32_t want = channel((c >> 16) & 0xFF) << 24 |
                                       channel((c >> 8) & 0xFF) << 16 | channel(c & 0xFF) << 8 |
                                       0xFF;
            if (shot.pixel(x + px, y + py) != want) return false;
        }
    return opaque > 0;
}

}  // namespace gamerun
