// One of the program's saved files, from its read at start-up to every save
// after it. A file that was there but could not be taken whole is damaged:
// the first save keeps it aside (keep_file_aside) and then writes the new
// data over it. The new data is written whether or not the copy could be
// made, as the player's progress matters more than the damaged bytes, and
// whatever could not be done is said on stderr in one line that names the
// file. Every saved file of the program goes through here, so all of them
// behave alike.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace E2 {

class SavedFile {
public:
    // `name`: the file's name in the folder of saved files; `contents`:
    // what it holds, as messages call it ("the options").
    SavedFile(std::string name, std::string contents);

    // The file's path in `folder`; empty when there is no folder.
    std::string path_in(const std::string& folder) const;

    // Opens the file at `path` (see open_saved_file) and hands the stream to
    // `read`, which returns whether it took the file whole. True when it
    // did. A file it did not take whole, or anything at the path that
    // cannot be read as a plain file, is damaged; a missing file (or an
    // empty path: no folder) is not.
    bool read(const std::string& path, const std::function<bool(std::FILE*)>& read);

    // Writes the file at `path` through `write` (see write_file_safely),
    // first keeping aside the file found damaged there at the last read.
    // True when the new file is in place; false, said in one line with the
    // path and the reason, when it is not, also when `path` is empty
    // because there is no folder to save into.
    bool save(const std::string& path, const std::function<bool(std::FILE*)>& write);

private:
    void keep_damaged_aside(const std::string& path);
    void report_unsaved(const std::string& where, const std::string& why) const;

    std::string name_;
    std::string contents_;
    // The path that was damaged at the last read, until a save kept it aside.
    std::string damaged_;
};

}  // namespace E2
