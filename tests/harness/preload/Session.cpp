#include "tests/harness/preload/Session.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/harness/preload/Log.h"
#include "tests/harness/preload/VirtualClock.h"

namespace e2h {
namespace {

std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

void fail(const std::string& message) {
    std::fprintf(stderr, "e2 harness: %s\n", message.c_str());
    log_line("error %s", message.c_str());
    _exit(97);
}

Script read_script(const std::string& path) {
    Script script;
    if (path.empty()) return script;
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parse_script(text.str(), script, error)) fail("script " + path + ": " + error);
    return script;
}

Session* make_session() {
    open_log(std::getenv("E2H_LOG"));
    auto* s = new Session;
    s->script = read_script(env_or("E2H_SCRIPT", ""));
    s->out_dir = env_or("E2H_OUT", ".");
    s->home = env_or("E2H_HOME", "");
    s->user = env_or("E2H_USER", "player");
    set_start_ticks(s->script.start_ticks);
    log_line("start %u", ticks());
    return s;
}

}  // namespace

Session& session() {
    static Session* const s = make_session();
    return *s;
}

// Settings are read before main so that a faulty script stops the run at once.
__attribute__((constructor)) static void read_settings_early() { session(); }

// The working directory at the end shows which folder the program's relative
// paths named after any changes of directory it made.
__attribute__((destructor)) static void log_end() {
    char dir[PATH_MAX];
    if (getcwd(dir, sizeof dir)) log_line("cwd %s", dir);
    log_line("end %u", ticks());
}

}  // namespace e2h
