// The engine's folders stand in one order, each built only on those before
// it: a lower layer that needs a higher one takes a registered callback
// instead of including it. Nothing in the engine includes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLayers = {"core", "platform", "audio", "gfx", "sprites", "frame"};

int layer_of(const std::string& folder) {
    const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

// What is wrong with one include line of a file in layer `layer`; empty when
// nothing is.
std::string fault_of(const std::string& included, int layer) {
    if (included.rfind("game/", 0) == 0) return "includes the game";
    if (included.rfind("engine/", 0) != 0) return "";
    const std::string folder = included.substr(7, included.find('/', 7) - 7);
    const int other = layer_of(folder);
    if (other < 0) return "includes a folder outside the layers";
    if (other > layer) return "includes the higher layer " + folder;
    return "";
}

TEST(EngineLayers, EachFolderIncludesOnlyItselfAndTheFoldersBelow) {
    const fs::path engine = fs::path(E2_SOURCE_DIR) / "engine";
    const std::regex include_line("^\\s*#\\s*include\\s*\"([^\"]+)\"");
    std::vector<std::string> faults;
    std::size_t files = 0;
    for (const auto& folder : fs::directory_iterator(engine)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        const int layer = layer_of(name);
        if (layer < 0) {
            faults.push_back("engine/" + name + " has no place in the layer order");
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (!file.is_regular_file()) continue;
            ++files;
            std::ifstream in(file.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string fault = fault_of(m[1], layer);
                if (!fault.empty())
                    faults.push_back(fs::relative(file.path(), engine).string() + " " + fault +
                                     " (" + m[1].str() + ")");
            }
        }
    }
    EXPECT_GT(files, 100u);  // the sources were found
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(EngineLayers, TheRuleCatchesEveryKindOfFault) {
    const struct {
        const char* included;
        const char* layer;
        bool fault;
    } cases[] = {
        {"engine/core/TDE.h", "sprites", false},
        {"engine/gfx/Surf.h", "gfx", false},
        {"engine/sprites/ParticleImages.h", "gfx", true},
        {"engine/frame/ScreenStack.h", "core", true},
        {"engine/elsewhere/X.h", "frame", true},
        {"game/players/Player.h", "frame", true},
        {"tests/engine/TempDir.h", "platform", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!fault_of(c.included, layer_of(c.layer)).empty(), c.fault)
            << c.included << " in " << c.layer;
}

}  // namespace
