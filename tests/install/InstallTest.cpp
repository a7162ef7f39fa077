// The game installed with `cmake --install` into a fresh prefix and started
// from a folder that has nothing to do with it: it must end up in its
// bundle's Contents folder, where every resource path points.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/harness/Harness.h"

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return fs::canonical(pattern);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file and folder below root, as paths relative to it.
std::set<std::string> tree_of(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        out.insert(fs::relative(entry.path(), root).string());
    return out;
}

class InstalledGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = make_temp_dir("e2-install");
        ASSERT_FALSE(root.empty());
        prefix = root / "prefix";
        const fs::path log = root / "install.log";
        const std::string command = std::string("\"") + E2_CMAKE + "\" --install \"" +
                                    E2_BUILD_DIR + "\" --prefix \"" + prefix.string() + "\" > \"" +
                                    log.string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        install_output = read_file(log);
        installed = status == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void SetUp() override { ASSERT_TRUE(installed) << install_output; }

    static fs::path installed_game() { return prefix / "bin" / "lumivane-tarsel"; }
    static fs::path installed_contents() {
        return prefix / "share" / "lumivane-tarsel" / E2_BUNDLE_NAME / "Contents";
    }

    // Runs the program from start_dir until a quit; the folder it ended in.
    static harness::Result run_from(const fs::path& program, const fs::path& start_dir) {
        harness::Options o;
        o.program = program.string();
        o.args = {"-A"};
        o.script = "100 quit\n";
        o.working_dir = start_dir.string();
        o.timeout_ms = 30000;
        return harness::run(o);
    }

    static fs::path root, prefix;
    static bool installed;
    static std::string install_output;
};

fs::path InstalledGame::root, InstalledGame::prefix;
bool InstalledGame::installed = false;
std::string InstalledGame::install_output;

TEST_F(InstalledGame, HoldsTheWholeBundle) {
    const fs::path built = fs::path(E2_BUILD_DIR) / E2_BUNDLE_NAME / "Contents";
    ASSERT_TRUE(fs::is_regular_file(installed_game()));
    const std::set<std::string> files = tree_of(installed_contents());
    EXPECT_EQ(files, tree_of(built));
    // The resource folders' names start with a dot; they must come along.
    EXPECT_TRUE(files.count(".i/menu/cursor_normal.png"));
}

TEST_F(InstalledGame, StartsInItsBundleFromAnyFolder) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere / "bin");
    fs::create_directories(elsewhere / "links");
    // A copy with no share/ folder beside it finds no bundle: it says so and
    // ends at once, where it was started.
    fs::copy_file(installed_game(), elsewhere / "bin" / "lumivane-tarsel");
    fs::create_symlink(installed_game(), elsewhere / "links" / "lumivane-tarsel");
    const fs::path start = root / "some unrelated folder";
    fs::create_directories(start);

    const fs::path built_contents = fs::path(E2_BUILD_DIR) / E2_BUNDLE_NAME / "Contents";
    const struct {
        const char* what;
        fs::path program;
        fs::path end_dir;
        bool runs;
    } cases[] = {
        {"installed", installed_game(), installed_contents(), true},
        {"through a link elsewhere", elsewhere / "links" / "lumivane-tarsel", installed_contents(),
         true},
        {"in the build tree", E2_BUILT_GAME, fs::canonical(built_contents), true},
        {"a copy without its bundle", elsewhere / "bin" / "lumivane-tarsel", start, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const harness::Result r = run_from(c.program, start);
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.end_dir, c.end_dir.string());
        if (!c.runs) {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.err, "Lumivane Tarsel: cannot enter its resource folder \"" E2_BUNDLE_NAME
                             "/Contents\": No such file or directory\n");
            EXPECT_TRUE(r.entries("frame").empty());
            continue;
        }
        EXPECT_EQ(r.exit_code, 0) << r.err;
        // The window opened and the frame loop ran, sleeping between frames,
        // until the quit.
        EXPECT_FALSE(r.entries("sleep").empty());
    }
}

}  // namespace
