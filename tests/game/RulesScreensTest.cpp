// The two how-to-play screens: the check box shows and keeps the current
// player's choice, every way out saves it, Escape on the first-time screen
// starts no game, and each box answers clicks on its label too.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/frame/ScreenStack.h"
#include "game/menus/HowToPlayFirstTimeScreen.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/MainMenuScreen.h"
#include "game/players/Player.h"
#include "game/players/PlayerFile.h"
#include "tests/engine/TempDir.h"
#include "tests/game/DialogScene.h"

namespace {

class RulesScreens : public DialogScene {
protected:
    test::TempDir home;
    std::string old_home;
    float saved_level = effects_level;

    void SetUp() override {
        DialogScene::SetUp();
        // The saves must land in the test's own folder.
        if (const char* h = std::getenv("HOME")) old_home = h;
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        for (Player& p : players) reset_player(p);
        select_player(0);
        current_player->name = "vega";
        // Switches without fades, so that a screen is left at once.
        effects_level = 0;
        screen_stack.clear();
        rules.init(cache);
        first_time.init(cache);
        load_preloads();
    }
    void TearDown() override {
        screen_stack.clear();
        effects_level = saved_level;
        setenv("HOME", old_home.c_str(), 1);
        DialogScene::TearDown();
    }

    // The record that the last save wrote for slot 0.
    void read_slot_0(Player& p) {
        const std::string path =
            home.path() + "/.local/share/Quorrel/Lumivane Tarsel/" + player_file_name(0);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        if (f) {
            EXPECT_EQ(read_player(p, f), PlayerFileRead::accepted);
            std::fclose(f);
        }
    }
    int saved_show_how_to_play() {
        Player p;
        read_slot_0(p);
        return p.show_how_to_play;
    }

    HowToPlayScreen rules;
    HowToPlayFirstTimeScreen first_time;
};

TEST_F(RulesScreens, TheBoxShowsTheChoiceAndLeavingSavesIt) {
    current_player->show_how_to_play = 1;
    push_screen(screen_stack, &rules);
    EXPECT_EQ(rules.show_box.checked, 1);
    click(rules, 30, 710);
    EXPECT_EQ(rules.show_box.checked, 0);
    rules.proc_event(key_down(SDLK_ESCAPE));
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
    EXPECT_EQ(current_player->show_how_to_play, 0);
    EXPECT_EQ(saved_show_how_to_play(), 0);

    // Checked again on the next visit: the first-time screen comes back.
    screen_stack.clear();
    push_screen(screen_stack, &rules);
    EXPECT_EQ(rules.show_box.checked, 0);
    click(rules, 30, 710);
    click(rules, 512, 718);  // the main-menu button
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
    EXPECT_EQ(saved_show_how_to_play(), 1);
}

TEST_F(RulesScreens, EscapeOnTheFirstTimeScreenStartsNoGameButSavesTheBox) {
    current_player->show_how_to_play = 1;
    push_screen(screen_stack, &first_time);
    click(first_time, 30, 710);
    first_time.proc_event(key_down(SDLK_ESCAPE));
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
    Player p;
    read_slot_0(p);
    EXPECT_EQ(p.in_progress, 0);
    EXPECT_EQ(p.show_how_to_play, 0);
}

// Past the picture's corner: 271 x 54 on the how-to-play screen, 256 x 40
// on the first-time screen.
TEST_F(RulesScreens, EachBoxAnswersClicksInItsOwnArea) {
    const struct {
        int x, y;
        bool rules_toggles, first_time_toggles;
    } cases[] = {{13, 692, true, true},
                 {13 + 255, 692 + 39, true, true},
                 {13 + 256, 692 + 20, true, false},
                 {13 + 100, 692 + 40, true, false},
                 {13 + 270, 692 + 53, true, false},
                 {13 + 271, 692 + 20, false, false},
                 {13 + 100, 692 + 54, false, false},
                 {12, 700, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        for (RulesScreen* s :
             {static_cast<RulesScreen*>(&rules), static_cast<RulesScreen*>(&first_time)}) {
            s->show_box.set_checked(1);
            s->proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
            const bool toggled = s->show_box.checked == 0;
            EXPECT_EQ(toggled, s == &rules ? c.rules_toggles : c.first_time_toggles);
        }
    }
}

}  // namespace
