#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SafeFileWrite.h"
#include "tests/engine/TempDir.h"

namespace {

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
    const struct {
        const char* what;
        std::string path;
        std::function<bool(std::FILE*)> write;
    } cases[] = {
        {"writer gives up", path,
         [](std::FILE* f) {
             write_text(f, "half");
             return false;
         }},
        {"stream error", path,
         [](std::FILE* f) {
             std::fgetc(f);
             return write_text(f, "x");
         }},
        {"missing folder", dir / "nowhere/highscores.dat",
         [](std::FILE* f) { return write_text(f, "x"); }},
        {"empty path", "", [](std::FILE* f) { return write_text(f, "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(E2::write_file_safely(c.path, c.write));
        EXPECT_EQ(test::read_file(path), "old");
        EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
    }
}

TEST(SafeFileWrite, FailedRenameLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir / "taken";
    std::filesystem::create_directories(path + "/inside");
    EXPECT_FALSE(E2::write_file_safely(path, [](std::FILE* f) { return write_text(f, "x"); }));
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"taken"});
}

// Exits with 0 when the save was reported as failed.
void save_with_file_size_limit(const std::string& path, std::size_t size) {
    // A file size limit makes the writes fail the way a full disk does.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = E2::write_file_safely(
        path, [size](std::FILE* f) { return write_text(f, std::string(size, 'x')); });
    std::exit(saved ? 1 : 0);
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

}  // namespace
