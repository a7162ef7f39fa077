// Opening a saved file for reading without trusting what stands at its
// path: a pipe, a device or a folder put there must neither block the
// start-up nor be read as data.
#pragma once

#include <cstdio>
#include <string>

namespace E2 {

// The plain file at `path`, open for binary reading, or null. When null,
// errno is ENOENT only if nothing stands at the path (a first start); any
// other value means something is there that could not be read.
std::FILE* open_saved_file(const std::string& path);

}  // namespace E2
