// Every resource the code names is one the generators make: a missing
// image ends the game and a missing sound leaves it silent, so a name
// that drifts from the bundle must fail here, not in play.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/frame/ResourcePaths.h"

namespace {

const std::string kContents = E2_BUNDLE_CONTENTS;

// The lists the generators write beside the bundle.
std::set<std::string> generated_paths() {
    const std::string dir = kContents + "/../../resources/";
    std::set<std::string> paths;
    for (const char* list : {"game_images.txt", "menu_images.txt", "audio.txt"}) {
        std::ifstream in(dir + list);
        EXPECT_TRUE(in.good()) << dir + list;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) paths.insert(line);
    }
    return paths;
}

bool exists(const std::string& relative) {
    struct stat st;
    return stat((kContents + "/" + relative).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(CodePaths, EveryPathTheEngineNamesIsGeneratedAndInTheBundle) {
    const std::set<std::string> generated = generated_paths();
    ASSERT_EQ(generated.size(), 368u);
    const auto named = engine_resource_paths();
    ASSERT_EQ(named.size(), 16u + 4u + 42u + 2u + 12u);
    for (const std::string& path : named) {
        EXPECT_EQ(generated.count(path), 1u) << path;
        EXPECT_TRUE(exists(path)) << path;
    }
}

TEST(CodePaths, EveryGeneratedFileIsInTheBundle) {
    for (const std::string& path : generated_paths()) EXPECT_TRUE(exists(path)) << path;
}

}  // namespace
