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

#include "tests/engine/TempDir.h"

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

// The file an include names, from the source root, found as the compiler
// finds it: a quoted name beside the including file first (always so for
// one that starts with "./" or "../"), then from the root, which is the
// project's include path; a name in angle brackets from the root alone.
std::string included_path(const fs::path& source_root, const fs::path& file, char opening,
                          const std::string& written) {
    if (opening == '"') {
        const fs::path beside = (file.parent_path() / written).lexically_normal();
        const bool relative = written.rfind("./", 0) == 0 || written.rfind("../", 0) == 0;
        if (relative || fs::exists(source_root / beside)) return beside.generic_string();
    }
    return written;
}

// Every fault of every file in the tree under `source_root`; `files`
// counts the files read.
std::vector<std::string> faults_in(const Layering& layers, const fs::path& source_root,
                                   std::size_t& files) {
    const fs::path root = source_root / layers.root;
    const std::regex include_line("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]");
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
            const std::string included =
                included_path(source_root, fs::path(layers.root) / where, m[1].str()[0], m[2]);
            const std::string fault = fault_of(layers, included, folder);
            if (!fault.empty())
                faults.push_back(where.string() + " " + fault + " (" + m[2].str() + ")");
        }
    }
    return faults;
}

// Every file of the tree keeps the order.
void expect_no_faults(const Layering& layers) {
    std::size_t files = 0;
    for (const std::string& f : faults_in(layers, E2_SOURCE_DIR, files)) ADD_FAILURE() << f;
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

// Every header the fixture trees' includes may name, planted empty, so that
// a name is found beside the including file as the compiler would find it.
const char* const kPlantedHeaders[] = {
    "engine/core/TDE.h",           "engine/gfx/Surf.h",        "engine/sprites/Sprite.h",
    "engine/frame/ScreenStack.h",  "game/words/WordList.h",    "game/players/Player.h",
    "game/ui/ConfirmDialog.h",     "game/scores/HighScores.h", "game/play/PlayScreen.h",
    "game/menus/MainMenuScreen.h", "game/Screens.h",
};

void plant(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    test::write_file(file.string(), content);
}

// One include line in a file of a planted tree, caught or passed by the
// check of that tree. However an include is written (from the root, in
// angle brackets, or relative to its file), the file it names is judged.
TEST(Layers, TheCheckJudgesTheFileThatEveryFormOfIncludeNames) {
    const struct Case {
        const Layering* layers;
        const char* file;
        const char* line;
        bool fault;
    } cases[] = {
        // A higher layer, a neighbour, a folder outside the layers.
        {&kGame, "game/play/Probe.h", "#include \"game/menus/MainMenuScreen.h\"", true},
        {&kGame, "game/play/Probe.cpp", "#include <game/menus/MainMenuScreen.h>", true},
        {&kGame, "game/words/Probe.cpp", "#include \"../play/PlayScreen.h\"", true},
        {&kGame, "game/menus/Probe.cpp", "#include \"../Screens.h\"", true},
        {&kGame, "game/ui/Probe.cpp", "  #  include \"../scores/HighScores.h\"", true},
        {&kGame, "game/players/Probe.cpp", "#include \"./../../game/play/PlayScreen.h\"", true},
        {&kGame, "game/words/Probe.cpp", "#include \"../elsewhere/X.h\"", true},
        {&kEngine, "engine/frame/Probe.cpp", "#include <game/players/Player.h>", true},
        {&kEngine, "engine/core/Probe.cpp", "#include \"../../game/Screens.h\"", true},
        {&kEngine, "engine/core/Probe.cpp", "#include \"../frame/ScreenStack.h\"", true},
        {&kEngine, "engine/gfx/Probe.cpp", "#include <engine/sprites/Sprite.h>", true},
        // The folder itself or one below, and files of no layer.
        {&kGame, "game/play/Probe.cpp", "#include <game/words/WordList.h>", false},
        {&kGame, "game/menus/Probe.cpp", "#include \"../play/PlayScreen.h\"", false},
        {&kGame, "game/play/Probe.cpp", "#include \"PlayScreen.h\"", false},
        {&kGame, "game/Probe.cpp", "#include \"menus/MainMenuScreen.h\"", false},
        {&kGame, "game/words/Probe.cpp", "#include \"engine/core/TDE.h\"", false},
        {&kGame, "game/play/Probe.cpp", "#include <SDL/SDL.h>", false},
        {&kGame, "game/play/Probe.cpp", "#include <vector>", false},
        {&kGame, "game/play/Probe.cpp", "// #include <game/menus/MainMenuScreen.h>", false},
        {&kEngine, "engine/sprites/Probe.cpp", "#include \"../core/TDE.h\"", false},
        {&kEngine, "engine/gfx/Probe.cpp", "#include <engine/core/TDE.h>", false},
        {&kEngine, "engine/gfx/Probe.cpp", "#include \"Surf.h\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        test::TempDir tree;
        for (const char* header : kPlantedHeaders) plant(fs::path(tree.path()) / header, "");
        plant(fs::path(tree.path()) / c.file, std::string(c.line) + "\n");
        std::size_t files = 0;
        const std::vector<std::string> faults = faults_in(*c.layers, tree.path(), files);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u);
        for (const std::string& f : faults) EXPECT_NE(f.find("Probe"), std::string::npos) << f;
    }
}

}  // namespace
