/*
 * Runs a program as a child process inside a temporary folder and turns what it leaves behind into
 * a Result. The run writes the script and starting home files, forks with an environment pointing
 * into that folder, polls until exit or timeout, then reads back output, log, screenshots and
 * saved files. The folder is the only channel between the two processes, so file names set up
 * before the fork must match those read afterwards. It is deleted last, which is why results are
 * held in memory and the home path in the Result no longer leads anywhere.
 */
#include "tests/harness/Harness.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace harness {
namespace {

// A file that cannot be opened reads as empty text, so a child that wrote no log gives empty
// results, not an error.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
    // The name may contain subfolders, which must exist before the stream can create the file.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

fs::path make_run_dir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/e2-harness-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
    // zero. An empty path reports failure.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return fs::path(buf.data());
}

// The sanitizer runtime insists on being first in the library list; with the
// preload library ahead of it that check must be off.
std::string asan_options() {
    const char* old = std::getenv("ASAN_OPTIONS");
    // Inherited options are kept in front, separated by a colon: "a=1" becomes
    // "a=1:verify_asan_link_order=0".
    std::string v = old && *old ? std::string(old) + ":" : "";
    return v + "verify_asan_link_order=0";
}

std::vector<std::string> environment(const Options& o, const fs::path& dir) {
    // Later assignments replace earlier ones: inherited values first, then the harness settings,
    // then the caller's.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    const std::string home = (dir / "home").string();
    vars["HOME"] = home;
    // The user's own per-user folders would win over the home folder; with
    // them gone every saved file lands in the temporary home.
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        vars.erase(xdg);
    // The log and shots paths must stay inside the run folder; collect reads the log under the
    // same name.
    vars["E2H_HOME"] = home;
    vars["E2H_USER"] = o.user;
    vars["E2H_SCRIPT"] = (dir / "script.txt").string();
    vars["E2H_LOG"] = (dir / "harness.log").string();
    vars["E2H_OUT"] = (dir / "shots").string();
    vars["SDL_VIDEODRIVER"] = "dummy";
    vars["SDL_AUDIODRIVER"] = "dummy";
    vars["ASAN_OPTIONS"] = asan_options();
    const auto old_preload = vars.find("LD_PRELOAD");
    // The harness library goes first and an inherited list follows after a space. The old value is
    // read before the assignment replaces it.
    vars["LD_PRELOAD"] =
        std::string(preload_library()) + (old_preload != vars.end() && !old_preload->second.empty()
                                              ? " " + old_preload->second
                                              : "");
    // Applied last, so a test can override even the settings above.
    for (const auto& [k, v] : o.env) vars[k] = v;
    std::vector<std::string> env;
    for (const auto& [k, v] : vars) env.push_back(k + "=" + v);
    return env;
}

// The pointers borrow from the given strings, which must stay alive and unchanged until execve.
// The closing null marks the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Only async-signal-safe calls between fork and exec.
pid_t start(const Options& o, const fs::path& dir) {
    // Everything that allocates memory is prepared here, before the fork.
    std::vector<std::string> argv_s{o.program};
    argv_s.insert(argv_s.end(), o.args.begin(), o.args.end());
    std::vector<std::string> env_s = environment(o, dir);
    std::vector<char*> argv = c_strings(argv_s), envp = c_strings(env_s);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    const pid_t pid = fork();
    // The parent leaves here with the child's id, or -1 if fork failed; the rest runs only in the
    // child.
    if (pid != 0) return pid;
    const int in_fd = open("/dev/null", O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips exit handlers and does not flush stdio buffers copied from the parent, which
    // would otherwise be written twice.
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(127);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    // This comes before execve, so a relative program path is resolved from the new working
    // directory.
    if (!o.working_dir.empty() && chdir(o.working_dir.c_str()) != 0) _exit(127);
    // Negative means no limit, while zero is a real one. The limit survives execve and also covers
    // the redirected stdout and stderr files.
    if (o.file_size_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(o.file_size_limit),
                           static_cast<rlim_t>(o.file_size_limit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // Returns only on failure, and does not search PATH.
    execve(argv[0], argv.data(), envp.data());
    const char message[] = "harness: cannot start the program\n";
    if (write(2, message, sizeof message - 1) < 0) _exit(127);
    _exit(127);
}

void wait_for(pid_t pid, int timeout_ms, Result& r) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    for (;;) {
        // Polled before the deadline check, so a child that has already ended is noticed even with
        // a timeout of zero.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, which also fills in the status decoded
            // below.
            waitpid(pid, &status, 0);
            r.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.exited = WIFEXITED(status);
    r.exit_code = r.exited ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

Frame parse_frame(const std::vector<std::string>& f) {
    Frame frame;
    frame.index = std::stoul(f.at(0));
    frame.ticks = std::stoul(f.at(1));
    frame.call = f.at(2);
    const int count = std::stoi(f.at(3));
    for (int i = 0; i < count; ++i) {
        // Four leading fields, then four numbers per rectangle: the second one (i = 1) starts at
        // field 8. A line that is too short or not numeric throws.
        const size_t at = 4 + 4 * i;
        frame.rects.push_back({std::stoi(f.at(at)), std::stoi(f.at(at + 1)),
                               std::stoi(f.at(at + 2)), std::stoi(f.at(at + 3))});
    }
    return frame;
}

Image decode_png(const std::string& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows. Size and pixels are set only after this
    // succeeds, so a failed read returns the image as it was constructed.
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) return image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Packed as 0xRRGGBBAA: opaque red (255, 0, 0, 255) becomes 0xFF0000FF. The casts keep the
        // shift by 24 out of signed int.
        image.pixels[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    return image;
}

void collect(const fs::path& dir, Result& r) {
    r.out = read_file(dir / "stdout.txt");
    r.err = read_file(dir / "stderr.txt");
    std::istringstream log(read_file(dir / "harness.log"));
    for (std::string line; std::getline(log, line);) r.log.push_back(line);
    // entries() searches r.log, so the log must be loaded first.
    for (const auto& f : r.entries("frame")) r.frames.push_back(parse_frame(f));
    // If several such lines exist, the last one wins.
    for (const std::string& line : r.log) {
        // cwd PATH, where the path may hold spaces.
        if (line.rfind("cwd ", 0) == 0) r.end_dir = line.substr(4);
    }
    for (const std::string& line : r.log) {
        // shot FRAME TICKS PATH, where the path may hold spaces.
        std::istringstream in(line);
        std::string kind;
        Shot s;
        if (!(in >> kind >> s.frame >> s.ticks) || kind != "shot") continue;
        std::string path;
        std::getline(in >> std::ws, path);
        s.name = fs::path(path).stem().string();
        // An unreadable picture still yields a shot, so the log entry is not lost.
        s.image = decode_png(path);
        r.shots.push_back(std::move(s));
    }
    const fs::path home = dir / "home";
    std::error_code ec;
    // The error code form does not throw; the walk stops at the first error and keeps the files
    // found so far.
    for (fs::recursive_directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec))
            r.home_files[fs::relative(it->path(), home).string()] = read_file(it->path());
    }
}

// The epoch the script's last `epoch` line sets, as the preload library
// reads it; false when there is none.
bool script_epoch(const std::string& script, std::int64_t& epoch) {
    bool found = false;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        // Text from '#' on is dropped; without one, find returns npos and the whole line is kept.
        const std::vector<std::string> words = split(line.substr(0, line.find('#')));
        if (words.size() != 2 || words[0] != "epoch") continue;
        char* end = nullptr;
        // Base 0 also accepts prefixes: 0x10 is 16 and 010 is 8. Trailing characters make the line
        // ignored, leaving any earlier epoch in force.
        const long long n = std::strtoll(words[1].c_str(), &end, 0);
        if (*end != '\0') continue;
        epoch = n;
        found = true;
    }
    return found;
}

// The script with the fixed epoch after its own lines, where it moves none
// of their numbers, when it sets none itself.
std::string with_epoch(const std::string& script, std::int64_t& epoch) {
    if (script_epoch(script, epoch)) return script;
    epoch = default_epoch;
    // An unfinished last line is closed first, or the epoch would be glued onto it.
    const bool ends_line = script.empty() || script.back() == '\n';
    return script + (ends_line ? "" : "\n") + "epoch " + std::to_string(epoch) + "\n";
}

}  // namespace

const char* preload_library() { return E2_HARNESS_PRELOAD; }

std::vector<std::vector<std::string>> Result::entries(const std::string& kind) const {
    std::vector<std::vector<std::string>> out;
    for (const std::string& line : log) {
        std::vector<std::string> fields = split(line);
        if (fields.empty() || fields[0] != kind) continue;
        // The kind itself is removed, so field 0 is the first value after it.
        fields.erase(fields.begin());
        out.push_back(std::move(fields));
    }
    return out;
}

// Returns the first match or null. The pointer refers into shots and is valid only while that
// vector lives unchanged.
const Shot* Result::shot(const std::string& name) const {
    for (const Shot& s : shots)
        if (s.name == name) return &s;
    return nullptr;
}

std::string Result::describe() const {
    std::string s;
    // Tested first, because a child killed at the deadline normally also carries a signal.
    if (timed_out) {
        s = "timed out";
    } else if (exited) {
        s = "exited with status " + std::to_string(exit_code);
    } else if (signal != 0) {
        s = "ended by signal " + std::to_string(signal);
    } else {
        s = "did not start";
    }
    s += "; script line to replay: epoch " + std::to_string(epoch);
    if (!err.empty()) s += "; stderr:\n" + err;
    return s;
}

Result run(const Options& options) {
    Result r;
    const fs::path dir = make_run_dir();
    if (dir.empty()) {
        r.err = "harness: cannot make a temporary folder";
        r.exit_code = 127;
        return r;
    }
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "shots");
    write_file(dir / "script.txt", with_epoch(options.script, r.epoch));
    // Paths must be relative: joining an absolute one would discard the home folder in front of
    // it.
    for (const auto& [path, text] : options.home_files) write_file(dir / "home" / path, text);
    r.home = (dir / "home").string();
    const pid_t pid = start(options, dir);
    if (pid < 0) {
        r.err = "harness: cannot fork";
        r.exit_code = 127;
    } else {
        // Runs in the parent before any waiting, so the timeout starts counting only once this
        // callback returns.
        if (options.while_running) options.while_running(static_cast<int>(pid), r.home);
        wait_for(pid, options.timeout_ms, r);
        collect(dir, r);
    }
    std::error_code ignored;
    // A failed cleanup is ignored and leaves the result unchanged.
    fs::remove_all(dir, ignored);
    return r;
}

}  // namespace harness
