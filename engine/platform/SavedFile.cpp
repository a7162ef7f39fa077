/*
 * Carries one fact from a read to the next save: the path whose file was found damaged. A read
 * sets or clears that mark, and a save to the same path uses it up by keeping the old file aside
 * before writing. So the read has to come first, on the same object, or a damaged file is replaced
 * with no copy kept.
 */
#include "engine/platform/SavedFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/ErrorReport.h"
#include "engine/platform/OS.h"
#include "engine/platform/SafeFileRead.h"
#include "engine/platform/SafeFileWrite.h"

namespace E2 {

SavedFile::SavedFile(std::string name, std::string contents)
    : name_(std::move(name)), contents_(std::move(contents)) {}

std::string SavedFile::path_in(const std::string& folder) const {
    if (folder.empty()) return std::string();
    return OS::instance()->join_path(folder, name_);
}

bool SavedFile::read(const std::string& path, const std::function<bool(std::FILE*)>& read) {
    damaged_.clear();
    if (path.empty()) return false;
    std::FILE* f = open_saved_file(path);
    if (f == nullptr) {
        // Only a missing file is harmless; one that exists but cannot be
        // read must survive the next save.
        if (errno != ENOENT) damaged_ = path;
        return false;
    }
    const bool whole = read(f);
    std::fclose(f);
    if (!whole) damaged_ = path;
    return whole;
}

bool SavedFile::save(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    if (path.empty()) {
        report_unsaved(name_, "there is no home folder to keep it in");
        return false;
    }
    // A save to another path leaves the mark standing. With no damage the mark is empty and cannot
    // match, as empty paths have returned above.
    if (damaged_ == path) keep_damaged_aside(path);
    if (!write_file_safely(path, write)) {
        report_unsaved(path, std::strerror(errno));
        return false;
    }
    return true;
}

void SavedFile::keep_damaged_aside(const std::string& path) {
    // Cleared even if keeping fails; otherwise the next save would set aside the good file just
    // written.
    damaged_.clear();
    if (keep_file_aside(path)) return;
    report_error("the damaged file \"" + path + "\" could not be kept aside (" +
                 std::strerror(errno) + "); the new one is written over it");
}

void SavedFile::report_unsaved(const std::string& where, const std::string& why) const {
    report_error(contents_ + " could not be saved to \"" + where + "\": " + why);
}

}  // namespace E2
