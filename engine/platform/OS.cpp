#include "engine/platform/OS.h"

#include <cstdio>

namespace E2 {

OS& OS::assign(const OS& other) {
    flag_known = other.flag_known;
    flag_value = other.flag_value;
    return *this;
}

OS::~OS() = default;

bool OS::flag() {
    if (!flag_known) {
        flag_value = detect_flag() ? 1 : 0;
        flag_known = 1;
    }
    return flag_value != 0;
}

bool OS::rename_file(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool OS::make_dirs(const std::string& path) {
    if (path.empty()) return false;
    // A folder that is already there is as good as one made now: another
    // copy of the program may be making the same chain at this moment.
    if (make_dir(path) || is_folder(path)) return true;
    const std::string parent = dirname(path);
    if (parent.empty()) return false;
    return make_dirs(parent) && (make_dir(path) || is_folder(path));
}

bool OS::find_any_executable(const std::vector<std::string>& names, std::string& out) {
    for (const std::string& name : names) {
        if (find_executable(name, out)) return true;
    }
    return false;
}

}  // namespace E2
