// The engine's folders, and then the game's, stand in one order, each built
// only on those before it: a lower layer that needs a higher one takes a
// registered callback instead of including it. Nothing in the engine
// includes the game. The checks read the sources alone, so they run without
// building the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One tree of layered folders. Folders of the same rank stand side by side
// and include neither each other. The files directly in the tree's root
// are the folder "".
struct Layering {
    std::string root;
    std::map<std::string, int> ranks;
    std::string forbidden;  // a tree this one never includes; empty for none
    std::size_t least_files;
};

const Layering kEngine = {
    "engine",
    {{"core", 0}, {"platform", 1}, {"audio", 2}, {"gfx", 3}, {"sprites", 4}, {"frame", 5}},
    "game",
    100};

// The composition of the program (main.cpp and the screens it knows) sits
// in the root, on top of everything.
const Layering kGame = {
    "game",
    {{"words", 0}, {"players", 1}, {"ui", 2}, {"scores", 2}, {"play", 3}, {"menus", 4}, {"", 5}},
    "",
    50};

int rank_of(const Layering& layers, const std::string& folder) {
    const auto it = layers.ranks.find(folder);
    return it == layers.ranks.end() ? -1 : it->second;
}

// What is wrong with one include line of a file in `folder`; empty when
// nothing is.
std::string fault_of(const Layering& layers, const std::string& included,
                     const std::string& folder) {
    if (!layers.forbidden.empty() && included.rfind(layers.forbidden + "/", 0) == 0)
        return "includes the " + layers.forbidden;
    const std::string prefix = layers.root + "/";
    if (included.rfind(prefix, 0) != 0) return "";
    const std::size_t slash = included.find('/', prefix.size());
    const std::string other =
        slash == std::string::npos ? "" : included.substr(prefix.size(), slash - prefix.size());
    const int other_rank = rank_of(layers, other);
    const std::string named = other.empty() ? "the top" : other;
    if (other_rank < 0) return "includes a folder outside the layers";
    const int rank = rank_of(layers, folder);
    if (other_rank > rank) return "includes the higher layer " + named;
    if (other_rank == rank && other != folder) return "includes its neighbour " + named;
    return "";
}

// Every fault of every file in the tree; `files` counts the files read.
std::vector<std::string> faults_in(const Layering& layers, std::size_t& files) {
    const fs::path root = fs::path(E2_SOURCE_DIR) / layers.root;
    const std::regex include_line("^\\s*#\\s*include\\s*\"([^\"]+)\"");
    std::vector<std::string> faults;
    files = 0;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (!file.is_regular_file()) continue;
        const fs::path where = fs::relative(file.path(), root);
        const std::string folder =
            where.has_parent_path() ? where.begin()->string() : std::string();
        // The engine's root holds only its build file.
        if (folder.empty() && rank_of(layers, folder) < 0) continue;
        if (rank_of(layers, folder) < 0) {
            faults.push_back(layers.root + "/" + folder + " has no place in the layer order");
            continue;
        }
        ++files;
        std::ifstream in(file.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string fault = fault_of(layers, m[1], folder);
            if (!fault.empty())
                faults.push_back(where.string() + " " + fault + " (" + m[1].str() + ")");
        }
    }
    return faults;
}

// Every file of the tree keeps the order.
void expect_no_faults(const Layering& layers) {
    std::size_t files = 0;
    for (const std::string& f : faults_in(layers, files)) ADD_FAILURE() << f;
    EXPECT_GT(files, layers.least_files);  // the sources were found
}

struct RuleCase {
    const char* included;
    const char* folder;
    bool fault;
};

void expect_rule(const Layering& layers, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases)
        EXPECT_EQ(!fault_of(layers, c.included, c.folder).empty(), c.fault)
            << c.included << " in \"" << c.folder << '"';
}

TEST(EngineLayers, EachFolderIncludesOnlyItselfAndTheFoldersBelow) { expect_no_faults(kEngine); }

TEST(EngineLayers, TheRuleCatchesEveryKindOfFault) {
    const std::vector<RuleCase> cases = {
        {"engine/core/TDE.h", "sprites", false},
        {"engine/gfx/Surf.h", "gfx", false},
        {"engine/sprites/ParticleImages.h", "gfx", true},
        {"engine/frame/ScreenStack.h", "core", true},
        {"engine/elsewhere/X.h", "frame", true},
        {"game/players/Player.h", "frame", true},
        {"tests/engine/TempDir.h", "platform", false},
    };
    expect_rule(kEngine, cases);
}

TEST(GameLayers, EachFolderIncludesOnlyItselfAndTheFoldersBelow) { expect_no_faults(kGame); }

TEST(GameLayers, TheRuleCatchesEveryKindOfFault) {
    const std::vector<RuleCase> cases = {
        {"engine/frame/ScreenStack.h", "words", false},
        {"game/words/WordList.h", "players", false},
        {"game/players/Player.h", "players", false},
        {"game/ui/ConfirmDialog.h", "play", false},
        {"game/scores/HighScores.h", "play", false},
        {"game/play/PlayScreen.h", "menus", false},
        {"game/menus/MainMenuScreen.h", "", false},
        {"game/Screens.h", "", false},
        {"game/players/Player.h", "words", true},
        {"game/menus/HighScoresScreen.h", "play", true},
        {"game/play/PlayScreen.h", "ui", true},
        {"game/scores/HighScores.h", "ui", true},
        {"game/ui/ButtonImages.h", "scores", true},
        {"game/Screens.h", "menus", true},
        {"game/elsewhere/X.h", "", true},
    };
    expect_rule(kGame, cases);
}

}  // namespace
