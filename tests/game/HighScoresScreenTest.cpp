// The high-score screen on the generated images: its layout, the table as
// the twenty text sprites draw it, and the way back to the main menu.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EffectsLevel.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/Surf.h"
#include "engine/sprites/Font.h"
#include "game/menus/HighScoresScreen.h"
#include "tests/engine/RecordingScreen.h"
#include "tests/engine/TempDir.h"
#include "tests/game/DialogScene.h"

namespace {

class HighScoresScreenTest : public DialogScene {
protected:
    // Declared before hs, so the folder outlives the screen whose table has its file there.
    test::TempDir dir;
    HighScoresScreen hs;
    // Must stay above main_menu, which is constructed from it.
    CallLog log;
    RecordingScreen main_menu{"main menu", log};
    // Taken while the fixture is constructed, before SetUp sets the global level to 0, so TearDown
    // can put the old value back.
    float saved_level = effects_level;

    void SetUp() override {
        // Goes first: it enters the bundle's folder, from which the relative image paths are
        // loaded, and builds menu_font.
        DialogScene::SetUp();
        hs.high_scores.set_file(dir / "highscores.dat");
        hs.main_menu = &main_menu;
        hs.init(cache);
        load_preloads();
        // The switch without the fades, so that it is done at once.
        effects_level = 0;
        // The stack is global and may hold another test's screens; after this hs is the only one
        // on it.
        screen_stack.clear();
        push_screen(screen_stack, &hs);
    }
    void TearDown() override {
        while (!screen_stack.empty()) pop_screen(screen_stack);
        // Restored only after the stack is emptied, so the screens are left with the fades still
        // off. The emptying matters too: the stack holds pointers to members of this fixture.
        effects_level = saved_level;
        DialogScene::TearDown();
    }

    // The glyph jobs of one text sprite, left to right.
    std::vector<BlitJob> glyphs_of(TextSprite& t) {
        // Displaying only queues jobs, and take_jobs collects whatever is queued, so nothing else
        // may be waiting when this is called.
        t.display(screen);
        std::vector<BlitJob> jobs = take_jobs();
        std::sort(jobs.begin(), jobs.end(),
                  [](const BlitJob& a, const BlitJob& b) { return a.r.x < b.r.x; });
        return jobs;
    }
};

TEST_F(HighScoresScreenTest, IsLaidOutAsItsTable) {
    EXPECT_EQ(hs.background.surf->path, ".i/menu/highscores_bg.jpg");
    EXPECT_EQ(hs.background.get_position(), E2::Vec2<int>(0, 0));
    EXPECT_EQ(hs.main_menu_button.get_position(), E2::Vec2<int>(313, 670));
    EXPECT_EQ(hs.main_menu_button.images[ButtonSprite::up]->path, ".i/menu/mainmenu_up.png");
    EXPECT_EQ(hs.main_menu_button.glow->path, ".i/menu/menu_glow.png");
    // Rows are 38 pixels apart, so the last one, i = 9, stands at y = 246 + 342 = 588.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hs.high_scores.names[i].get_position(), E2::Vec2<int>(279, 246 + 38 * i));
        EXPECT_EQ(hs.high_scores.names[i].alignment, TextSprite::left);
        EXPECT_EQ(hs.high_scores.names[i].font, &menu_font);
        EXPECT_EQ(hs.high_scores.scores[i].get_position(), E2::Vec2<int>(789, 246 + 38 * i));
        EXPECT_EQ(hs.high_scores.scores[i].alignment, TextSprite::right);
        EXPECT_EQ(hs.high_scores.scores[i].font, &menu_font);
    }
}

TEST_F(HighScoresScreenTest, LoadsItsBackgroundOnlyWhileItIsShown) {
    // Pushed in SetUp: entered.
    EXPECT_TRUE(hs.background.surf->is_loaded());
    pop_screen(screen_stack);
    EXPECT_FALSE(hs.background.surf->is_loaded());
    // The button's pictures are preloaded and stay.
    EXPECT_TRUE(hs.main_menu_button.images[ButtonSprite::up]->is_loaded());
}

TEST_F(HighScoresScreenTest, EscapeCmdQAndTheButtonGoBackToTheMainMenu) {
    // Each way out is wrapped in the same signature so that one loop can check them all. The click
    // lands at (512, 710), inside the button placed at (313, 670), and counts only if both press
    // and release were used.
    const struct {
        const char* what;
        std::function<bool(HighScoresScreen&)> act;
    } cases[] = {
        {"Escape", [](HighScoresScreen& s) { return s.proc_event(key_down(SDLK_ESCAPE)); }},
        {"Cmd-Q", [](HighScoresScreen& s) { return s.proc_event(key_with(SDLK_q, KMOD_LMETA)); }},
        {"the button", [](HighScoresScreen& s) { return click(s, 313 + 199, 670 + 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (!screen_stack.empty()) pop_screen(screen_stack);
        push_screen(screen_stack, &hs);
        // Cleared after the stack is rebuilt, because that pops the main menu left by the case
        // before; only the calls caused by the action remain.
        log.clear();
        EXPECT_TRUE(c.act(hs));
        // One screen left means the main menu replaced this one and was not laid on top of it.
        ASSERT_EQ(screen_stack.size(), 1u);
        EXPECT_EQ(screen_stack.front(), &main_menu);
        EXPECT_EQ(log, CallLog{"main menu.enter"});
        EXPECT_FALSE(hs.background.surf->is_loaded());
    }
}

TEST_F(HighScoresScreenTest, OtherEventsAreNotUsed) {
    log.clear();
    EXPECT_FALSE(hs.proc_event(key_down(SDLK_a)));
    EXPECT_FALSE(hs.proc_event(key_down(SDLK_RETURN)));
    // The point (20, 20) is far from the button, so the press must fall through.
    EXPECT_FALSE(hs.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20)));
    EXPECT_EQ(screen_stack.front(), &hs);
    // A button that does not belong to the screen: the click handler must go by which button it is
    // given, not take any click as the way back.
    ButtonSprite stranger;
    EXPECT_FALSE(hs.on_click(&stranger));
    EXPECT_TRUE(log.empty());
}

TEST_F(HighScoresScreenTest, DrawsNamesFromTheLeftAndScoresEndingAt789) {
    // Rank 0 shows that 1230 beats every default row, which pushes the defaults down by one.
    ASSERT_EQ(hs.high_scores.insert("vega", 1230), 0);
    const std::vector<BlitJob> name = glyphs_of(hs.high_scores.names[0]);
    ASSERT_EQ(name.size(), 4u);
    EXPECT_EQ(name[0].sp, menu_font.glyph('v'));
    EXPECT_EQ(name[0].r.x, 279);
    EXPECT_EQ(name[0].r.y, 246);
    const std::vector<BlitJob> score = glyphs_of(hs.high_scores.scores[0]);
    // One job for each digit of "1230", with no separator.
    ASSERT_EQ(score.size(), 4u);
    EXPECT_EQ(score.back().sp, menu_font.glyph('0'));
    // The spacing after the last glyph counts as part of the text, so a glyph 12 wide with a
    // spacing of 2 would start at 775.
    EXPECT_EQ(score.back().r.x + score.back().sp->width() + menu_font.get_spacing(), 789);
    // Row 1 holds the first default row, one row lower.
    const std::vector<BlitJob> next = glyphs_of(hs.high_scores.names[1]);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].sp, menu_font.glyph('q'));  // no capitals: the other case
    EXPECT_EQ(next[0].r.y, 246 + 38);
}

TEST_F(HighScoresScreenTest, BytesOutsideTheFontDrawAsNothing) {
    hs.high_scores.names[2].text() = "vga";
    const std::vector<BlitJob> plain = glyphs_of(hs.high_scores.names[2]);
    // Mixes in bytes from 0x80 up, which are negative where char is signed, and control bytes.
    std::string odd = "\x80v\xE9g\x01";
    // The zero byte is added as a string of length one, since a C string literal would end at it.
    // The result is eight bytes, three of them the letters of "vga".
    odd += std::string(1, '\0') + "a\xFF";
    hs.high_scores.names[2].text() = odd;
    const std::vector<BlitJob> with_odd_bytes = glyphs_of(hs.high_scores.names[2]);
    // Equal jobs, positions included, show that the odd bytes take up no width either.
    ASSERT_EQ(with_odd_bytes.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(with_odd_bytes[i], plain[i]) << i;
}

TEST_F(HighScoresScreenTest, ShowsTheTableOverItsBackground) {
    const char* rows[][2] = {{"vega", "12960"}, {"sirius", "8410"}, {"altair", "5120"}};
    // Inserted from highest to lowest, so "vega" stays in row 0, where the pixels are compared
    // below.
    for (const auto& r : rows) hs.high_scores.insert(r[0], static_cast<std::uint32_t>(std::stoul(r[1])));
    hs.tick(0, 10);
    render([&](SDL_Surface* s) { hs.display(s); });
    // The background covers the screen; the button stands on it.
    EXPECT_TRUE(image_at(hs.main_menu_button.images[ButtonSprite::up], 313, 670));
    // Some pixel of the first name differs from the bare background.
    Surf* bg = hs.background.surf;
    int changed = 0;
    // The background lies at (0, 0), so screen and image coordinates agree. The area is 121 x 34 =
    // 4114 pixels, and more than 50 must differ, so a few stray ones are not enough.
    for (int x = 279; x < 400; ++x) {
        for (int y = 246; y < 280; ++y) changed += rgb(x, y) != opaque_rgb(bg, x, y);
    }
    EXPECT_GT(changed, 50);
}

}  // namespace
