// The shipping program killed with SIGKILL at random moments while it saves
// the player files at exit. Wherever the kill lands, every file left in the
// per-user folder is the one that was there before or the one the save
// writes, never a mix of the two, and no file the player had is lost.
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
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/players/PlayerGame.h"
#include "tests/harness/Harness.h"

namespace {

using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const std::string folder = ".local/share/Quorrel/Lumivane Tarsel/";

// Enough to land kills all over the save, few enough to take seconds.
constexpr int trial_count = 240;
constexpr int workers = 4;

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

    return {{folder + "player0.dat", game_file},
            {folder + "player2.dat", file_bytes(cut).substr(0, 300)},
            {folder + "player3.dat", file_bytes(current)},
            {folder + "player4.dat", flag_file}};
}

harness::Options game_run(const Files& home) {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-A"};
    o.script = "0 quit\n";
    o.home_files = home;
    o.timeout_ms = 30000;
    return o;
}

bool is_player_file(const std::string& path) {
    for (int slot = 0; slot < player_slot_count; ++slot) {
        if (path == folder + player_file_name(slot)) return true;
    }
    return false;
}

// One run's folder, watched from the moment the program has started for
// anything that writes there: creating, changing, renaming or removing a
// file. Loading only reads, so the first such change begins the save.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& home)
        : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), dir_(home + "/" + folder) {
        inotify_add_watch(fd_, dir_.c_str(),
                          IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_DELETE | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { ::close(fd_); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // True once the folder changed (or a save's file was there already).
    bool wait_for_change(int timeout_ms) {
        return temporary_is_there() || next_change(std::chrono::milliseconds(timeout_ms));
    }

    // The time of the last change before the folder stayed still for `quiet`.
    Clock::time_point wait_until_still(std::chrono::milliseconds quiet) {
        Clock::time_point last = Clock::now();
        while (next_change(quiet)) last = Clock::now();
        return last;
    }

private:
    // The watch begins after the program has started, so its save may have.
    bool temporary_is_there() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) {
            if (e.path().filename().string().find(".dat.") != std::string::npos) return true;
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
};

// How long an uninterrupted save takes here, from its first change of the
// folder to its last, and the files it leaves.
struct CleanSave {
    Files files;
    std::chrono::microseconds duration{0};
};

CleanSave clean_save(const Files& home) {
    CleanSave save;
    harness::Options o = game_run(home);
    o.while_running = [&save](int, const std::string& home_dir) {
        FolderWatch watch(home_dir);
        if (!watch.wait_for_change(20000)) return;
        const auto start = Clock::now();
        const auto end = watch.wait_until_still(std::chrono::milliseconds(300));
        save.duration = std::chrono::duration_cast<std::chrono::microseconds>(end - start);
    };
    const harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.err;
    save.files = r.home_files;
    return save;
}

harness::Result killed_run(const Files& home, std::chrono::microseconds delay) {
    harness::Options o = game_run(home);
    o.while_running = [delay](int pid, const std::string& home_dir) {
        FolderWatch watch(home_dir);
        if (!watch.wait_for_change(20000)) return;
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
    };
    return harness::run(o);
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
        if (old_file == before.end() && new_file == saved.end()) {
            // Only a temporary file of the save may be neither.
            const std::string::size_type dot = path.rfind('.');
            if (dot == std::string::npos || !is_player_file(path.substr(0, dot))) {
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
    // Nothing the player had is lost: a file the save keeps (set aside) is
    // still there, and every other one is there as itself or as its new self.
    const auto holds = [](const Files& files, const std::string& path, const std::string& bytes) {
        const auto it = files.find(path);
        return it != files.end() && it->second == bytes;
    };
    for (const auto& [path, bytes] : before) {
        const bool kept_by_save =
            holds(saved, path, bytes) || holds(saved, path + ".rejected", bytes);
        const bool kept = holds(after, path, bytes) || holds(after, path + ".rejected", bytes);
        if ((kept_by_save && !kept) || (!kept && after.count(path) == 0)) {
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

TEST(SaveKillRun, EveryFileLeftIsTheOldOneOrTheNewOne) {
    const Files before = old_files();
    const CleanSave save = clean_save(before);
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
                const harness::Result r = killed_run(before, delays[i]);
                judged[i] = judge(before, r.home_files, save.files);
                if (r.timed_out) judged[i].fault = "the run timed out";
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

}  // namespace
