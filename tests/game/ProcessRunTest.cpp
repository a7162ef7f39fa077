// The shipping program as a process among others: one copy at a time on a
// folder of saved games, the signals that end it, and a file-size limit.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "game/words/WordList.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameRun.h"
#include "tests/harness/Harness.h"

namespace {

using namespace gamerun;
using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const std::string sub_path = "Quorrel/Lumivane Tarsel";

// To the main menu as the current player, then the window iconified: the
// program waits for an event and does nothing until a signal comes.
const char* const idle_on_the_main_menu = "frame-ms 30\n4000 key space\n5000 active 0 active\n";

harness::Options game(const std::string& script, const std::string& data_home = "") {
    harness::Options o;
    o.program = LUMIVANE_TARSEL;
    o.args = {"-w", "-A"};
    o.script = script;
    if (!data_home.empty()) o.env = {{"XDG_DATA_HOME", data_home}};
    o.timeout_ms = 30000;
    return o;
}

// Whether the harness log of the run whose home is `home` came to a line
// of that kind within the time.
bool log_reaches(const std::string& home, const std::string& kind, int timeout_ms) {
    const std::string log = home + "/../harness.log";
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(kind + " ", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

Files folder_files(const std::string& dir) {
    Files out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out[e.path().filename().string()] = test::read_file(e.path().string());
    return out;
}

// Every name in a folder that anyone opened, read, wrote, made, moved or
// removed while the watch was on; "" for the folder itself.
class FolderTouches {
public:
    explicit FolderTouches(const std::string& dir) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        inotify_add_watch(fd_, dir.c_str(), IN_ALL_EVENTS);
    }
    ~FolderTouches() { ::close(fd_); }
    FolderTouches(const FolderTouches&) = delete;
    FolderTouches& operator=(const FolderTouches&) = delete;

    std::vector<std::string> names() {
        std::vector<std::string> out;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len > 0 ? e->name : "";
                if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return out;
    }

private:
    int fd_;
};

Files a_players_folder() {
    Player p;
    prepare(p, 31);
    p.show_how_to_play = 0;
    p.score = 4320;
    return {{player_file_name(0), file_bytes(p)}, {"options.dat", options_bytes(0, 57, 33, 75)}};
}

// Puts the files into the folder of saved games below the data home; its path.
std::string saved_games_in(const test::TempDir& data_home, const Files& files) {
    const std::string folder = data_home / sub_path;
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) test::write_file(folder + "/" + name, bytes);
    return folder;
}

TEST(ProcessRun, ASecondCopyOnTheSameFolderEndsBeforeTouchingASavedFile) {
    const test::TempDir data;
    const std::string folder = saved_games_in(data, a_players_folder());
    harness::Result second;
    Files before, after;
    std::vector<std::string> touched;
    harness::Options first = game(idle_on_the_main_menu, data.path());
    first.while_running = [&](int pid, const std::string& home) {
        const bool idle = log_reaches(home, "wait-forever", 20000);
        EXPECT_TRUE(idle);
        if (idle) {
            before = folder_files(folder);
            FolderTouches watch(folder);
            // It would save all five player files and the options on the
            // way out.
            second = harness::run(game("frame-ms 30\n4000 key space\n6000 quit\n", data.path()));
            touched = watch.names();
            after = folder_files(folder);
        }
        kill(pid, SIGTERM);
    };
    const harness::Result r = harness::run(first);

    EXPECT_TRUE(second.exited);
    EXPECT_NE(second.exit_code, 0);
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find(folder), std::string::npos) << second.err;
    EXPECT_TRUE(second.frames.empty());
    // It opened the lock and nothing else.
    EXPECT_EQ(touched, std::vector<std::string>{".lock"});
    EXPECT_TRUE(before == after);
    // The first copy goes on and ends as it would have.
    EXPECT_TRUE(r.exited && r.exit_code == 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// However the copy that owned the folder ended, the next one started on it
// owns it and saves as usual.
TEST(ProcessRun, TheFolderIsFreeAgainOnceItsCopyHasEnded) {
    for (int ending : {SIGTERM, SIGKILL}) {
        const test::TempDir data;
        const std::string folder = saved_games_in(data, a_players_folder());
        harness::Options first = game(idle_on_the_main_menu, data.path());
        first.while_running = [&](int pid, const std::string& home) {
            EXPECT_TRUE(log_reaches(home, "wait-forever", 20000));
            kill(pid, ending);
        };
        const harness::Result ended = harness::run(first);
        EXPECT_FALSE(ended.timed_out) << ending;

        const harness::Result next = harness::run(game("0 quit\n", data.path()));
        EXPECT_TRUE(next.exited && next.exit_code == 0) << ending << ": " << next.err;
        EXPECT_TRUE(next.err.empty()) << ending << ": " << next.err;
        const Files saved = folder_files(folder);
        for (int slot = 0; slot < player_slot_count; ++slot)
            EXPECT_EQ(saved.count(player_file_name(slot)), 1u) << ending << " " << slot;
    }
}

// A termination request, an interrupt and the terminal closing all end the
// program through its normal quit: the word found just before is saved.
TEST(ProcessRun, EveryEndingSignalSavesTheSession) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        Player before;
        prepare(before, 57);
        before.show_how_to_play = 0;
        const Puzzle& puzzle = current_puzzle(before);
        const std::string word = word_of(puzzle, 0);
        std::string script = "frame-ms 30\n4000 key space\n" + click(6000, "512 211") +
                             "8000 key space\n" + type_word(8200, word) + "10000 active 0 active\n";
        harness::Options o = game(script);
        o.home_files = {{player_file(0), file_bytes(before)}};
        o.while_running = [&](int pid, const std::string& home) {
            EXPECT_TRUE(log_reaches(home, "wait-forever", 20000)) << sig;
            kill(pid, sig);
        };
        const harness::Result r = harness::run(o);
        EXPECT_TRUE(r.exited && r.exit_code == 0) << sig << " " << r.signal << ": " << r.err;
        Player after;
        read_saved(r, 0, after);
        EXPECT_EQ(after.found[0], 1) << sig;
        EXPECT_GT(after.score, before.score) << sig;
    }
}

// Under `ulimit -f 16` the large file of a game in progress cannot be
// saved: the save fails, the file stays as it was with no temporary file
// beside it, the other files are saved and the program ends as usual.
TEST(ProcessRun, ASaveBeyondTheFileSizeLimitFailsWithoutEndingTheProgram) {
    Player p;
    prepare(p, 41);
    p.show_how_to_play = 0;
    std::string large = file_bytes(p);
    large[7] = 1;  // a version byte the game writes back as 0: a save would change it
    constexpr long long limit = 16 * 1024;
    ASSERT_GT(static_cast<long long>(large.size()), limit);

    harness::Options o = game("0 quit\n");
    o.home_files = {{player_file(0), large}};
    o.file_size_limit = limit;
    const harness::Result r = harness::run(o);
    EXPECT_TRUE(r.exited && r.exit_code == 0) << "signal " << r.signal << ": " << r.err;
    EXPECT_TRUE(r.home_files.at(player_file(0)) == large);
    for (const auto& [path, bytes] : r.home_files)
        EXPECT_EQ(path.find(".saving-"), std::string::npos) << path;
    for (int slot = 1; slot < player_slot_count; ++slot)
        EXPECT_EQ(r.home_files.count(player_file(slot)), 1u) << slot;
}

}  // namespace
