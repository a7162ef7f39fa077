#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SafeFileWrite.h"
#include "tests/engine/TempDir.h"

namespace {

// Returns true even when fwrite fails, so a write error has to be noticed by write_file_safely
// from the stream itself.
bool write_text(std::FILE* f, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), f);
    return true;
}

TEST(SafeFileWrite, ReplacesTheFileAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "options.dat";
    test::write_file(path, "old contents");
    ASSERT_TRUE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "new"); }));
    EXPECT_EQ(test::read_file(path), "new");
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"options.dat"});

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask can only be read by setting a new one, so it is put back at once. With a mask of
    // 022 the expected mode is 0644, not the 0600 that temporary files usually get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(SafeFileWrite, CreatesAMissingFile) {
    test::TempDir dir;
    const std::string path = dir / "player0.dat";
    ASSERT_TRUE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "p"); }));
    EXPECT_EQ(test::read_file(path), "p");
}

TEST(SafeFileWrite, AnyFailureKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir / "highscores.dat";
    test::write_file(path, "old");
    // errno says why, whatever the clean-up did after the failing step.
    const struct {
        const char* what;
        std::string path;
        std::function<bool(std::FILE*)> write;
        int cause;
    } cases[] = {
        {"writer gives up", path,
         [](std::FILE* f) {
             // The writer refuses without any system error behind it, and the save reports EIO as
             // the cause.
             write_text(f, "half");
             return false;
         },
         EIO},
        {"stream error", path,
         [](std::FILE* f) {
             // Reading from a write-only stream sets its error flag and EBADF. The callback still
             // returns true, so the save must fail on the flag alone.
             std::fgetc(f);
             return write_text(f, "x");
         },
         EBADF},
        {"missing folder", dir / "nowhere/highscores.dat",
         [](std::FILE* f) { return write_text(f, "x"); }, ENOENT},
        {"folder is a file", dir / "highscores.dat/inside",
         [](std::FILE* f) { return write_text(f, "x"); }, ENOTDIR},
        {"empty path", "", [](std::FILE* f) { return write_text(f, "x"); }, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errno = 0;
        EXPECT_FALSE(E2::write_file_safely(c.path, c.write));
        EXPECT_EQ(errno, c.cause) << std::strerror(errno);
        EXPECT_EQ(test::read_file(path), "old");
        EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
    }
}

TEST(SafeFileWrite, FailedRenameLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "taken";
    // A plain file cannot take the place of a folder, and this one is not even empty. The save has
    // to fail with EISDIR and remove whatever it had written.
    std::filesystem::create_directories(path + "/inside");
    errno = 0;
    EXPECT_FALSE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "x"); }));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"taken"});
}

// Exits with 0 when the save was reported as failed with the cause a full
// disk gives.
void save_with_file_size_limit(const std::string& path, std::size_t size) {
    // A file size limit makes the writes fail the way a full disk does.
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 1000 bytes. With SIGXFSZ ignored, a write beyond them fails
    // with EFBIG instead of ending the process.
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The limit stays in force for the rest of the process, so this function must run in the child
    // that EXPECT_EXIT starts, and its result travels back as the exit code.
    const bool saved = E2::write_file_safely(
        path, [size](std::FILE* f) { return write_text(f, std::string(size, 'x')); });
    std::exit(!saved && errno == EFBIG ? 0 : 1);
}

TEST(SafeFileWrite, DiskFullDuringWriteIsReportedAndKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir / "player1.dat";
    test::write_file(path, "old");
    // 2000 bytes still fit the stream's buffer and fail only when flushed.
    for (std::size_t size : {std::size_t{2000}, std::size_t{100000}}) {
        SCOPED_TRACE(size);
        EXPECT_EXIT(save_with_file_size_limit(path, size), ::testing::ExitedWithCode(0), "");
    }
    EXPECT_EQ(test::read_file(path), "old");
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"player1.dat"});
}

TEST(SafeFileWrite, KeepsAnUnreadFileAsideOnceUnderTheNextName) {
    test::TempDir dir;
    const std::string path = dir / "highscores.dat";
    const auto save = [&path](const std::string& text) {
        ASSERT_TRUE(
            E2::write_file_safely(path, [&text](std::FILE* f) { return write_text(f, text); }));
    };
    EXPECT_TRUE(E2::keep_file_aside(path));  // nothing there: nothing to keep
    EXPECT_TRUE(test::entries(dir.path()).empty());
    save("first");
    EXPECT_TRUE(E2::keep_file_aside(path));
    // The file stays in its place until a save replaces it, and is kept once.
    EXPECT_EQ(test::read_file(path), "first");
    EXPECT_TRUE(E2::keep_file_aside(path));
    std::vector<std::string> names = test::entries(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"highscores.dat", "highscores.dat.rejected"}));
    save("second");
    EXPECT_TRUE(E2::keep_file_aside(path));
    save("third");
    EXPECT_EQ(test::read_file(path), "third");
    EXPECT_EQ(test::read_file(path + ".rejected"), "first");
    EXPECT_EQ(test::read_file(path + ".rejected.2"), "second");
}

// However many damaged files came before, the newest is kept and the save
// goes on: with every name taken the oldest copy makes room.
TEST(SafeFileWrite, WithEveryNameTakenTheNewestReplacesTheOldest) {
    test::TempDir dir;
    const std::string path = dir / "player2.dat";
    const auto aside = [&path](int i) {
        return path + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
    };
    const auto save = [&path](const std::string& text) {
        ASSERT_TRUE(
            E2::write_file_safely(path, [&text](std::FILE* f) { return write_text(f, text); }));
    };
    for (int i = 1; i <= 11; ++i) {
        save("damaged " + std::to_string(i));
        ASSERT_TRUE(E2::keep_file_aside(path)) << i;
        ASSERT_TRUE(E2::keep_file_aside(path)) << i;  // the same file is kept once
    }
    save("good");
    EXPECT_EQ(test::read_file(path), "good");
    // Copies 1 and 2 made room; the others stand oldest first.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(test::read_file(aside(i)), "damaged " + std::to_string(i + 2)) << i;
    EXPECT_EQ(test::entries(dir.path()).size(), 10u);
}

std::string aside_name(const std::string& path, int i) {
    return path + ".rejected" + (i > 1 ? "." + std::to_string(i) : "");
}

// A link that points at the file is no copy of it: the save would write
// the new data through it. The damaged bytes are kept under a name of
// their own, and the link is left as it is.
TEST(SafeFileWrite, ALinkToTheFileIsNoKeptCopy) {
    test::TempDir dir;
    const std::string path = dir / "player0.dat";
    test::write_file(path, "damaged");
    ASSERT_EQ(::symlink(path.c_str(), aside_name(path, 1).c_str()), 0);
    EXPECT_TRUE(E2::keep_file_aside(path));
    ASSERT_TRUE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "good"); }));
    EXPECT_EQ(test::read_file(aside_name(path, 2)), "damaged");
    EXPECT_TRUE(std::filesystem::is_symlink(aside_name(path, 1)));
    EXPECT_EQ(std::filesystem::read_symlink(aside_name(path, 1)), path);
}

// Copies from earlier sessions with a name missing among them (one the
// player deleted): the newest goes after the last, the others close the
// gap in their order, and the next copy drops the oldest, not the newest.
TEST(SafeFileWrite, AGapInTheNamesNeverPutsTheNewestFirstInLine) {
    test::TempDir dir;
    const std::string path = dir / "options.dat";
    for (int i = 1; i <= 9; ++i)
        if (i != 3) test::write_file(aside_name(path, i), "earlier " + std::to_string(i));
    const auto damaged = [&path](const std::string& text) {
        ASSERT_TRUE(
            E2::write_file_safely(path, [&text](std::FILE* f) { return write_text(f, text); }));
        ASSERT_TRUE(E2::keep_file_aside(path));
    };
    damaged("newest");
    const std::vector<std::string> order = {"earlier 1", "earlier 2", "earlier 4",
                                            "earlier 5", "earlier 6", "earlier 7",
                                            "earlier 8", "earlier 9", "newest"};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(test::read_file(aside_name(path, i)), order[i - 1]) << i;
    damaged("newer still");
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(test::read_file(aside_name(path, i)), order[i]) << i;
    EXPECT_EQ(test::read_file(aside_name(path, 9)), "newer still");
}

// With every name taken and the oldest copy a folder with files in it,
// no room can be made: false, and every copy stays where it was.
TEST(SafeFileWrite, ACopyThatCannotBeDroppedLeavesTheFileUnkept) {
    test::TempDir dir;
    const std::string path = dir / "highscores.dat";
    test::write_file(path, "damaged");
    std::filesystem::create_directory(aside_name(path, 1));
    test::write_file(aside_name(path, 1) + "/inside", "x");
    for (int i = 2; i <= 9; ++i) test::write_file(aside_name(path, i), "earlier " + std::to_string(i));
    errno = 0;
    EXPECT_FALSE(E2::keep_file_aside(path));
    EXPECT_EQ(errno, ENOTEMPTY);
    EXPECT_EQ(test::read_file(aside_name(path, 1) + "/inside"), "x");
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(test::read_file(aside_name(path, i)), "earlier " + std::to_string(i)) << i;
    EXPECT_EQ(test::read_file(path), "damaged");
}

// A save killed half way leaves its temporary file; the next save of that
// file removes it, so leftovers never pile up. Other files' temporaries and
// files that only look alike are left alone.
TEST(SafeFileWrite, ASaveKilledHalfWayLeavesNothingAfterTheNextSave) {
    test::TempDir dir;
    const std::string path = dir / "player0.dat";
    test::write_file(path, "old");
    for (int kill = 0; kill < 3; ++kill) {
        EXPECT_EXIT(E2::write_file_safely(path,
                                          [](std::FILE* f) {
                                              write_text(f, std::string(5000, 'h'));
                                              // Pushes the data out of the stream's buffer so that
                                              // the leftover has contents. SIGKILL cannot be
                                              // caught, so no clean-up code runs in the child.
                                              std::fflush(f);
                                              ::raise(SIGKILL);
                                              return true;
                                          }),
                    ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(test::read_file(path), "old");
        // Each save removes the leftover of the one before and then leaves its own, so the count
        // stays at 2; without the removal it would go 2, 3, 4.
        EXPECT_EQ(test::entries(dir.path()).size(), 2u) << "kill " << kill;  // file + one leftover
    }
    // The first belongs to another file and the second is no temporary. The last two share the
    // prefix but continue with nine and zero characters, where Ab3dE9 has six.
    const std::vector<std::string> others = {"player1.dat.saving-Ab3dE9", "player0.dat.backup",
                                             "player0.dat.saving-long-name", "player0.dat.saving-"};
    for (const std::string& name : others) test::write_file(dir / name, "keep");
    ASSERT_TRUE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "new"); }));
    EXPECT_EQ(test::read_file(path), "new");
    std::vector<std::string> expected = others;
    expected.push_back("player0.dat");
    std::vector<std::string> names = test::entries(dir.path());
    // Both lists are sorted, so the test does not depend on the order in which the folder is read.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(SafeFileWrite, TheNewFileKeepsTheOldOnesPermissions) {
    // The mode must be carried over exactly, without the umask: under 022 a plain creation would
    // turn 0660 into 0640.
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0660}}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        const std::string path = dir / "player0.dat";
        test::write_file(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "new"); }));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

// A file the user made read-only, or anything that is not a plain file,
// stays exactly as it is and the save reports why it failed.
TEST(SafeFileWrite, WhatMayNotBeWrittenIsLeftAsItIs) {
    // None of these gives the owner write permission. Renaming over a file needs rights on the
    // folder, not on the file, so the save has to check the file's own mode to refuse.
    for (mode_t mode : {mode_t{0444}, mode_t{0400}, mode_t{0044}}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        const std::string path = dir / "options.dat";
        test::write_file(path, "mine");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        errno = 0;
        EXPECT_FALSE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "x"); }));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(test::read_file(path), "mine");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"options.dat"});
    }

    test::TempDir dir;
    const std::string pipe = dir / "highscores.dat";
    // A rename would silently replace the pipe with a plain file, and opening it for writing could
    // wait for a reader. The save must do neither and report EINVAL.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    errno = 0;
    EXPECT_FALSE(E2::write_file_safely(pipe, [](std::FILE* f) { return write_text(f, "x"); }));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
}

}  // namespace
