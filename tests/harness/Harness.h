// Runs an SDL program headless under the preload library, with virtual time,
// scripted input and a fresh home folder, and gives back what it did: exit
// status, output, the harness log, saved screen images and the home folder's
// files. The script format is in tests/harness/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace harness {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// One presentation of the screen by the program.
struct Frame {
    unsigned index = 0;       // from 1
    uint32_t ticks = 0;       // SDL_GetTicks when it was presented
    std::string call;         // SDL_UpdateRects, SDL_UpdateRect or SDL_Flip
    std::vector<Rect> rects;  // as the program passed them; the whole screen for SDL_Flip
};

// Decoded pixels, 0xRRGGBBAA with alpha 255, row by row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t pixel(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

struct Shot {
    std::string name;
    unsigned frame = 0;
    uint32_t ticks = 0;
    Image image;
};

struct Options {
    std::string program;
    std::vector<std::string> args;
    std::string script;                             // the script's text
    std::map<std::string, std::string> home_files;  // placed into the home folder first
    std::map<std::string, std::string> env;         // extra environment variables
    std::string working_dir;                        // empty: the caller's
    std::string user = "player";
    int timeout_ms = 60000;
    // The program's file-size limit in bytes (RLIMIT_FSIZE, as `ulimit -f`
    // sets it), or -1 for the test's own. It holds for every file the
    // program writes, the harness log and its output included.
    long long file_size_limit = -1;
    // Called once the program has started, with its process id and the home
    // folder, before run() waits for it: a test may watch the program from
    // here and signal it (kill it at a moment of its choosing, say). The
    // timeout counts from its return.
    std::function<void(int pid, const std::string& home)> while_running;
};

// The second time() and gettimeofday() answer at the start of a run whose
// script sets no `epoch` of its own, so that a program seeding its random
// numbers from the clock plays the same way every run.
constexpr std::int64_t default_epoch = 1700000000;

struct Result {
    bool timed_out = false;  // killed at the timeout
    bool exited = false;     // ended through exit
    int exit_code = -1;
    int signal = 0;  // the signal that ended it, else 0
    std::string out, err;
    std::vector<std::string> log;  // the harness log, line by line
    std::vector<Frame> frames;
    std::vector<Shot> shots;
    std::map<std::string, std::string> home_files;  // path below home -> contents, after the run
    std::string home;        // where the home folder was (removed after the run)
    std::string end_dir;     // the program's working directory when it ended through exit
    std::int64_t epoch = 0;  // the wall clock's second at the start: the script's or the default

    // For a failure message: how the run ended, the script line that
    // replays its clock, and what the program wrote to stderr.
    std::string describe() const;

    // The log lines of one kind ("frame", "sleep", "event", "wait", ...),
    // split into their fields, the kind itself left out.
    std::vector<std::vector<std::string>> entries(const std::string& kind) const;
    const Shot* shot(const std::string& name) const;
};

// Starts the program and waits for it. A run that cannot start reports
// exit code 127 and says why in `err`.
Result run(const Options& options);

// The preload library that run() uses, for running a program by hand.
const char* preload_library();

}  // namespace harness
