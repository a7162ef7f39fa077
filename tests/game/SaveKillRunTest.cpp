// The shipping program killed with SIGKILL at random moments while it saves
// the player files at exit. Wherever the kill lands, every file left in the
// per-user folder is the one that was there before or the one the save
// writes, never a mix of the two, no file the player had is lost, and the
// temporary files of interrupted saves do not pile up.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "tests/engine/TempDir.h"
#include "tests/harness/Harness.h"

namespace {

// File name -> contents, in the game's folder.
using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const std::string sub_path = "Quorrel/Lumivane Tarsel";

// Enough to land kills all over the save, few enough to take seconds.
constexpr int trial_count = 240;
constexpr int workers = 4;
// Kills in a row in one folder, as over many sessions of one player.
constexpr int chain_length = 30;

std::string file_bytes(const Player& p) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(f != nullptr && write_player(p, f));
    std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

// Files the save rewrites with other bytes, so that old and new can be told
// apart: a game in progress (a large file) whose version field the writer
// sets back to 0; no file at all; a cut file, which is kept aside; the
// current player marked empty, which loading makes non-empty; an empty slot
// whose how-to-play flag byte says 2, which is written back as 1.
Files old_files() {
    Player game;
    std::srand(11);
    new_game(game);
    game.name = "Altair";
    game.is_empty = 0;
    std::string game_file = file_bytes(game);
    game_file[7] = 1;

    Player cut;
    std::srand(12);
    new_game(cut);
    cut.name = "Mira";
    cut.is_empty = 0;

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

harness::Options game_run(const GameFolder& folder) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-A"};
    o.script = "0 quit\n";
    o.env = {{"XDG_DATA_HOME", folder.data_home()}};
    o.timeout_ms = 30000;
    return o;
}

bool is_player_file(const std::string& name) {
    for (int slot = 0; slot < player_slot_count; ++slot) {
        if (name == player_file_name(slot)) return true;
    }
    return false;
}

// One run's folder, watched from the moment the program has started for
// anything that writes there: creating, changing, renaming or removing a
// file. Loading only reads, so the first such change begins the save.
class FolderWatch {
public:
    FolderWatch(const std::string& dir, const Files& start)
        : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), dir_(dir), start_(start) {
        inotify_add_watch(fd_, dir_.c_str(),
                          IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_DELETE | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { ::close(fd_); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // True once the folder changed (or had changed before the watch began).
    bool wait_for_change(int timeout_ms) {
        return new_file_is_there() || next_change(std::chrono::milliseconds(timeout_ms));
    }

    // The time of the last change before the folder stayed still for `quiet`.
    Clock::time_point wait_until_still(std::chrono::milliseconds quiet) {
        Clock::time_point last = Clock::now();
        while (next_change(quiet)) last = Clock::now();
        return last;
    }

private:
    // The watch begins after the program has started, so its save may have:
    // every save makes a file that the run did not start with.
    bool new_file_is_there() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            if (start_.count(e.path().filename().string()) == 0) return true;
        }
        return false;
    }

    bool next_change(std::chrono::milliseconds within) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(within.count())) <= 0) return false;
        alignas(inotify_event) char buffer[4096];
        while (::read(fd_, buffer, sizeof buffer) > 0) {
        }
        return true;
    }

    int fd_;
    std::string dir_;
    Files start_;
};

// How long an uninterrupted save takes here, from its first change of the
// folder to its last, and the files it leaves.
struct CleanSave {
    Files files;
    std::chrono::microseconds duration{0};
};

CleanSave clean_save(const GameFolder& folder) {
    CleanSave save;
    const Files start = folder.files();
    harness::Options o = game_run(folder);
    o.while_running = [&save, &folder, &start](int, const std::string&) {
        FolderWatch watch(folder.path(), start);
        if (!watch.wait_for_change(20000)) return;
        const auto began = Clock::now();
        const auto ended = watch.wait_until_still(std::chrono::milliseconds(300));
        save.duration = std::chrono::duration_cast<std::chrono::microseconds>(ended - began);
    };
    const harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.err;
    save.files = folder.files();
    return save;
}

// Runs the game on the folder and kills it `delay` after the save began.
bool killed_run(const GameFolder& folder, std::chrono::microseconds delay) {
    harness::Options o = game_run(folder);
    const Files start = folder.files();
    o.while_running = [delay, &folder, &start](int pid, const std::string&) {
        FolderWatch watch(folder.path(), start);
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
    bool interrupted = false;  // the save stopped before its end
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
            if (dot == std::string::npos || !is_player_file(path.substr(0, dot)) ||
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
        if (!is_new) j.interrupted = true;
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
    for (const auto& [path, bytes] : saved) {
        if (after.count(path) == 0) j.interrupted = true;
    }
    if (j.temporaries > 0) j.interrupted = true;
    return j;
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

TEST(SaveKillRun, EveryFileLeftIsTheOldOneOrTheNewOne) {
    const Files before = old_files();
    const CleanSave save = clean_save(GameFolder(before));
    ASSERT_GT(save.duration.count(), 0) << "the save was not seen";
    // The save must change every file, or a kill could not be told from no kill.
    for (const auto& [path, bytes] : save.files) {
        const auto old_file = before.find(path);
        if (old_file != before.end()) {
            EXPECT_NE(old_file->second, bytes) << path;
        }
    }
    ASSERT_EQ(save.files.size(), static_cast<std::size_t>(player_slot_count + 1));

    // Kills spread evenly over the whole save and a little past it.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long long> delay_us(0, save.duration.count() * 5 / 4);
    std::vector<std::chrono::microseconds> delays;
    for (int i = 0; i < trial_count; ++i) delays.emplace_back(delay_us(random));

    std::vector<Judgement> judged(trial_count);
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (int i = w; i < trial_count; i += workers) {
                const GameFolder folder(before);
                const bool ended = killed_run(folder, delays[i]);
                judged[i] = judge(before, folder.files(), save.files);
                if (!ended) judged[i].fault = "the run timed out";
            }
        });
    }
    for (std::thread& t : pool) t.join();

    int interrupted = 0;
    for (int i = 0; i < trial_count; ++i) {
        EXPECT_EQ(judged[i].fault, "")
            << "kill " << delays[i].count() << " us after the save began";
        if (judged[i].interrupted) ++interrupted;
    }
    std::printf("%d of %d kills stopped the save (a clean save took %lld us)\n", interrupted,
                trial_count, static_cast<long long>(save.duration.count()));
    // Kills that all landed after the save would prove nothing.
    EXPECT_GT(interrupted, trial_count / 10);
}

// Kills one after another in the same folder, then a save left to finish:
// an interrupted save leaves at most one temporary file for each file it
// saves, and the finished save leaves exactly what a save leaves.
TEST(SaveKillRun, TemporaryFilesOfKilledSavesDoNotPileUp) {
    const Files first = old_files();
    const CleanSave save = clean_save(GameFolder(first));
    ASSERT_GT(save.duration.count(), 0) << "the save was not seen";
    std::mt19937 random(19);
    std::uniform_int_distribution<long long> delay_us(0, save.duration.count());

    const GameFolder folder(first);
    int left_behind = 0;
    for (int i = 0; i < chain_length; ++i) {
        const Files before = folder.files();
        EXPECT_TRUE(killed_run(folder, std::chrono::microseconds(delay_us(random))));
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

    const CleanSave last = clean_save(folder);
    EXPECT_TRUE(last.files == save.files)
        << "left:" << listing(last.files) << "\nexpected:" << listing(save.files);
}

}  // namespace
