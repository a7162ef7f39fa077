/*
 * Finds the executable's folder through /proc/self/exe and makes the first candidate folder that
 * contains the bundle the working directory.
 */
#include "engine/frame/BundleFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

std::string executable_folder() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    // readlink writes no terminator, so the length comes from n.
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool enter_bundle_parent(const std::string& bundle_name,
                         const std::vector<std::string>& candidates) {
    const std::string exe_dir = executable_folder();
    if (exe_dir.empty()) return false;
    for (const std::string& rel : candidates) {
        std::string dir = exe_dir;
        // With the executable in /opt/game, ".." becomes /opt/game/.. while an empty entry or "."
        // means /opt/game itself.
        if (!rel.empty() && rel[0] == '/')
            dir = rel;
        else if (!rel.empty() && rel != ".")
            dir = exe_dir + "/" + rel;
        struct stat st;
        // The first match decides: if chdir fails, later candidates are not tried.
        if (stat((dir + "/" + bundle_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return chdir(dir.c_str()) == 0;
    }
    return false;
}
