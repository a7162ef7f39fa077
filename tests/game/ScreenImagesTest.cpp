// Every image the screens name at start-up is a file of the generated
// bundle, and every menu image of the bundle is named: a missing image ends
// the game when it is loaded, which for most of them is deep inside play,
// so a name that drifts must fail here.
#include <fstream>
#include <set>
#include <string>

#include "engine/gfx/MissingImageFile.h"
#include "engine/sprites/PointerSprite.h"
#include "game/Screens.h"
#include "tests/game/DialogScene.h"

namespace {

std::set<std::string> generated(const char* list) {
    std::ifstream in(std::string(E2_BUNDLE_CONTENTS) + "/../../resources/" + list);
    EXPECT_TRUE(in.good()) << list;
    std::set<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.insert(line);
    return paths;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class ScreenImages : public DialogScene {};

TEST_F(ScreenImages, EveryImageTheScreensNameIsGeneratedAndEveryMenuImageIsUsed) {
    // What start-up fetches, in its order (the menu font is the scene's).
    init_screens(cache);
    pointer_sprite.load();
    EXPECT_FALSE(E2::image_file_missing());

    const std::set<std::string> menu = generated("menu_images.txt");
    const std::set<std::string> game = generated("game_images.txt");
    std::set<std::string> named_menu;
    for (const std::string& path : cache.paths()) {
        if (starts_with(path, ".i/menu/")) named_menu.insert(path);
        EXPECT_TRUE(menu.count(path) == 1 || game.count(path) == 1) << path;
    }
    EXPECT_EQ(named_menu, menu);
}

}  // namespace
