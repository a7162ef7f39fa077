/*
 * Checks how the program finds its own folder and moves into the folder that holds a named bundle,
 * using real directories made under /tmp and beside the test program. The working directory
 * belongs to the whole process, so the fixture records it before each test and goes back to it
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/frame/BundleFolder.h"

namespace {

std::string cwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

class BundleFolderTest : public ::testing::Test {
protected:
    void SetUp() override { start = cwd(); }
    void TearDown() override { ASSERT_EQ(chdir(start.c_str()), 0); }
    std::string start;
};

TEST_F(BundleFolderTest, ExecutableFolderHoldsThisTestProgram) {
    const std::string dir = executable_folder();
    ASSERT_FALSE(dir.empty());
    struct stat st;
    EXPECT_EQ(stat((dir + "/e2_tests").c_str(), &st), 0) << dir;
}

TEST_F(BundleFolderTest, EntersTheFirstCandidateThatHoldsTheBundle) {
    char tmpl[] = "/tmp/bundle-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    const std::string bundle = "Game.app";
    ASSERT_EQ(mkdir((root + "/" + bundle).c_str(), 0755), 0);
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_TRUE(enter_bundle_parent(bundle, {".", "/nonexistent-folder", root}));
    char real[PATH_MAX];
    // getcwd reports a path with symbolic links resolved, so the expected path must be resolved
    // too; otherwise a linked /tmp would fail the comparison.
    ASSERT_NE(realpath(root.c_str(), real), nullptr);
    EXPECT_EQ(cwd(), real);
    rmdir((root + "/" + bundle).c_str());
    rmdir(root.c_str());
}

TEST_F(BundleFolderTest, RelativeCandidatesStartAtTheExecutable) {
    const std::string exe_dir = executable_folder();
    const std::string bundle = "RelativeProbe.app";
    ASSERT_EQ(mkdir((exe_dir + "/" + bundle).c_str(), 0755), 0);
    // With the working directory at "/", a "." taken from there would look for /RelativeProbe.app
    // and miss the folder made beside the executable.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_TRUE(enter_bundle_parent(bundle, {"no/such/place", "."}));
    char real[PATH_MAX];
    ASSERT_NE(realpath(exe_dir.c_str(), real), nullptr);
    EXPECT_EQ(cwd(), real);
    rmdir((exe_dir + "/" + bundle).c_str());
}

TEST_F(BundleFolderTest, NoCandidateChangesNothing) {
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_FALSE(enter_bundle_parent("Missing.app", {".", "/tmp"}));
    EXPECT_EQ(cwd(), "/");
}

}  // namespace
