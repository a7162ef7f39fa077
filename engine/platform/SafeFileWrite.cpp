#include "engine/platform/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/platform/OS.h"

namespace E2 {

namespace {

std::string folder_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The rename is only durable once the folder entry is on disk; a failure
// here leaves a complete file in place, so it is not reported.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The permissions a plain fopen would have given the file.
void use_default_permissions(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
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
    std::string temp_name = path + ".XXXXXX";
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (!failure.check(fd >= 0)) return failure.fail();
    use_default_permissions(fd);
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
    OS* os = OS::instance();
    if (!os->file_exists(path)) return true;
    for (int i = 1; i <= 9; ++i) {
        const std::string aside = path + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
        if (!os->file_exists(aside)) return os->rename_file(path, aside);
    }
    return false;
}

}  // namespace E2
