#include "engine/gfx/MissingImageFile.h"

#include <cstdio>

namespace E2 {
namespace {

bool missing = false;

std::string& first_missing_path() {
    static std::string path;
    return path;
}

}  // namespace

void report_missing_image_file(const std::string& path) {
    std::fprintf(stderr, "Lumivane Tarsel: cannot open image file \"%s\"; the game will close.\n",
                 path.c_str());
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
