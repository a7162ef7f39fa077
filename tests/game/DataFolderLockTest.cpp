// The folder of saved games taken for one run. A second copy and the
// things that may stand in the folder are run on the real program (see
// ProcessRunTest); here is the folder that a user can save into but that
// cannot be locked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/players/DataFolderLock.h"
#include "tests/engine/EnvGuard.h"
#include "tests/engine/TempDir.h"

namespace {

// A folder its user may write into but not open: under root, whom nothing
// stops from opening it, as a user of no privileges who owns it.
void as_a_user_who_cannot_open(const std::string& folder) {
    if (::geteuid() != 0) return;
    const uid_t nobody = 65534;
    if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
        ::setuid(nobody) != 0)
        std::_Exit(3);
}

TEST(DataFolderLock, AFolderThatCanBeWrittenButNotLockedEndsTheRun) {
    const test::TempDir data;
    const std::string folder = data / "Quorrel/Lumivane Tarsel";
    std::filesystem::create_directories(folder);
    ::chmod(data.path().c_str(), 0755);
    ::chmod((data / "Quorrel").c_str(), 0755);
    ::chmod(folder.c_str(), 0300);
    test::EnvGuard data_home("XDG_DATA_HOME");
    data_home.set(data.path());
    EXPECT_EXIT(
        {
            as_a_user_who_cannot_open(folder);
            std::_Exit(claim_app_data_folder() ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        "^the saved games in \"" + folder +
            "\" cannot be kept from another copy of the game \\(Permission denied\\), so this "
            "one ends\n$");
}

// Nothing there to save into at all: the run goes on, and nothing is made.
TEST(DataFolderLock, AFolderThatCannotBeMadeIsUsedUnowned) {
    const test::TempDir data;
    test::write_file(data / "Quorrel", "a file where the folder would be");
    test::EnvGuard data_home("XDG_DATA_HOME");
    data_home.set(data.path());
    EXPECT_TRUE(claim_app_data_folder());
    EXPECT_EQ(test::read_file(data / "Quorrel"), "a file where the folder would be");
}

}  // namespace
