// What happens when an image file cannot be opened. The game cannot run
// without its pictures, but ending the process on the spot would lose the
// players' saved games, so the loader names the file on stderr and raises
// a flag instead; the frame loop sees the flag, leaves through its normal
// shut-down (which saves) and exits with a non-zero status.
#pragma once

#include <string>

namespace E2 {

// Writes the message for `path` to stderr and raises the flag. The first
// missing path is kept; every one is reported.
void report_missing_image_file(const std::string& path);

// True once any image file failed to open.
bool image_file_missing();

// The first path that failed to open; empty while none has.
const std::string& missing_image_file();

// Lowers the flag again (for tests that provoke it on purpose).
void clear_missing_image_file();

}  // namespace E2
