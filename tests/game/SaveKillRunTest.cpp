// The shipping program killed with SIGKILL at random moments while it saves
// the player files at exit, the options as their screen is left, or the
// high scores at a game over.
// Wherever the kill lands, every file left in the per-user folder is the one
// that was there before or the one the save writes, never a mix of the two,
// no file the player had is lost, and the temporary files of interrupted
// saves do not pile up.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/menus/OptionsFile.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "game/scores/HighScoresFile.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using gamerun::file_bytes;
using gamerun::named_player;
using gamerun::options_bytes;

// File name -> contents, in the game's folder.
using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const std::string sub_path = "Quorrel/Lumivane Tarsel";

// Enough to land kills all over a save, few enough to take seconds: a run
// that goes through the menus takes some ten times one that quits at once.
constexpr int player_trials = 240;
constexpr int options_trials = 24;
constexpr int high_score_trials = 24;
constexpr int workers = 4;
// Kills in a row in one folder, as over many sessions of one player.
constexpr int chain_length = 30;

// The current player's game with its last 1.5 seconds to play and a score
// that enters any table of ten rows below it.
std::string game_nearly_over() {
    Player p;
    gamerun::prepare(p, 23);
    p.show_how_to_play = 0;
    p.score = 4321;
    p.time_left_ms = 1500;
    return file_bytes(p);
}

// Files the save rewrites with other bytes, so that old and new can be told
// apart: a game in progress (a large file) whose version field the writer
// sets back to 0; no file at all; a cut file, which is kept aside; the
// current player marked empty, which loading makes non-empty; an empty slot
// whose how-to-play flag byte says 2, which is written back as 1.
Files old_files() {
    Player game;
    gamerun::prepare(game, 11, "Altair", false);
    std::string game_file = file_bytes(game);
    game_file[7] = 1;

    Player cut;
    gamerun::prepare(cut, 12, "Mira", false);

    Player current;
    current.name = "Polaris";
    current.is_current = 1;

    std::string flag_file = file_bytes(Player());
    flag_file.back() = 2;

    return {{"player0.dat", game_file},
            {"player2.dat", file_bytes(cut).substr(0, 300)},
            {"player3.dat", file_bytes(current)},
            {"player4.dat", flag_file}};
}

// The game's folder of one player, kept by the test from run to run (the
// data folder the program is given), as a player's own folder is.
class GameFolder {
public:
    explicit GameFolder(const Files& files) {
        std::filesystem::create_directories(path());
        for (const auto& [name, bytes] : files) test::write_file(path() + "/" + name, bytes);
    }
    const std::string& data_home() const { return data_.path(); }
    std::string path() const { return data_ / sub_path; }
    Files files() const {
        Files out;
        for (const auto& e : std::filesystem::directory_iterator(path())) {
            out[e.path().filename().string()] = test::read_file(e.path().string());
        }
        return out;
    }

private:
    test::TempDir data_;
};

// What the program is made to do in a run, and the files whose save the
// kills aim at (their names' common beginning; empty for every file).
struct Session {
    std::string script;
    std::string saved;
};

// Quits on its first frame, which saves the player files.
const Session quit_at_once{"0 quit\n", ""};

// Through the splash and the title to the main menu (as the current player
// of a named slot), into the options and out again, which saves the
// options, then quits.
const Session options_visit{
    "frame-ms 30\n4000 key space\n"
    "6000 motion 512 313\n6000 buttondown left 512 313\n+20 buttonup left 512 313\n"
    "8000 key escape\n9000 quit\n",
    "options.dat"};

// Through the main menu to the play screen, the go panel away, and the
// round's last 1.5 seconds run out with the planet too small: game over,
// and the score enters the high-score table, which saves it.
const Session game_over{
    "frame-ms 30\n4000 key space\n"
    "6000 motion 512 211\n6000 buttondown left 512 211\n+20 buttonup left 512 211\n"
    "8000 key space\n12000 key escape\n14000 quit\n",
    "highscores.dat"};

harness::Options game_run(const GameFolder& folder, const Session& session) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-w", "-A"};
    o.script = session.script;
    o.env = {{"XDG_DATA_HOME", folder.data_home()}};
    o.timeout_ms = 30000;
    return o;
}

// One run's folder, watched from the moment the program has started for
// anything that writes the files whose names begin with a prefix (every
// file when it is empty): creating, changing, renaming or removing one.
// Loading only reads, so the first such change begins their save.
class FolderWatch {
public:
    FolderWatch(const std::string& dir, const Files& start, const std::string& prefix = "")
        : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), dir_(dir), start_(start), prefix_(prefix) {
        inotify_add_watch(fd_, dir_.c_str(),
                          IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_DELETE | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { ::close(fd_); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // True once the files changed (or had changed before the watch began).
    bool wait_for_change(int timeout_ms) {
        return new_file_is_there() || next_change(std::chrono::milliseconds(timeout_ms));
    }

    // The time of their last change before they stayed still for `quiet`.
    Clock::time_point wait_until_still(std::chrono::milliseconds quiet) {
        Clock::time_point last = Clock::now();
        while (next_change(quiet)) last = Clock::now();
        return last;
    }

private:
    bool watched(const std::string& name) const {
        return name.compare(0, prefix_.size(), prefix_) == 0;
    }

    // The watch begins after the program has started, so the save may have:
    // every save makes a file that the run did not start with.
    bool new_file_is_there() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            const std::string name = e.path().filename().string();
            if (watched(name) && start_.count(name) == 0) return true;
        }
        return false;
    }

    bool next_change(std::chrono::milliseconds within) {
        const auto deadline = Clock::now() + within;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            alignas(inotify_event) char buffer[4096];
            bool seen = false;
            for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (e->len > 0 && watched(e->name)) seen = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            if (seen) return true;
        }
    }

    int fd_;
    std::string dir_;
    Files start_;
    std::string prefix_;
};

// How long an uninterrupted save takes here, from its first change of the
// folder to its last, and the files it leaves.
struct CleanSave {
    Files files;
    bool seen = false;
    std::chrono::microseconds duration{0};
};

// When the kills land, after the save's first change: spread evenly on a
// log scale from none up to twice the save's length, so that its start, its
// middle and its end all get their share even when the measured length is
// far off, as it is on a loaded machine (too long when the clean run was
// slowed, next to nothing when the watch saw every change at once).
class KillDelays {
public:
    KillDelays(const CleanSave& save, unsigned seed)
        : random_(seed),
          log_us_(0.0, std::log(2.0 * static_cast<double>(std::max<long long>(save.duration.count(),
                                                                              idle_save_us)) +
                                1.0)) {}

    std::chrono::microseconds next() {
        return std::chrono::microseconds(std::llround(std::exp(log_us_(random_)) - 1.0));
    }

private:
    // About the shortest save on an idle machine.
    static constexpr long long idle_save_us = 2000;
    std::mt19937 random_;
    std::uniform_real_distribution<double> log_us_;
};

CleanSave clean_save(const GameFolder& folder, const Session& session) {
    CleanSave save;
    const Files start = folder.files();
    harness::Options o = game_run(folder, session);
    o.while_running = [&](int, const std::string&) {
        FolderWatch watch(folder.path(), start, session.saved);
        if (!watch.wait_for_change(20000)) return;
        save.seen = true;
        const auto began = Clock::now();
        const auto ended = watch.wait_until_still(std::chrono::milliseconds(300));
        save.duration = std::chrono::duration_cast<std::chrono::microseconds>(ended - began);
    };
    const harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.describe();
    save.files = folder.files();
    return save;
}

// Runs the game on the folder and kills it `delay` after the save began.
bool killed_run(const GameFolder& folder, const Session& session, std::chrono::microseconds delay) {
    harness::Options o = game_run(folder, session);
    const Files start = folder.files();
    o.while_running = [&](int pid, const std::string&) {
        FolderWatch watch(folder.path(), start, session.saved);
        if (!watch.wait_for_change(20000)) return;
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
    };
    return !harness::run(o).timed_out;
}

// What a run left, judged against the files before it and the files an
// uninterrupted save leaves: the first fault, or empty.
struct Judgement {
    std::string fault;
    int temporaries = 0;
};

Judgement judge(const Files& before, const Files& after, const Files& saved) {
    Judgement j;
    for (const auto& [path, bytes] : after) {
        const auto old_file = before.find(path);
        const auto new_file = saved.find(path);
        if (new_file == saved.end()) {
            // A file that a finished save does not leave can only be a
            // temporary file of a save.
            const std::string::size_type dot = path.rfind('.');
            if (dot == std::string::npos || saved.count(path.substr(0, dot)) == 0 ||
                path.find(".rejected") != std::string::npos) {
                j.fault = "an unknown file " + path;
                return j;
            }
            ++j.temporaries;
            continue;
        }
        const bool is_old = old_file != before.end() && old_file->second == bytes;
        const bool is_new = new_file != saved.end() && new_file->second == bytes;
        if (!is_old && !is_new) {
            j.fault = path + " is neither the old file nor the new one (" +
                      std::to_string(bytes.size()) + " bytes)";
            return j;
        }
    }
    // Every file that was there is still there, as itself or as its new
    // self, and one the save keeps aside is kept.
    const auto holds = [](const Files& files, const std::string& path, const std::string& bytes) {
        const auto it = files.find(path);
        return it != files.end() && it->second == bytes;
    };
    for (const auto& [path, bytes] : before) {
        if (saved.count(path) == 0) continue;  // a temporary file of an earlier save
        if (after.count(path) == 0) {
            j.fault = path + " is missing";
            return j;
        }
        const bool kept_by_save = holds(saved, path + ".rejected", bytes);
        if (kept_by_save && !holds(after, path, bytes) &&
            !holds(after, path + ".rejected", bytes)) {
            j.fault = "the old " + path + " is lost";
            return j;
        }
    }
    return j;
}

// Whether a save of the files that begin with `prefix` stopped before its
// end: one of them is not yet as a finished save leaves it.
bool save_was_cut(const Files& after, const Files& saved, const std::string& prefix) {
    const auto watched = [&prefix](const std::string& name) {
        return name.compare(0, prefix.size(), prefix) == 0;
    };
    for (const auto& [name, bytes] : after) {
        if (watched(name) && (saved.count(name) == 0 || saved.at(name) != bytes)) return true;
    }
    for (const auto& entry : saved) {
        if (watched(entry.first) && after.count(entry.first) == 0) return true;
    }
    return false;
}

// The temporary files in a folder, counted by the file they were to become.
std::map<std::string, int> temporaries_per_file(const Files& files, const Files& saved) {
    std::map<std::string, int> count;
    for (const auto& entry : files) {
        const std::string& path = entry.first;
        if (saved.count(path) == 0) ++count[path.substr(0, path.rfind('.'))];
    }
    return count;
}

std::string listing(const Files& files) {
    std::string names;
    for (const auto& entry : files) names += "\n  " + entry.first;
    return names;
}

// Kills all over the save and a little past it, each in a folder holding
// `before`, run a few at a time. Every kill must leave a sound folder, and
// enough of them must land inside the save to prove it.
void expect_every_kill_leaves_old_or_new(const Files& before, const Session& session, int trials,
                                         unsigned seed) {
    const CleanSave save = clean_save(GameFolder(before), session);
    ASSERT_TRUE(save.seen) << "the save was not seen";
    // The save must change each file, or a kill could not be told from none.
    for (const auto& [name, bytes] : before) {
        const auto saved = save.files.find(name);
        if (saved != save.files.end() &&
            name.compare(0, session.saved.size(), session.saved) == 0) {
            EXPECT_NE(saved->second, bytes) << name;
        }
    }

    KillDelays delay(save, seed);
    std::vector<std::chrono::microseconds> delays;
    for (int i = 0; i < trials; ++i) delays.push_back(delay.next());

    std::vector<Judgement> judged(trials);
    std::vector<char> cut(trials, 0);
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (int i = w; i < trials; i += workers) {
                const GameFolder folder(before);
                const bool ended = killed_run(folder, session, delays[i]);
                const Files after = folder.files();
                judged[i] = judge(before, after, save.files);
                cut[i] = save_was_cut(after, save.files, session.saved);
                if (!ended) judged[i].fault = "the run timed out";
            }
        });
    }
    for (std::thread& t : pool) t.join();

    int interrupted = 0;
    for (int i = 0; i < trials; ++i) {
        EXPECT_EQ(judged[i].fault, "")
            << "kill " << delays[i].count() << " us after the save began";
        if (cut[i]) ++interrupted;
    }
    std::printf("%d of %d kills stopped the save (a clean save took %lld us)\n", interrupted,
                trials, static_cast<long long>(save.duration.count()));
    EXPECT_GT(interrupted, trials / 10);
}

TEST(SaveKillRun, EveryPlayerFileLeftIsTheOldOneOrTheNewOne) {
    const Files before = old_files();
    expect_every_kill_leaves_old_or_new(before, quit_at_once, player_trials, 20240611);
}

// The options screen saves "options.dat" as it is left.
TEST(SaveKillRun, TheOptionsFileLeftIsTheOldOneOrTheNewOne) {
    struct Case {
        const char* name;
        std::string options;
    } cases[] = {
        {"levels past 100, written again in place", options_bytes(0, 4000000000u, 101, 75)},
        {"a cut file, kept aside", options_bytes(0, 3, 4, 5).substr(0, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Files before = {{"player0.dat", named_player("Vega", true)},
                              {"options.dat", c.options}};
        expect_every_kill_leaves_old_or_new(before, options_visit, options_trials, 5);
    }
}

// The game-over panel saves "highscores.dat" with the new row in it.
TEST(SaveKillRun, TheHighScoreFileLeftIsTheOldOneOrTheNewOne) {
    HighScoreTable table = default_high_scores();
    table[0] = {"Rigel", "9000"};
    struct Case {
        const char* name;
        std::string scores;
    } cases[] = {
        {"a table, written again with the row", file_bytes(table)},
        {"a cut file, kept aside", file_bytes(table).substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Files before = {{"player0.dat", game_nearly_over()}, {"highscores.dat", c.scores}};
        expect_every_kill_leaves_old_or_new(before, game_over, high_score_trials, 6);
    }
}

// Kills one after another in the same folder, then a save left to finish:
// an interrupted save leaves at most one temporary file for each file it
// saves, and the finished save leaves exactly what a save leaves.
TEST(SaveKillRun, TemporaryFilesOfKilledSavesDoNotPileUp) {
    const Files first = old_files();
    const CleanSave save = clean_save(GameFolder(first), quit_at_once);
    ASSERT_TRUE(save.seen) << "the save was not seen";
    KillDelays delay(save, 19);

    const GameFolder folder(first);
    int left_behind = 0;
    for (int i = 0; i < chain_length; ++i) {
        const Files before = folder.files();
        EXPECT_TRUE(killed_run(folder, quit_at_once, delay.next()));
        const Files after = folder.files();
        const Judgement j = judge(before, after, save.files);
        EXPECT_EQ(j.fault, "") << "kill " << i;
        for (const auto& [file, count] : temporaries_per_file(after, save.files)) {
            EXPECT_LE(count, 1) << file << " after kill " << i;
        }
        left_behind += j.temporaries;
    }
    // The chain proves nothing unless kills left temporary files behind.
    EXPECT_GT(left_behind, 0);

    const CleanSave last = clean_save(folder, quit_at_once);
    EXPECT_TRUE(last.files == save.files)
        << "left:" << listing(last.files) << "\nexpected:" << listing(save.files);
}

}  // namespace
