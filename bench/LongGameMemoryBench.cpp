// Peak resident memory of one session of 1, 5, 10 and 20 rounds, played on
// the soak's copy of the game (the shipping program plus its exit report of
// peak resident memory) through the harness: a named player with a game in
// progress goes from the title to the play screen, finds every word of each
// round's puzzle, closes the bonus panel that follows, and after the last
// round goes back to the main menu and quits. Run by hand:
//   build/bench/long_game_memory_bench [rounds...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/play/RoundRules.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/harness/Harness.h"

namespace {

const std::string folder = ".local/share/Quorrel/Lumivane Tarsel/";

// A frame costs 30 virtual ms; a key goes in every 30 ms.
constexpr int key_ms = 30;
constexpr int play_at_ms = 6000;
constexpr int go_at_ms = 8000;
// The end-of-round wait: particles and the score's count-up (100 points a
// second) settle; then the panel's lock of 1000 ms.
constexpr int particles_settle_ms = 3500;
constexpr int panel_lock_ms = 2000;

std::string player_bytes(const Player& p) {
    std::FILE* f = std::tmpfile();
    if (!f || !write_player(p, f)) return std::string();
    std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    const std::size_t got = std::fread(&bytes[0], 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

std::string word_text(const Puzzle& puzzle, int k) {
    const StoredWord w = puzzle_word_out(puzzle, k);
    std::string s;
    for (int j = 0; j < stored_word_length(w); ++j) s += stored_word_letter(w, j);
    return s;
}

// Lines typing every word of the puzzle from `at`, which moves past them;
// the time the round's end has settled by.
int type_puzzle(std::string& script, int& at, const Puzzle& puzzle) {
    const int first = at;
    std::uint32_t points = 0, most = 0;
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) {
        const std::string word = word_text(puzzle, w);
        for (char c : word) {
            script += std::to_string(at) + " key " + c + "\n";
            at += key_ms;
        }
        script += std::to_string(at) + " key return\n";
        at += 150;
        const std::uint32_t p = word_points(static_cast<std::uint32_t>(word.size()), false);
        points += p;
        most = std::max(most, p);
    }
    points += most;  // whichever word is the star word counts twice
    return std::max(at, first + static_cast<int>(points) * 10) + particles_settle_ms;
}

struct Session {
    std::string script;
    std::uint32_t last_position = 0;
};

Session session_of(const Player& start, int rounds) {
    Session s;
    s.script = "frame-ms 30\n4000 key space\n" + std::to_string(play_at_ms) +
               " motion 512 211\n+0 buttondown left 512 211\n+20 buttonup left 512 211\n" +
               std::to_string(go_at_ms) + " key space\n+0 motion 1010 400\n";
    std::uint32_t position = start.puzzle_position;
    int at = go_at_ms + 200;
    for (int r = 0; r < rounds; ++r) {
        const Puzzle& puzzle = puzzle_at(static_cast<int>(start.puzzle_order[position]));
        const int settled = type_puzzle(s.script, at, puzzle);
        const int next_round = settled + panel_lock_ms;
        s.script += std::to_string(next_round) + " key return\n";
        at = next_round + 200;
        position = (position + 1) % static_cast<std::uint32_t>(puzzle_count);
    }
    s.script += std::to_string(at + 1000) + " key escape\n+2000 key escape\n+200 key return\n";
    s.last_position = position;
    return s;
}

long peak_resident_kb(const std::string& err) {
    const std::string tag = "peak resident: ";
    const std::size_t at = err.rfind(tag);
    return at == std::string::npos ? -1 : std::atol(err.c_str() + at + tag.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1, 5, 10, 20};

    std::srand(20);
    Player start;
    new_game(start);
    start.name = "Vega";
    start.is_empty = 0;
    start.is_current = 1;
    start.show_how_to_play = 0;

    for (int rounds : counts) {
        const Session s = session_of(start, rounds);
        harness::Options o;
        o.program = LONG_GAME;
        o.args = {"-w"};
        o.script = s.script;
        o.home_files = {{folder + player_file_name(0), player_bytes(start)}};
        o.timeout_ms = 600000;
        const harness::Result r = harness::run(o);
        // The rounds count only if the saved game went through all of them.
        Player after;
        const auto file = r.home_files.find(folder + player_file_name(0));
        bool played = false;
        if (file != r.home_files.end()) {
            std::FILE* f = std::tmpfile();
            std::fwrite(file->second.data(), 1, file->second.size(), f);
            std::rewind(f);
            played = read_player(after, f) == PlayerFileRead::accepted &&
                     after.puzzle_position == s.last_position;
            std::fclose(f);
        }
        const long kb = peak_resident_kb(r.err);
        std::printf("%2d rounds: peak resident %6ld kB (%.1f MB), %zu frames%s\n", rounds, kb,
                    kb / 1024.0, r.frames.size(),
                    r.exited && r.exit_code == 0 && played ? "" : "  [the session did not play through]");
        std::fflush(stdout);
    }
    return 0;
}
