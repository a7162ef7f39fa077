#include "engine/platform/OS_Linux.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

// POSIX leaves this declaration to the program. Passing environ to the child lets it inherit what
// set_env changed.
extern char** environ;

namespace E2 {

namespace {

// An argument vector for spawning, built before the child exists so that
// nothing is allocated on its side.
std::vector<char*> argument_vector(const std::string& program,
                                   const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // Two extra slots hold the program name in front and the null pointer that ends the list.
    argv.reserve(args.size() + 2);
    // The vector stores pointers into program and args, so both must outlive it.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The child's process id, or -1 when it could not be started.
pid_t spawn(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return -1;
    std::vector<char*> argv = argument_vector(program, args);
    pid_t pid = -1;
    // A name without a slash is looked up in PATH. Failure comes back as a nonzero return value,
    // not through errno.
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// The variable's value when it is an absolute path, else empty.
std::string absolute_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::string();
    return value;
}

}  // namespace

OS* OS::instance() {
    // The language runs this initialisation once, even when several threads make the first call
    // together.
    static OS* os = new OS_Linux();
    return os;
}

OS_Linux& OS_Linux::assign(const OS_Linux& other) {
    OS::assign(other);
    return *this;
}

// The entry lives in storage that a later lookup may overwrite, so callers copy what they need at
// once.
const struct passwd* OS_Linux::password_entry() { return ::getpwuid(::getuid()); }

std::string OS_Linux::get_user_name() {
    const struct passwd* pw = password_entry();
    if (pw != nullptr && pw->pw_name != nullptr && pw->pw_name[0] != '\0') return pw->pw_name;
    // The environment is asked only when the database has no usable name; the first variable that
    // is set wins.
    for (const char* var : {"USER", "USERNAME"}) {
        if (const char* v = std::getenv(var)) return v;
    }
    return std::string();
}

std::string OS_Linux::get_home_dir() {
    // A missing or relative home would put saved files into whatever the
    // working folder happens to be.
    const std::string home = absolute_env("HOME");
    if (!home.empty()) return home;
    const struct passwd* pw = password_entry();
    if (pw == nullptr || pw->pw_dir == nullptr || pw->pw_dir[0] != '/') return std::string();
    return pw->pw_dir;
}

std::string OS_Linux::base_dir(const char* variable, const char* below_home) {
    const std::string dir = absolute_env(variable);
    if (!dir.empty()) return dir;
    const std::string home = get_home_dir();
    if (home.empty()) return std::string();
    // The home folder is absolute here, so the result is too: /home/u becomes /home/u/.config.
    return join_path(home, below_home);
}

std::string OS_Linux::get_prefs_dir() { return base_dir("XDG_CONFIG_HOME", ".config"); }

std::string OS_Linux::get_app_data_dir(const std::string& sub_path) {
    const std::string data_home = base_dir("XDG_DATA_HOME", ".local/share");
    if (data_home.empty()) return std::string();
    const std::string folder = join_path(data_home, sub_path);
    // The folders above are shared places and get the usual mode; the
    // application's own folder holds the player's files, so only its owner
    // may look inside. One that already exists keeps the mode it has.
    make_dirs(dirname(folder));
    ::mkdir(folder.c_str(), S_IRWXU);  // fails when it already exists
    after_make_app_data_dir(folder, 1);
    return folder;
}

std::string OS_Linux::get_temp_dir() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && tmp[0] != '\0') return tmp;
    return "/tmp";
}

int OS_Linux::open_url(const std::string& url) { return spawn("xdg-open", {url}); }

bool OS_Linux::exec_replace(const std::string& program, const std::vector<std::string>& args) {
    if (spawn(program, args) < 0) return false;
    // The new program has its own process by now. std::exit flushes the C streams and runs static
    // destructors, but not those of live local objects.
    std::exit(0);
}

int OS_Linux::set_env(const std::string& name, const std::string& value) {
    // The final 1 lets the new value replace an existing one.
    return ::setenv(name.c_str(), value.c_str(), 1);
}

void OS_Linux::set_window_icon(const std::string&, int) {}
void OS_Linux::after_open_url() {}
void OS_Linux::spare_hook() {}
bool OS_Linux::detect_flag() { return false; }

void OS_Linux::sleep_ms(int milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 becomes 1 second and 500000000 nanoseconds; the nanosecond part has to stay below a
    // billion.
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal cuts the sleep short and leaves the remainder in left, so the next pass sleeps just
    // that. Other errors end the wait.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

bool OS_Linux::file_exists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to nothing counts as missing, while a folder counts
    // as existing.
    return ::stat(path.c_str(), &st) == 0;
}

std::string OS_Linux::dirname(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // A bare name and "/a" both give an empty string, which is what stops the recursion in
    // make_dirs.
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash);
}

bool OS_Linux::is_relative_path(const std::string& path) { return !path.empty() && path[0] != '/'; }

bool OS_Linux::is_absolute_path(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string OS_Linux::join_path(const std::string& a, const std::string& b) {
    // Without this case an empty a would turn "x" into "/x", a path in the root folder.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "/" + b;
}

bool OS_Linux::remove_file(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

void OS_Linux::after_make_app_data_dir(const std::string&, int) {}

bool OS_Linux::make_dir(const std::string& path) {
    // An existing folder makes mkdir fail, so true means that this call created it. The umask may
    // remove bits from the mode.
    return !path.empty() && ::mkdir(path.c_str(), 0755) == 0;
}

bool OS_Linux::is_folder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int OS_Linux::set_file_time(const std::string& path, std::time_t time) {
    // Access and modification time are both set to the same value.
    utimbuf times{time, time};
    return ::utime(path.c_str(), &times);
}

std::string OS_Linux::spare_string(const std::string&, const std::string&) { return std::string(); }
int OS_Linux::spare_query_1() { return 0; }
int OS_Linux::spare_query_2() { return 0; }
int OS_Linux::spare_query_3() { return 0; }

bool OS_Linux::is_executable_file(const std::string& path) {
    struct stat st {};
    // Folders carry execute bits as well, where they mean permission to enter, so only regular
    // files pass.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mode & S_IXOTH) return true;
    if ((st.st_mode & S_IXGRP) && st.st_gid == ::getgid()) return true;
    return (st.st_mode & S_IXUSR) && st.st_uid == ::getuid();
}

bool OS_Linux::find_executable(const std::string& name, std::string& out) {
    if (name.empty()) {
        out.clear();
        return false;
    }
    if (name[0] == '/' && is_executable_file(name)) {
        out = name;
        return true;
    }
    const char* path_var = std::getenv("PATH");
    if (path_var == nullptr) return false;
    const std::string path(path_var);
    std::string::size_type begin = 0;
    // For "/a::/b" the entries are "/a", an empty one that is skipped, and "/b". After the last
    // entry begin is size() + 1, which ends the loop.
    while (begin <= path.size()) {
        std::string::size_type end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        if (end > begin) {
            out = path.substr(begin, end - begin) + "/" + name;
            if (is_executable_file(out)) return true;
        }
        begin = end + 1;
    }
    // out served as the buffer for candidates, so the last failed one must be wiped.
    out.clear();
    return false;
}

namespace {

// Whether the system has no locks of this kind for the folder's file system.
bool no_locks_here(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

// Tells apart a folder that nobody could save into, for which a lock would
// protect nothing, from one whose lock is missing for another reason.
OS::RunLock without_lock(const std::string& path, int error) {
    struct stat st {};
    if (no_locks_here(error) || ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        ::access(path.c_str(), W_OK) != 0)
        return OS::RunLock::unavailable;
    errno = error;
    return OS::RunLock::refused;
}

}  // namespace

OS::RunLock OS_Linux::lock_for_run(const std::string& path) {
    // Only a folder is opened, and without waiting: a pipe or a device put
    // at the path is turned away before it could stall the start. Not
    // inherited by programs we start: they would hold the lock on after we
    // end.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return without_lock(path, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return RunLock::held;  // fd stays open for the run
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return RunLock::busy;
    return without_lock(path, cause);
}

void OS_Linux::ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

void OS_Linux::hang_up_as_terminate() {
    struct sigaction hang_up {};
    if (::sigaction(SIGHUP, nullptr, &hang_up) != 0) return;
    // Started to outlive its terminal (nohup): it does.
    if (!(hang_up.sa_flags & SA_SIGINFO) && hang_up.sa_handler == SIG_IGN) return;
    struct sigaction terminate {};
    if (::sigaction(SIGTERM, nullptr, &terminate) == 0) ::sigaction(SIGHUP, &terminate, nullptr);
}

}  // namespace E2
