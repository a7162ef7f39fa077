#include "engine/platform/SafeFileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/platform/OS.h"

namespace E2 {

namespace {

// Our temporary files are the saved file's name, this mark and the six
// characters that mkostemp picks; nothing else is ever taken for one.
const char kTempMark[] = ".saving-";
constexpr std::size_t kTempRandom = 6;

std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_our_temporary(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kTempRandom || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// A save cut short by a kill leaves its temporary file behind; the next
// save of the same file removes it, so that at most one is ever left. Only
// plain files of ours are removed, never what a link points to.
void remove_stale_temporaries(const std::string& path) {
    const std::string folder = folder_of(path);
    const std::string prefix = name_of(path) + kTempMark;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (!is_our_temporary(entry, prefix)) continue;
        const std::string stale = folder + "/" + entry;
        struct stat st {};
        if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

bool in_our_groups(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = ::getgroups(n, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// Whether the file's own permission bits let us write it, for the class we
// fall in. Read from the bits rather than asked of the system, so that a
// file made read-only stays as it is for every user alike.
bool writable_by_us(const struct stat& st) {
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (in_our_groups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// Only a plain file that we may write is replaced; a file made read-only,
// a folder, a pipe or a device stays as it is. Sets errno when refused.
bool may_replace(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (!writable_by_us(st)) {
        errno = EACCES;
        return false;
    }
    return true;
}

// The permissions of the file being replaced, or those a plain fopen would
// have given a new one.
mode_t permissions_for(const struct stat* existing) {
    if (existing) return existing->st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool is_plain_file(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether the entry at `aside` is a second name of the plain file at
// `path`: a file kept aside by a save that was cut short before it
// replaced the file. A link that points at the file is no copy of it, as
// the save replaces what it points at.
bool is_second_name(const std::string& path, const std::string& aside) {
    struct stat sp {};
    struct stat sa {};
    return ::lstat(path.c_str(), &sp) == 0 && ::lstat(aside.c_str(), &sa) == 0 &&
           S_ISREG(sp.st_mode) && S_ISREG(sa.st_mode) && sp.st_dev == sa.st_dev &&
           sp.st_ino == sa.st_ino;
}

bool entry_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The copies kept aside: "<file>.rejected", then ".rejected.2" and on,
// oldest first, since each new copy takes the name after the newest.
constexpr int kAsideCopies = 9;

std::string aside_name(const std::string& path, int i) {
    return path + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
}

// The numbers of the names taken, lowest (oldest) first.
std::vector<int> taken_names(const std::string& path) {
    std::vector<int> taken;
    for (int i = 1; i <= kAsideCopies; ++i)
        if (entry_exists(aside_name(path, i))) taken.push_back(i);
    return taken;
}

bool remove_entry(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;
    return (S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0;
}

// Makes the last name free for the newest copy: with every name taken the
// oldest copy goes, and the others move down to close any gaps, in order,
// so that the numbering still runs from oldest to newest. A copy that
// cannot be removed or moved (a folder with files in it) stops this.
bool make_room(const std::string& path, std::vector<int>& taken) {
    if (static_cast<int>(taken.size()) == kAsideCopies) {
        if (!remove_entry(aside_name(path, taken.front()))) return false;
        taken.erase(taken.begin());
    }
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const int to = static_cast<int>(k) + 1;
        if (taken[k] != to &&
            ::rename(aside_name(path, taken[k]).c_str(), aside_name(path, to).c_str()) != 0)
            return false;
        taken[k] = to;
    }
    return true;
}

// The rename is only durable once the folder entry is on disk; a failure
// here leaves a complete file in place, so it is not reported.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The cause of the first step that failed; later steps and the clean-up
// may change errno again.
class FirstFailure {
public:
    bool check(bool ok) {
        if (!ok && cause == 0) cause = errno != 0 ? errno : EIO;
        return ok;
    }
    bool fail() {
        check(false);
        errno = cause;
        return false;
    }

private:
    int cause = 0;
};

bool write_and_close(std::FILE* f, const std::function<bool(std::FILE*)>& write,
                     FirstFailure& failure) {
    errno = 0;
    bool ok = failure.check(write(f));
    ok = failure.check(!std::ferror(f)) && ok;
    ok = failure.check(std::fflush(f) == 0) && ok;
    ok = failure.check(::fsync(::fileno(f)) == 0) && ok;
    ok = failure.check(std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace

bool write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    FirstFailure failure;
    if (path.empty() || path.back() == '/') {
        errno = ENOENT;
        return failure.fail();
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !failure.check(may_replace(existing))) return failure.fail();

    remove_stale_temporaries(path);
    std::string temp_name = path + kTempMark + std::string(kTempRandom, 'X');
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (!failure.check(fd >= 0)) return failure.fail();
    ::fchmod(fd, permissions_for(exists ? &existing : nullptr));
    std::FILE* f = ::fdopen(fd, "wb");
    if (!failure.check(f != nullptr)) {
        ::close(fd);
        ::unlink(temp.data());
        return failure.fail();
    }
    if (!write_and_close(f, write, failure) ||
        !failure.check(::rename(temp.data(), path.c_str()) == 0)) {
        ::unlink(temp.data());
        return failure.fail();
    }
    sync_folder(folder_of(path));
    return true;
}

bool keep_file_aside(const std::string& path) {
    if (!entry_exists(path)) return true;
    for (int i = 1; i <= kAsideCopies; ++i)
        if (is_second_name(path, aside_name(path, i))) return true;
    std::vector<int> taken = taken_names(path);
    if (!taken.empty() && taken.back() == kAsideCopies && !make_room(path, taken)) return false;
    const std::string aside = aside_name(path, taken.empty() ? 1 : taken.back() + 1);
    // A second name for a plain file rather than a new place: the file
    // stays where it is until the save's rename replaces it, so a kill in
    // between leaves the old file and not none. Anything else, or a file
    // on a file system without links, is moved.
    if (is_plain_file(path) && ::link(path.c_str(), aside.c_str()) == 0) {
        sync_folder(folder_of(path));
        return true;
    }
    return OS::instance()->rename_file(path, aside);
}

}  // namespace E2
