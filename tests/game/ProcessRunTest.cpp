// The shipping program as a process among others: one copy at a time on a
// folder of saved games, the signals that end it, and a file-size limit.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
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

// The plain files' bytes; anything else by its name alone.
Files folder_files(const std::string& dir) {
    Files out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out[e.path().filename().string()] =
            std::filesystem::is_regular_file(e.symlink_status()) ? test::read_file(e.path().string())
                                                                 : std::string();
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

// A Unix socket listening at path; its descriptor, or -1.
int bound_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Files a_players_folder() {
    Player p;
    prepare(p, 31);
    p.show_how_to_play = 0;
    p.score = 4320;
    return {{player_file_name(0), file_bytes(p)}, {"options.dat", options_bytes(0, 57, 33, 75)}};
}

// What two copies on one folder did: the first started and left idle on
// the main menu, the second started then, and the first ended once the
// second had.
struct TwoCopies {
    harness::Result first, second;
    bool first_idled = false;
    Files before, after;               // the folder's files around the second run
    std::vector<std::string> touched;  // what the second copy touched in the folder
};

TwoCopies two_copies_on(const test::TempDir& data, const std::string& folder) {
    TwoCopies c;
    harness::Options first = game(idle_on_the_main_menu, data.path());
    first.while_running = [&](int pid, const std::string& home) {
        c.first_idled = log_reaches(home, "wait-forever", 20000);
        if (c.first_idled) {
            c.before = folder_files(folder);
            FolderTouches watch(folder);
            // It would save all five player files and the options on the
            // way out.
            c.second = harness::run(game("frame-ms 30\n4000 key space\n6000 quit\n", data.path()));
            c.touched = watch.names();
            c.after = folder_files(folder);
        }
        kill(pid, SIGTERM);
    };
    c.first = harness::run(first);
    return c;
}

// The second copy said so in one line naming the folder and ended at once,
// and the first went on and ended as it would have.
void expect_one_copy_ran(const TwoCopies& c, const std::string& folder) {
    EXPECT_TRUE(c.first_idled);
    EXPECT_TRUE(c.second.exited);
    EXPECT_EQ(c.second.exit_code, 1);
    EXPECT_EQ(c.second.err, "Lumivane Tarsel: another copy of the game is using the saved games in \"" +
                                folder + "\", so this one ends\n");
    EXPECT_TRUE(c.second.frames.empty());
    EXPECT_TRUE(c.before == c.after);
    EXPECT_TRUE(c.first.exited && c.first.exit_code == 0) << c.first.err;
    EXPECT_TRUE(c.first.err.empty()) << c.first.err;
}

TEST(ProcessRun, ASecondCopyOnTheSameFolderEndsBeforeTouchingASavedFile) {
    const test::TempDir data;
    const std::string folder = saved_games_in(data, a_players_folder());
    const TwoCopies c = two_copies_on(data, folder);
    expect_one_copy_ran(c, folder);
    // It opened the folder itself, for its lock, and nothing in it.
    EXPECT_EQ(c.touched, std::vector<std::string>{""});
}

// The lock is the folder's own: whatever stands in the folder under any
// name neither redirects it, nor stalls the start, nor lets a second copy
// in.
TEST(ProcessRun, NothingInTheFolderTakesPartInItsLock) {
    const char* const kinds[] = {"link to nowhere", "link loop", "read-only pipe", "socket",
                                 "unreadable file"};
    for (const std::string kind : kinds) {
        const test::TempDir data;
        const std::string folder = saved_games_in(data, a_players_folder());
        const std::string lock = folder + "/.lock", outside = data / "outside";
        int listener = -1;
        if (kind == "link to nowhere") {
            ASSERT_EQ(::symlink(outside.c_str(), lock.c_str()), 0);
        } else if (kind == "link loop") {
            ASSERT_EQ(::symlink(lock.c_str(), lock.c_str()), 0);
        } else if (kind == "read-only pipe") {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0);
        } else if (kind == "socket") {
            listener = bound_socket(lock);
            ASSERT_GE(listener, 0);
        } else {
            test::write_file(lock, "");
            ::chmod(lock.c_str(), 0);
        }
        const TwoCopies c = two_copies_on(data, folder);
        SCOPED_TRACE(kind);
        expect_one_copy_ran(c, folder);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
        if (listener >= 0) ::close(listener);
    }
}

// Whether the program reached a log line of that kind (true), or ended
// first (false); it is not reaped, so that the harness still can.
bool runs_on(int pid, const std::string& home, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        if (log_reaches(home, "wait-forever", 0)) return true;
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid)
            return log_reaches(home, "wait-forever", 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Two copies started at one moment on a home that has no saved games yet,
// as a double click on a launcher does: how many of them ran. Each one
// that runs idles until both are known, so that neither could run after
// the other had ended.
int copies_run_on_a_first_start() {
    const test::TempDir base;
    // Not one folder of the chain is there yet.
    const std::string data_home = base / "home/.local/share";
    std::mutex m;
    std::condition_variable changed;
    int started = 0, settled = 0;
    std::atomic<int> ran{0};
    const auto copy = [&] {
        harness::Options o = game("frame-ms 30\n1000 active 0 active\n", data_home);
        o.while_running = [&](int pid, const std::string& home) {
            const bool runs = runs_on(pid, home, 20000);
            if (runs) ++ran;
            std::unique_lock<std::mutex> lock(m);
            ++settled;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return settled == 2; });
            if (runs) kill(pid, SIGTERM);
        };
        {
            std::unique_lock<std::mutex> lock(m);
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return started == 2; });
        }
        harness::run(o);
    };
    std::thread a(copy), b(copy);
    a.join();
    b.join();
    return ran;
}

TEST(ProcessRun, OfTwoCopiesStartedTogetherOnAFirstStartOneRuns) {
    constexpr int tries = 50;
    std::vector<int> counts;
    for (int i = 0; i < tries; ++i) counts.push_back(copies_run_on_a_first_start());
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), tries)
        << "copies that ran in each try: " << testing::PrintToString(counts);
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
