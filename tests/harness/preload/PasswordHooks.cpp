// The password database answers for the user with the test's home folder,
// which is where the program keeps its saved files.
#include <errno.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>

#include "tests/harness/preload/Real.h"
#include "tests/harness/preload/Session.h"

namespace {

// Without a home folder in the session, all four hooks pass their calls on to the real functions.
bool answered() { return !e2h::session().home.empty(); }

// The null test comes first because comparing a std::string with a null pointer is undefined.
bool is_user(const char* name) { return name && e2h::session().user == name; }

// Returns one static record, refilled on each call, whose name and folder point into the session's
// own strings. The caller must not free it, and it holds only as long as those strings stay
// unchanged.
struct passwd* entry() {
    static struct passwd pw;
    e2h::Session& s = e2h::session();
    pw.pw_name = const_cast<char*>(s.user.c_str());
    pw.pw_passwd = const_cast<char*>("x");
    pw.pw_uid = getuid();
    pw.pw_gid = getgid();
    pw.pw_gecos = const_cast<char*>(s.user.c_str());
    pw.pw_dir = const_cast<char*>(s.home.c_str());
    pw.pw_shell = const_cast<char*>("/bin/sh");
    return &pw;
}

// The reentrant form copies every string into the caller's buffer.
int fill(struct passwd* out, char* buffer, size_t size, struct passwd** result) {
    const struct passwd* pw = entry();
    const char* fields[] = {pw->pw_name, pw->pw_passwd, pw->pw_gecos, pw->pw_dir, pw->pw_shell};
    // Same order as fields, so index i pairs each source string with the pointer that will refer
    // to its copy.
    char** targets[] = {&out->pw_name, &out->pw_passwd, &out->pw_gecos, &out->pw_dir,
                        &out->pw_shell};
    size_t used = 0;
    // Each string needs its terminator too: user "ann" with home "/tmp/h" takes 4 + 2 + 4 + 7 + 8
    // = 25 bytes.
    for (const char* f : fields) used += std::strlen(f) + 1;
    *result = nullptr;
    // Checked before anything is copied. The caller gets a null result and ERANGE, the usual sign
    // to retry with a larger buffer.
    if (used > size) return ERANGE;
    char* p = buffer;
    for (size_t i = 0; i < 5; ++i) {
        const size_t n = std::strlen(fields[i]) + 1;
        std::memcpy(p, fields[i], n);
        *targets[i] = p;
        p += n;
    }
    out->pw_uid = pw->pw_uid;
    out->pw_gid = pw->pw_gid;
    *result = out;
    return 0;
}

}  // namespace

extern "C" {

struct passwd* getpwuid(uid_t uid) {
    // Only the process's own uid is answered here; other users are looked up in the real database.
    if (!answered() || uid != getuid()) return E2H_REAL(getpwuid)(uid);
    return entry();
}

struct passwd* getpwnam(const char* name) {
    if (!answered() || !is_user(name)) return E2H_REAL(getpwnam)(name);
    return entry();
}

int getpwuid_r(uid_t uid, struct passwd* out, char* buffer, size_t size, struct passwd** result) {
    if (!answered() || uid != getuid()) return E2H_REAL(getpwuid_r)(uid, out, buffer, size, result);
    return fill(out, buffer, size, result);
}

int getpwnam_r(const char* name, struct passwd* out, char* buffer, size_t size,
               struct passwd** result) {
    if (!answered() || !is_user(name)) return E2H_REAL(getpwnam_r)(name, out, buffer, size, result);
    return fill(out, buffer, size, result);
}

}  // extern "C"
