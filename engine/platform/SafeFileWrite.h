// Saving a file so that a failure never damages the copy already on disk:
// the data goes to a temporary file in the same folder, every write, the
// flush and the close are checked, the data is synced, and only then is
// the temporary file renamed over the old one. All saved files go through
// here.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace E2 {

// Writes the file at `path` through `write`, which gets the open binary
// stream and returns false when it could not produce the data. True only
// when the new file is complete and in place; on any failure the old file
// (if any) is unchanged and no temporary file is left behind.
bool write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace E2
