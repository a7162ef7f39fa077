/*
 * Keeps one flag and one path for the whole process: the first report sets both, later ones only
 * print, and clearing resets both.
 */
#include "engine/gfx/MissingImageFile.h"

#include "engine/platform/ErrorReport.h"

namespace E2 {
namespace {

bool missing = false;

std::string& first_missing_path() {
    static std::string path;
    return path;
}

}  // namespace

void report_missing_image_file(const std::string& path) {
    report_error("cannot open image file \"" + path + "\"; the game will close.");
    // Tested before the flag is raised, so a second failure leaves the first path in place.
    if (!missing) first_missing_path() = path;
    missing = true;
}

bool image_file_missing() { return missing; }

const std::string& missing_image_file() { return first_missing_path(); }

void clear_missing_image_file() {
    missing = false;
    first_missing_path().clear();
}

}  // namespace E2
