/*
 * Checks that E2::open_saved_file opens plain files and turns everything else here away with a
 * null result. Callers tell the cases apart by errno: ENOENT means there is no saved file, while
 * another value means something is there that could not be used.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/SafeFileRead.h"
#include "tests/engine/TempDir.h"

namespace {

std::string read_all(std::FILE* f) {
    std::string text;
    // c is an int so that a 0xFF byte is not mistaken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(SafeFileRead, APlainFileOpensForReading) {
    test::TempDir dir;
    test::write_file(dir / "options.dat", "saved");
    std::FILE* f = E2::open_saved_file(dir / "options.dat");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "saved");
    std::fclose(f);
}

TEST(SafeFileRead, OnlyAMissingFileReadsAsAbsent) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    const struct {
        const char* what;
        std::string path;
        bool absent;
    } cases[] = {
        {"missing", dir / "player0.dat", true},
        {"no path", "", true},
        {"a folder", dir / "folder", false},
        {"a device", "/dev/null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that an ENOENT left by an earlier row cannot decide this one.
        errno = 0;
        EXPECT_EQ(E2::open_saved_file(c.path), nullptr);
        EXPECT_EQ(errno == ENOENT, c.absent) << std::strerror(errno);
    }
}

// Exits with 0 when the pipe was turned away without waiting for a writer;
// the alarm only ends a child that would otherwise wait for ever.
void open_pipe(const std::string& path) {
    ::alarm(10);
    errno = 0;
    std::FILE* f = E2::open_saved_file(path);
    std::exit(f == nullptr && errno != ENOENT && errno != 0 ? 0 : 1);
}

TEST(SafeFileRead, APipeIsTurnedAwayWithoutBlocking) {
    test::TempDir dir;
    const std::string path = dir / "highscores.dat";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Opening a pipe for reading normally waits for a writer, so the attempt runs in a child
    // process that can be timed out.
    EXPECT_EXIT(open_pipe(path), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

}  // namespace
