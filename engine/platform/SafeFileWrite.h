// Saving a file so that a failure never damages the copy already on disk:
// the data goes to a temporary file in the same folder, every write, the
// flush and the close are checked, the data is synced, and only then is
// the temporary file renamed over the old one. The new file keeps the old
// one's permission bits; a file we may not write, or anything but a plain
// file, is left as it is. All saved files go through here.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace E2 {

// Writes the file at `path` through `write`, which gets the open binary
// stream and returns false when it could not produce the data. True only
// when the new file is complete and in place; on any failure the old file
// (if any) is unchanged, no temporary file is left behind (nor one of an
// earlier save of this file that was killed half way), and errno holds
// the cause of the first step that failed (EIO when the writer gave up
// without a system error), so that the caller can say why.
bool write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Keeps a saved file that could not be read whole under the names
// "<file>.rejected", "<file>.rejected.2" ... ".rejected.9", oldest first:
// each copy takes the name after the newest one there, and with the last
// name taken the oldest copy is dropped and the others move down, so the
// newest is always kept and never the next to go. For a plain file the
// kept name is a second name of the same file (a link pointing at the file
// is no copy of it), which stays at `path` until a save replaces it there;
// anything else (or a file where the file system has no links) is moved.
// True when the file is kept, or was kept already, or there is none; false
// (and nothing is kept) when the file could not be kept.
bool keep_file_aside(const std::string& path);

}  // namespace E2
