// One saved file from its read to its saves: what counts as damaged, the
// copy kept aside once, and the one line said for whatever could not be
// done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/ErrorReport.h"
#include "engine/platform/SavedFile.h"
#include "tests/engine/TempDir.h"

namespace {

bool write_text(std::FILE* f, const char* text) { return std::fputs(text, f) >= 0; }

std::string contents_of(std::FILE* f) {
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

// Saves "new" with stderr captured; what was said.
std::string save_saying(E2::SavedFile& file, const std::string& path, bool* saved = nullptr) {
    testing::internal::CaptureStderr();
    const bool ok = file.save(path, [](std::FILE* f) { return write_text(f, "new"); });
    if (saved) *saved = ok;
    return testing::internal::GetCapturedStderr();
}

class SavedFileTest : public testing::Test {
protected:
    void SetUp() override { E2::set_program_name(""); }
    test::TempDir dir;
    const std::string path = dir / "options.dat";
    E2::SavedFile file{"options.dat", "the options"};
};

// Only what the reader refused, or something at the path that is no plain
// file, is kept aside; a missing file or one read whole is not.
TEST_F(SavedFileTest, WhatIsKeptAsideAtTheFirstSave) {
    const struct {
        const char* name;
        const char* stands;  // "file", "folder" or "nothing"
        bool taken_whole;
        bool kept;
    } cases[] = {
        {"read whole", "file", true, false},
        {"refused by its reader", "file", false, true},
        {"a folder in its place", "folder", true, true},
        {"missing", "nothing", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".rejected");
        const std::string stands = c.stands;
        if (stands == "file") test::write_file(path, "old");
        if (stands == "folder") std::filesystem::create_directory(path);
        std::string seen;
        const bool read = file.read(path, [&](std::FILE* f) {
            seen = contents_of(f);
            return c.taken_whole;
        });
        EXPECT_EQ(read, stands == "file" && c.taken_whole);
        EXPECT_EQ(seen, stands == "file" ? "old" : "");
        bool saved = false;
        EXPECT_EQ(save_saying(file, path, &saved), "");
        EXPECT_TRUE(saved);
        EXPECT_EQ(test::read_file(path), "new");
        EXPECT_EQ(std::filesystem::exists(path + ".rejected"), c.kept);
        if (c.kept && stands == "file") {
            EXPECT_EQ(test::read_file(path + ".rejected"), "old");
        }
        // Once: the next save writes over its own good file.
        EXPECT_EQ(save_saying(file, path), "");
        EXPECT_FALSE(std::filesystem::exists(path + ".rejected.2"));
    }
}

// A damaged file that cannot be kept (every name taken, the oldest a
// folder with files in it) is written over all the same, and said so.
TEST_F(SavedFileTest, AKeepAsideThatFailsStillSavesAndSaysSo) {
    test::write_file(path, "damaged");
    std::filesystem::create_directory(path + ".rejected");
    test::write_file(path + ".rejected/inside", "x");
    for (int i = 2; i <= 9; ++i) test::write_file(path + ".rejected." + std::to_string(i), "old");
    file.read(path, [](std::FILE*) { return false; });
    bool saved = false;
    EXPECT_EQ(save_saying(file, path, &saved),
              "the damaged file \"" + path +
                  "\" could not be kept aside (Directory not empty); the new one is written over "
                  "it\n");
    EXPECT_TRUE(saved);
    EXPECT_EQ(test::read_file(path), "new");
    EXPECT_EQ(save_saying(file, path), "");
}

TEST_F(SavedFileTest, ASaveThatFailsSaysWhereAndWhy) {
    const struct {
        const char* name;
        std::string path;
        std::string said;
    } cases[] = {
        {"no folder", "",
         "the options could not be saved to \"options.dat\": there is no home folder to keep it "
         "in\n"},
        {"a file for a folder", dir / "file/options.dat",
         "the options could not be saved to \"" + dir / "file/options.dat" +
             "\": Not a directory\n"},
    };
    test::write_file(dir / "file", "x");
    for (const auto& c : cases) {
        bool saved = true;
        EXPECT_EQ(save_saying(file, c.path, &saved), c.said) << c.name;
        EXPECT_FALSE(saved) << c.name;
    }
    EXPECT_EQ(test::read_file(dir / "file"), "x");
}

}  // namespace
