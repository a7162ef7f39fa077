// The soak: seeded random input over every screen of the game, keys,
// clicks, drags, motion, focus changes, words of the round's own puzzle,
// quits and restarts, session after session over the same saved files, on
// the harness's virtual clock. After every session the program must have
// ended cleanly (no crash, no sanitizer report) and every file it left
// must read back whole. The seed makes every run the same, so a failure
// replays; its message names the seed.
//
//   LT_SOAK_MINUTES  virtual minutes each test plays (default: a few)
//   LT_SOAK_SEED     the first test's seed (default 16); test k plays seed + k
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/menus/OptionsFile.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/scores/HighScoresFile.h"
#include "game/words/WordList.h"
#include "tests/StarPoints.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;
using Files = std::map<std::string, std::string>;
using Random = std::mt19937_64;

constexpr unsigned default_seed = 16;
// Enough to pass through every screen several times in each test, little
// enough for CI: the tests run side by side.
constexpr unsigned default_minutes = 8;

unsigned env_number(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

int uniform(Random& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

bool chance(Random& random, double p) { return std::bernoulli_distribution(p)(random); }

template <typename T>
const T& pick(Random& random, const std::vector<T>& from) {
    return from[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(from.size()) - 1))];
}

// ---- The input.

// Where the screens have something to press: the main menu's column, the
// menus' main-menu and play buttons, the rules' check boxes, the options'
// boxes and sliders, the player rows and their side buttons, the panels'
// buttons, the go panel, the play buttons and the letter moons on the
// stars of the constellations.
std::vector<std::pair<int, int>> hot_spots() {
    std::vector<std::pair<int, int>> spots = {
        {512, 211}, {512, 313}, {512, 415}, {512, 517}, {512, 619}, {512, 728}, {512, 718},
        {512, 700}, {30, 710},  {120, 712}, {480, 540}, {480, 599}, {340, 510}, {660, 510},
        {512, 510}, {512, 380}, {240, 493}, {380, 493}, {522, 493}, {663, 493}, {880, 720}};
    for (int row = 0; row < player_slot_count; ++row) {
        spots.emplace_back(300, 186 + 101 * row);
        spots.emplace_back(906, 208 + 101 * row);
    }
    for (const auto& constellation : test_layout::star_points)
        for (const test_layout::StarPoint& star : constellation)
            spots.emplace_back(star.x + 25, star.y + 25);
    return spots;
}

const std::vector<int> slider_rows = {304, 387, 467};

const std::vector<std::string> other_keys = {
    "return", "return",   "return",    "kp_enter", "escape",   "space",  "space",
    "space",  "tab",      "backspace", "delete",   "lctrl",    "rctrl",  "up",
    "down",   "left",     "right",     "home",     "end",      "0",      "7",
    "kp3",    "kp_minus", "f1",        "lshift",   "capslock", "pageup", "insert"};

// One session's script: events at virtual times, sorted before writing.
class ScriptBuilder {
public:
    explicit ScriptBuilder(Random& random) : random_(random) {}

    void at(int t, const std::string& event) { events_.push_back({t, order_++, event}); }

    std::string point() {
        static const std::vector<std::pair<int, int>> spots = hot_spots();
        if (chance(random_, 0.3)) {
            return std::to_string(uniform(random_, 0, 1023)) + " " +
                   std::to_string(uniform(random_, 0, 767));
        }
        const auto& [x, y] = pick(random_, spots);
        return std::to_string(std::clamp(x + uniform(random_, -8, 8), 0, 1023)) + " " +
               std::to_string(std::clamp(y + uniform(random_, -8, 8), 0, 767));
    }

    std::string key() {
        std::string k;
        if (chance(random_, 0.6)) {
            k = std::string(1, static_cast<char>('a' + uniform(random_, 0, 25)));
        } else {
            k = pick(random_, other_keys);
        }
        if (chance(random_, 0.08)) k += " mod=lshift";
        if (chance(random_, 0.02)) k = "q mod=lmeta";  // Cmd-Q
        return k;
    }

    // One thing a player does, from `t`; returns when it is done.
    int action(int t, const std::vector<std::string>& words) {
        const int kind = uniform(random_, 0, 99);
        if (kind < 34) {
            at(t, "key " + key());
            return t;
        }
        if (kind < 38) {
            const std::string k = key();
            const std::string name = k.substr(0, k.find(' '));
            at(t, "keydown " + k);
            at(t + uniform(random_, 30, 900), "keyup " + name);
            return t;
        }
        if (kind < 48 && !words.empty()) return type(t, pick(random_, words));
        if (kind < 52) return play_a_while(t, words);
        if (kind < 53) {
            // A burst: a handful of actions in the same millisecond, as a
            // stalled frame would hand them over.
            for (int i = uniform(random_, 3, 30); i > 0; --i) action(t, words);
            return t;
        }
        if (kind < 74) {
            const std::string p = point();
            at(t, "motion " + p);
            at(t, "buttondown left " + p);
            at(t + uniform(random_, 10, 250), "buttonup left " + p);
            return t;
        }
        if (kind < 78) {
            // A slider's knob pulled along its track.
            const int y = pick(random_, slider_rows);
            int x = uniform(random_, 340, 680);
            at(t, "motion " + std::to_string(x) + " " + std::to_string(y));
            at(t, "buttondown left " + std::to_string(x) + " " + std::to_string(y));
            for (int i = uniform(random_, 1, 6); i > 0; --i) {
                t += uniform(random_, 10, 200);
                x = std::clamp(x + uniform(random_, -120, 120), 0, 1023);
                at(t, "motion " + std::to_string(x) + " " + std::to_string(y));
            }
            at(t + uniform(random_, 0, 100),
               "buttonup left " + std::to_string(x) + " " + std::to_string(y));
            return t;
        }
        if (kind < 88) {
            for (int i = uniform(random_, 1, 5); i > 0; --i) {
                at(t, "motion " + point());
                t += uniform(random_, 5, 80);
            }
            return t;
        }
        if (kind < 90) {
            const std::string p = point();
            const char* wheel = chance(random_, 0.5) ? "wheelup " : "wheeldown ";
            at(t, std::string("buttondown ") + wheel + p);
            at(t, std::string("buttonup ") + wheel + p);
            return t;
        }
        if (kind < 92) {
            const std::string p = point();
            at(t, "buttondown right " + p);
            at(t + uniform(random_, 10, 200), "buttonup right " + p);
            return t;
        }
        if (kind < 98) {
            // Focus, the mouse or the whole window lost for a while.
            static const std::vector<std::string> flags = {"input", "mouse", "active",
                                                           "input|mouse"};
            const std::string f = pick(random_, flags);
            at(t, "active 0 " + f);
            if (chance(random_, 0.9)) at(t + uniform(random_, 0, 8000), "active 1 " + f);
            return t;
        }
        at(t, "expose");
        return t;
    }

    // Play on the main menu, Play on the first-time rules, a key for the go
    // panel, then words and letters for a while: a way into the play
    // screen that random clicks find too seldom. Elsewhere these do
    // whatever they do there.
    int play_a_while(int t, const std::vector<std::string>& words) {
        for (const char* button : {"512 211", "512 718"}) {
            at(t, std::string("motion ") + button);
            at(t, std::string("buttondown left ") + button);
            at(t + 20, std::string("buttonup left ") + button);
            t += 1500;
        }
        at(t, "key space");
        for (int end = t + uniform(random_, 5000, 60000); t < end;) {
            t += uniform(random_, 100, 2500);
            if (!words.empty() && chance(random_, 0.6)) {
                t = type(t, pick(random_, words));
            } else {
                at(t, std::string("key ") + static_cast<char>('a' + uniform(random_, 0, 25)));
                if (chance(random_, 0.3)) at(t + 50, "key return");
            }
        }
        return t;
    }

    // A word's letters and Return.
    int type(int t, const std::string& word) {
        const int step = uniform(random_, 20, 120);
        for (char c : word) {
            at(t, std::string("key ") + c);
            t += step;
        }
        at(t, "key return");
        return t;
    }

    // A pause between two actions: mostly short, now and then long enough
    // for a round's clock to run out.
    int pause() {
        const int kind = uniform(random_, 0, 99);
        if (kind < 70) return uniform(random_, 20, 400);
        if (kind < 90) return uniform(random_, 400, 3000);
        if (kind < 98) return uniform(random_, 3000, 20000);
        return uniform(random_, 20000, 90000);
    }

    std::string text() {
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.t < b.t; });
        std::string s;
        for (const Event& e : events_) s += std::to_string(e.t) + " " + e.text + "\n";
        return s;
    }

private:
    struct Event {
        int t;
        int order;
        std::string text;
    };
    Random& random_;
    std::vector<Event> events_;
    int order_ = 0;
};

struct Session {
    std::vector<std::string> args;
    std::string script;
    int length_ms = 0;
};

Session make_session(Random& random, unsigned epoch, const std::vector<std::string>& words) {
    Session s;
    s.length_ms =
        chance(random, 0.2) ? uniform(random, 2000, 20000) : uniform(random, 20000, 480000);
    s.args = {"-w"};
    if (chance(random, 0.3)) s.args.push_back("-A");
    if (chance(random, 0.1)) s.args.push_back("-R");
    if (chance(random, 0.1)) {
        s.args.push_back("-r");
        s.args.push_back(pick(random, std::vector<std::string>{"1", "4", "16", "32"}));
    }
    if (chance(random, 0.1)) s.args.push_back("-m");
    if (chance(random, 0.1)) s.args.push_back("-P");

    ScriptBuilder b(random);
    for (int t = uniform(random, 0, 5000); t < s.length_ms; t += b.pause()) t = b.action(t, words);

    // The end: the window closed, or the main menu's quit asked for (from
    // wherever the session is, so Escape first goes back), and in any case
    // the window closed a little later.
    int end = s.length_ms;
    if (chance(random, 0.4)) {
        for (int i = 0; i < 3; ++i) {
            b.at(end, "key escape");
            b.at(end + 300, "key return");
            end += 1500;
        }
    }
    b.at(end, "quit");
    s.script = "frame-ms " + pick(random, std::vector<std::string>{"10", "20", "30", "30", "50"}) +
               "\nepoch " + std::to_string(epoch) + "\n" + b.text();
    return s;
}

// ---- The saved files.

// The record the game would take as current: the first marked, else slot 0.
int current_slot(const Player (&p)[player_slot_count]) {
    for (int slot = 0; slot < player_slot_count; ++slot)
        if (p[slot].is_current) return slot;
    return 0;
}

bool read_players(const Files& files, Player (&p)[player_slot_count]) {
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const auto it = files.find(player_file(slot));
        if (it == files.end() || read_bytes(p[slot], it->second) != PlayerFileRead::accepted)
            return false;
    }
    return true;
}

// The words of the current player's round, those still to find several
// times over, and the words of the round after it.
std::vector<std::string> round_words(const Files& files) {
    Player p[player_slot_count];
    if (!read_players(files, p)) return {};
    Player& current = p[current_slot(p)];
    if (!current.in_progress) return {};
    std::vector<std::string> words;
    const Puzzle& puzzle = current_puzzle(current);
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        for (int copies = current.found[w] ? 1 : 6; copies > 0; --copies)
            words.push_back(word_of(puzzle, w));
    current.puzzle_position = (current.puzzle_position + 1) % puzzle_count;
    const Puzzle& next = current_puzzle(current);
    for (int w = 0; w < puzzle_word_count(next); ++w) words.push_back(word_of(next, w));
    return words;
}

// Now and then the current player's game, begun here if there is none, is
// set near the end of its round, with few words left and many planets
// collected, so that the random player reaches the ends of rounds and the
// bonus panels too.
void maybe_near_the_end(Random& random, Files& files) {
    if (!chance(random, 0.3)) return;
    Player p[player_slot_count];
    if (!read_players(files, p)) return;
    const int slot = current_slot(p);
    Player& current = p[slot];
    if (current.is_empty) return;
    if (!current.in_progress) {
        std::srand(static_cast<unsigned>(random()));
        new_game(current);
    }
    const Puzzle& puzzle = current_puzzle(current);
    const int left = uniform(random, 1, 3);
    for (int w = 0; w < puzzle_word_count(puzzle); ++w) current.found[w] = w >= left ? 1 : 0;
    current.planets_collected = pick(random, std::vector<std::uint32_t>{1, 47, 48, 49, 50});
    current.planet = 0;
    if (chance(random, 0.5))
        current.time_left_ms = static_cast<std::uint32_t>(uniform(random, 3000, 20000));
    files[player_file(slot)] = file_bytes(current);
}

std::vector<std::uint32_t> table_scores(const HighScoreTable& table) {
    std::vector<std::uint32_t> scores;
    for (const HighScoreRow& row : table) scores.push_back(score_of_text(row.score));
    return scores;
}

// The first fault in what a session left, or empty. `before` is what the
// session began with.
std::string fault_in(const Files& before, const Files& after) {
    for (const auto& [path, bytes] : after) {
        if (path.rfind(folder, 0) != 0) return "a file outside the game's folder: " + path;
        const std::string name = path.substr(folder.size());
        bool known = name == "options.dat" || name == "highscores.dat";
        for (int slot = 0; slot < player_slot_count; ++slot)
            known = known || name == player_file_name(slot);
        if (!known) return "an unexpected file: " + name;
    }
    Player p[player_slot_count];
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const auto it = after.find(player_file(slot));
        if (it == after.end()) return player_file_name(slot) + " is missing";
        if (read_bytes(p[slot], it->second) != PlayerFileRead::accepted)
            return player_file_name(slot) + " does not read back whole";
        if (file_bytes(p[slot]) != it->second)
            return player_file_name(slot) + " is not as its record writes it";
    }
    int current = 0;
    for (const Player& player : p) current += player.is_current;
    if (current > 1) return "more than one current player";

    const auto options = after.find(folder + "options.dat");
    if (options != after.end()) {
        std::string bytes = options->second;
        std::FILE* f = fmemopen(&bytes[0], bytes.size(), "rb");
        SavedOptions o;
        const bool read = f && read_options_file(f, o);
        if (f) std::fclose(f);
        if (!read || bytes.size() != static_cast<std::size_t>(options_file_size))
            return "options.dat does not read back";
        if (o.sound_percent > 100 || o.music_percent > 100 || o.effects_percent > 100)
            return "options.dat holds a level above 100";
    }

    const auto read_table = [](const Files& files, HighScoreTable& table) {
        const auto it = files.find(folder + "highscores.dat");
        if (it == files.end()) {
            table = default_high_scores();
            return true;
        }
        std::string bytes = it->second;
        std::FILE* f = fmemopen(&bytes[0], bytes.size(), "rb");
        const bool read = f && read_high_scores_file(table, f) == HighScoresRead::accepted;
        if (f) std::fclose(f);
        return read;
    };
    HighScoreTable old_table, new_table;
    if (!read_table(after, new_table)) return "highscores.dat does not read back";
    const std::vector<std::uint32_t> scores = table_scores(new_table);
    if (!std::is_sorted(scores.rbegin(), scores.rend())) return "the high scores are out of order";
    if (read_table(before, old_table)) {
        // Games only add rows: every old row is still there unless rows
        // that beat it pushed it off the end.
        std::size_t next = 0;
        for (const HighScoreRow& row : old_table) {
            while (next < new_table.size() &&
                   !(new_table[next].name == row.name && new_table[next].score == row.score))
                ++next;
            if (next == new_table.size()) {
                if (score_of_text(row.score) > scores.back())
                    return "the high score of " + row.name + " was lost";
                break;
            }
            ++next;
        }
    }
    return std::string();
}

// What the soak's copy of the game says at exit.
struct ExitFigures {
    std::size_t pool_blocks = 0, pool_bytes = 0;
    long peak_resident_kb = 0;
};

bool exit_figures(const std::string& err, ExitFigures& f) {
    const std::string::size_type at = err.rfind("pool high-water: ");
    return at != std::string::npos &&
           std::sscanf(err.c_str() + at,
                       "pool high-water: %zu blocks, %zu bytes; peak resident: %ld kB",
                       &f.pool_blocks, &f.pool_bytes, &f.peak_resident_kb) == 3;
}

// What the sessions did, as their files tell it: that the random player
// reached the screens and panels that write them.
struct Progress {
    int games_begun = 0, rounds_won = 0, games_lost = 0, planets_won = 0, options_saved = 0,
        players_changed = 0;

    void add(const Files& before, const Files& after) {
        Player old_p[player_slot_count], new_p[player_slot_count];
        const bool had_players = read_players(before, old_p);
        read_players(after, new_p);
        for (int slot = 0; slot < player_slot_count; ++slot) {
            const Player& o = old_p[slot];
            const Player& n = new_p[slot];
            if (had_players &&
                (o.name != n.name || o.is_empty != n.is_empty || o.is_current != n.is_current))
                ++players_changed;
            if (!n.puzzle_order.empty() && n.puzzle_order != o.puzzle_order) ++games_begun;
            if (n.puzzle_order == o.puzzle_order && n.puzzle_position != o.puzzle_position)
                ++rounds_won;
            if (o.in_progress && (!n.in_progress || n.puzzle_order != o.puzzle_order)) ++games_lost;
            if (n.planets_collected > o.planets_collected && o.name == n.name) ++planets_won;
        }
        const auto changed = [&](const std::string& name) {
            const auto a = before.find(folder + name), b = after.find(folder + name);
            return b != after.end() && (a == before.end() || a->second != b->second);
        };
        if (changed("options.dat")) ++options_saved;
    }
};

// The pool holds the blit jobs of a frame and the particles alive at once:
// a few thousand blocks at the most. A pool that kept what it should have
// given back would outgrow this in a long session.
constexpr std::size_t pool_bytes_bound = 1 << 20;

bool sanitizer_spoke(const std::string& err) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        if (err.find(mark) != std::string::npos) return true;
    return false;
}

// A failed session's script and files, and a script that runs it again
// by hand under the harness; the folder is returned.
std::string keep_for_replay(unsigned seed, int session, const Session& s, const Files& files) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("lumivane-soak-" + std::to_string(seed) + "-" + std::to_string(session));
    std::error_code ec;
    std::filesystem::create_directories(dir / "home", ec);
    std::ofstream(dir / "script.txt") << s.script;
    for (const auto& [path, bytes] : files) {
        std::filesystem::create_directories((dir / "home" / path).parent_path(), ec);
        std::ofstream(dir / "home" / path, std::ios::binary) << bytes;
    }
    std::string args;
    for (const std::string& a : s.args) args += " " + a;
    std::ofstream(dir / "replay.sh")
        << "#!/bin/sh\n# The failed session again, over a fresh copy of its files.\n"
           "cd \"$(dirname \"$0\")\" && rm -rf run && cp -r home run &&\n"
           "HOME=\"$PWD/run\" E2H_HOME=\"$PWD/run\" E2H_SCRIPT=\"$PWD/script.txt\" "
           "E2H_LOG=\"$PWD/log.txt\" E2H_OUT=\"$PWD\" SDL_VIDEODRIVER=dummy "
           "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD="
        << harness::preload_library() << " " << SOAK_GAME << args << "\n";
    std::filesystem::permissions(dir / "replay.sh", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, ec);
    return dir.string();
}

class SoakRun : public testing::TestWithParam<unsigned> {};

TEST_P(SoakRun, RandomInputOverEveryScreenKeepsTheFilesSound) {
    const unsigned seed = env_number("LT_SOAK_SEED", default_seed) + GetParam();
    const long total_ms = 60000L * env_number("LT_SOAK_MINUTES", default_minutes);
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " (LT_SOAK_SEED=" + std::to_string(seed) +
                 " and --gtest_filter='*/0' replay it)");
    Random random(seed);

    Files files;  // a first start
    long played_ms = 0;
    std::size_t pool_blocks = 0, pool_bytes = 0;
    long rss_kb = 0;
    int sessions = 0;
    Progress progress;
    while (played_ms < total_ms) {
        maybe_near_the_end(random, files);
        const Session s =
            make_session(random, 1700000000u + seed * 1000u + sessions, round_words(files));
        harness::Options o;
        o.program = SOAK_GAME;
        o.args = s.args;
        o.script = s.script;
        o.home_files = files;
        o.timeout_ms = 300000;
        const harness::Result r = harness::run(o);

        std::string fault;
        ExitFigures figures;
        if (r.timed_out) {
            fault = "the program did not end";
        } else if (!r.exited || r.exit_code != 0) {
            fault = "the program ended with status " + std::to_string(r.exit_code) + ", signal " +
                    std::to_string(r.signal);
        } else if (sanitizer_spoke(r.err)) {
            fault = "a sanitizer report";
        } else if (!exit_figures(r.err, figures)) {
            fault = "no pool figures at exit";
        } else if (figures.pool_bytes > pool_bytes_bound) {
            fault = "the pool grew to " + std::to_string(figures.pool_bytes) + " bytes";
        } else {
            fault = fault_in(files, r.home_files);
        }
        if (!fault.empty()) {
            FAIL() << "session " << sessions << " (" << s.length_ms << " ms): " << fault
                   << "\nkept for replay in " << keep_for_replay(seed, sessions, s, files)
                   << "\nstderr:\n"
                   << r.err.substr(0, 20000);
        }
        progress.add(files, r.home_files);
        pool_blocks = std::max(pool_blocks, figures.pool_blocks);
        pool_bytes = std::max(pool_bytes, figures.pool_bytes);
        rss_kb = std::max(rss_kb, figures.peak_resident_kb);
        std::printf(
            "session %d: %d ms, %zu frames; pool %zu blocks, %zu bytes; peak resident %ld kB\n",
            sessions, s.length_ms, r.frames.size(), figures.pool_blocks, figures.pool_bytes,
            figures.peak_resident_kb);
        files = r.home_files;
        played_ms += s.length_ms;
        ++sessions;
    }
    std::printf(
        "soak seed %u: %d sessions, %ld virtual ms; %d games begun, %d rounds won, %d "
        "games lost, %d planets won, %d options saved, %d player changes; pool "
        "high-water %zu blocks, %zu bytes; peak resident %ld kB\n",
        seed, sessions, played_ms, progress.games_begun, progress.rounds_won, progress.games_lost,
        progress.planets_won, progress.options_saved, progress.players_changed, pool_blocks,
        pool_bytes, rss_kb);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakRun, testing::Range(0u, 4u));

}  // namespace
