// The choose-player and new-player screens on the generated images: the
// three row states, the check mark, the scores, creating, choosing and
// deleting players, and the name entry of a first start.
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/frame/ScreenStack.h"
#include "game/menus/ChoosePlayerScreen.h"
#include "game/menus/EnterNameDialog.h"
#include "game/menus/MainMenuScreen.h"
#include "game/menus/NewPlayerScreen.h"
#include "game/players/Player.h"
#include "tests/game/DialogScene.h"

namespace {

// Each test starts with slot 0 named and current, slot 2 named, the other slots empty, and choose
// in front on the screen stack. That gives one row of each state: current, empty, and named but
// not current.
class PlayerScreens : public DialogScene {
protected:
    // Read when the fixture is constructed, before SetUp sets the level to 0, so TearDown can give
    // later tests the level they expect.
    float saved_level = effects_level;

    void SetUp() override {
        DialogScene::SetUp();
        // The player records outlive a single test, so they are emptied here as well as in
        // TearDown.
        for (int slot = 0; slot < player_slot_count; ++slot) reset_player_slot(slot);
        name_slot(0, "vega", 120);
        name_slot(2, "sirius", 1234567);
        select_player(0);
        // The screens switch without fades, so that a switch is done at once.
        effects_level = 0;
        screen_stack.clear();
        enter_name_dialog.init(cache);
        main_menu_screen.init(cache);
        choose.init(cache);
        load_preloads();
        // The records above were filled directly, not through the screen, so the rows are
        // refreshed before a test reads them.
        choose.refresh();
        push_screen(screen_stack, &choose);
    }
    void TearDown() override {
        // The dialog is shared between tests: one that stops with the prompt open would otherwise
        // pass it on to the next.
        enter_name_dialog.hide();
        // The stack holds pointers to screens that are members of the fixture, so it must be
        // emptied before the fixture is destroyed.
        screen_stack.clear();
        effects_level = saved_level;
        for (int slot = 0; slot < player_slot_count; ++slot) reset_player_slot(slot);
        select_player(0);
        DialogScene::TearDown();
    }

    // Fills the record only: it neither selects the slot nor refreshes the screen. is_empty is a
    // flag of its own and has to be cleared along with setting the name.
    static void name_slot(int slot, const char* name, std::uint32_t score) {
        Player& p = player_record(slot);
        p.name = name;
        p.is_empty = 0;
        p.score = score;
    }
    // Top edge of a row; rows are 101 pixels apart, so row 2 starts at 163 + 202 = 365. The check
    // mark sits 23 pixels lower, which gives the 186, 287 and 388 expected below.
    static int row_y(int row) { return 163 + 101 * row; }
    bool click_plate(int row) { return click(choose, 300, row_y(row) + 45); }
    // Create and delete share this place, and the row's state decides which one takes the click:
    // create on empty row 1, delete on named row 2.
    bool click_side_button(int row) { return click(choose, 906, row_y(row) + 45); }
    // The keys go to the screen, not to the dialog, so this also relies on choose handing them to
    // an open prompt.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) choose.proc_event(key_down(*c));
    }

    ChoosePlayerScreen choose;
};

TEST_F(PlayerScreens, EachRowShowsItsStateAndTheCheckMarkTheCurrentPlayer) {
    // Row 0 is the current player, rows 1 and 3 are empty, and row 2 is named but not current, so
    // it alone offers both choosing and deleting.
    const struct {
        int row;
        int player, create, erase;  // button states
    } rows[] = {{0, ButtonSprite::up, ButtonSprite::off, ButtonSprite::off},
                {1, ButtonSprite::off, ButtonSprite::up, ButtonSprite::off},
                {2, ButtonSprite::up, ButtonSprite::off, ButtonSprite::up},
                {3, ButtonSprite::off, ButtonSprite::up, ButtonSprite::off}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(choose.player_buttons[r.row].get_state(), r.player);
        EXPECT_EQ(choose.create_buttons[r.row].get_state(), r.create);
        EXPECT_EQ(choose.delete_buttons[r.row].get_state(), r.erase);
    }
    EXPECT_EQ(choose.check_mark.get_position(), E2::Vec2<int>(64, 186));
    EXPECT_EQ(choose.name_texts[1].text(), "empty");
    EXPECT_EQ(choose.score_texts[1].text(), "0");
    EXPECT_EQ(choose.score_texts[2].text(), "1234567");

    // Drawn: on the current row neither create nor an enabled delete (its
    // delete button is off, a faint picture), an empty row's create
    // button, a named row's delete button, the mark on row 0.
    render([&](SDL_Surface* s) { choose.display(s); });
    EXPECT_FALSE(image_at(cache.get(".i/menu/create_up.png"), 826, row_y(0)));
    EXPECT_FALSE(image_at(cache.get(".i/menu/delete_up.png"), 826, row_y(0)));
    EXPECT_TRUE(image_at(cache.get(".i/menu/create_up.png"), 826, row_y(1)));
    EXPECT_TRUE(image_at(cache.get(".i/menu/delete_up.png"), 826, row_y(2)));
    EXPECT_TRUE(image_at(cache.get(".i/menu/checkbox.png"), 64, 186));
}

TEST_F(PlayerScreens, ThePlatesOfTheCurrentAndOfEmptyRowsDoNothing) {
    // Row 0 is already current and row 1 has nobody to choose; the player button is off on both.
    click_plate(0);
    click_plate(1);
    EXPECT_TRUE(is_current_player(player_record(0)));
    EXPECT_EQ(screen_stack.front(), &choose);
}

TEST_F(PlayerScreens, ChoosingANamedPlayerMovesTheMarkAndTheWelcomeLine) {
    click_plate(2);
    EXPECT_TRUE(is_current_player(player_record(2)));
    EXPECT_EQ(choose.check_mark.get_position(), E2::Vec2<int>(64, 388));
    // The welcome line belongs to a screen that is not on the stack here, so the choice has to
    // update it at once.
    EXPECT_EQ(main_menu_screen.welcome_text.text(),
              "Welcome, sirius! If this is not you, click here.");
    // Delete follows the mark: the row just left gains it, and the row now current loses it.
    EXPECT_EQ(choose.delete_buttons[0].get_state(), ButtonSprite::up);
    EXPECT_EQ(choose.delete_buttons[2].get_state(), ButtonSprite::off);
}

// The slot is taken only once the name is there: a quit while the prompt
// is open must not leave a current player called "empty".
TEST_F(PlayerScreens, CreatingTakesTheSlotOnlyWhenTheNameIsAccepted) {
    click_side_button(1);
    ASSERT_TRUE(enter_name_dialog.shown);
    EXPECT_TRUE(is_current_player(player_record(0)));
    EXPECT_EQ(player_record(1).is_empty, 1);
    choose.proc_event(key_down(SDLK_RETURN));  // empty: stays open
    // Escape does not cancel the prompt either, though with no prompt open it leaves this screen.
    choose.proc_event(key_down(SDLK_ESCAPE));
    EXPECT_TRUE(enter_name_dialog.shown);
    type("rigel");
    choose.proc_event(key_down(SDLK_RETURN));
    EXPECT_FALSE(enter_name_dialog.shown);
    EXPECT_TRUE(is_current_player(player_record(1)));
    EXPECT_EQ(player_record(1).name, "rigel");
    EXPECT_EQ(player_record(1).is_empty, 0);
    EXPECT_EQ(choose.name_texts[1].text(), "rigel");
    EXPECT_EQ(choose.check_mark.get_position(), E2::Vec2<int>(64, 287));
    EXPECT_EQ(main_menu_screen.welcome_text.text(),
              "Welcome, rigel! If this is not you, click here.");
}

TEST_F(PlayerScreens, ANameHasAtMostFourteenCharacters) {
    click_side_button(3);
    // Seventeen letters are typed; o, p and q are dropped, and the first fourteen are still
    // accepted.
    type("abcdefghijklmnopq");
    choose.proc_event(key_down(SDLK_RETURN));
    EXPECT_EQ(player_record(3).name, "abcdefghijklmn");
}

TEST_F(PlayerScreens, DeletingAsksFirstAndEmptiesTheRow) {
    click_side_button(2);
    ASSERT_TRUE(choose.delete_dialog.open);
    choose.proc_event(key_down(SDLK_ESCAPE));  // keep
    EXPECT_FALSE(choose.delete_dialog.open);
    EXPECT_EQ(player_record(2).name, "sirius");
    // Escape closed the question, so the button has to be clicked again before Return can confirm.
    click_side_button(2);
    choose.proc_event(key_down(SDLK_RETURN));  // delete
    EXPECT_EQ(player_record(2).is_empty, 1);
    EXPECT_EQ(choose.name_texts[2].text(), "empty");
    EXPECT_EQ(choose.score_texts[2].text(), "0");
    EXPECT_EQ(choose.create_buttons[2].get_state(), ButtonSprite::up);
}

TEST_F(PlayerScreens, EscapeGoesBackToTheMainMenu) {
    // SetUp pushed only choose, so the main menu gets to the front through this key alone.
    choose.proc_event(key_down(SDLK_ESCAPE));
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
}

// Turns the base scene into a first start: the current slot has no name and the name entry screen
// is the only one on the stack. The inherited TearDown clears the stack before fresh is destroyed.
class NewPlayer : public PlayerScreens {
protected:
    void SetUp() override {
        PlayerScreens::SetUp();
        screen_stack.clear();
        reset_player_slot(0);
        select_player(0);
        // Set after select_player, so that the slot is current and empty whatever selecting does
        // to the flag.
        player_record(0).is_empty = 1;
        fresh.init(cache);
        load_preloads();
        push_screen(screen_stack, &fresh);
    }
    NewPlayerScreen fresh;
};

TEST_F(NewPlayer, TheNameCannotBeSkippedAndContinueWaitsForALetter) {
    EXPECT_FALSE(fresh.continue_button.is_enabled());
    fresh.proc_event(key_down(SDLK_ESCAPE));
    fresh.proc_event(key_down(SDLK_RETURN));
    EXPECT_EQ(screen_stack.front(), &fresh);
    fresh.proc_event(key_down('v'));
    EXPECT_TRUE(fresh.continue_button.is_enabled());
    // Removing the only letter disables the button again, so it follows the present text and not
    // merely the first key.
    fresh.proc_event(key_down(SDLK_BACKSPACE));
    EXPECT_FALSE(fresh.continue_button.is_enabled());
}

TEST_F(NewPlayer, ReturnAcceptsTheNameAndGreetsIt) {
    for (const char* c = "vega"; *c; ++c) fresh.proc_event(key_down(*c));
    // The keypad's Enter must accept a name just as the main Return key does.
    fresh.proc_event(key_down(SDLK_KP_ENTER));
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
    EXPECT_EQ(player_record(0).name, "vega");
    EXPECT_EQ(player_record(0).is_empty, 0);
    EXPECT_EQ(main_menu_screen.welcome_text.text(),
              "Welcome, vega! If this is not you, click here.");
}

TEST_F(NewPlayer, TheContinueButtonAcceptsTheName) {
    for (const char* c = "vega"; *c; ++c) fresh.proc_event(key_down(*c));
    // The name is typed first because the button stays disabled while the entry is empty.
    EXPECT_TRUE(click(fresh, 512, 700));
    EXPECT_EQ(screen_stack.front(), &main_menu_screen);
    EXPECT_EQ(player_record(0).name, "vega");
}

}  // namespace
