/*
 * Checks how a string becomes queued blit jobs: which glyph stands for a character, where each one
 * lands for every alignment and scale, and when the cursor is drawn with them. The fixture gives
 * the font glyphs of known widths, so the expected x values can be worked out by hand. A test sets
 * the text, calls display() and then reads the queue with take_jobs(); that queue outlives a
 * single test, so it is emptied before and after each one. Editing tests send key events and
 * compare the text after each.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/sprites/Font.h"
#include "engine/sprites/TextSprite.h"
#include "tests/engine/SpriteFixtures.h"

namespace {

class TextSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        take_jobs();
        // Glyph widths: a 10, b 12, i 4, A 30 (upper case only for 'A').
        for (auto [ch, w] : std::map<char, int>{{'a', 10}, {'b', 12}, {'i', 4}, {'A', 30}}) {
            images[ch] = make_image(w, 16, std::string(1, ch));
            font.set_glyph(ch, images[ch].get());
        }
        text.font = &font;
        text.set_position(100, 40);
        cursor_img = make_image(2, 16, "cursor");
        text.cursor.surf = cursor_img.get();
        text.cursor.y = 44;
    }
    void TearDown() override { take_jobs(); }

    // Takes the queued jobs, so a second call sees just what was displayed since the first. The
    // cursor's job is left out by comparing surfaces.
    std::vector<int> glyph_xs() {
        std::vector<int> xs;
        for (const BlitJob& j : take_jobs())
            if (j.sp != cursor_img.get()) xs.push_back(j.r.x);
        return xs;
    }

    // font and text hold plain pointers to surfaces owned by images and cursor_img. text is
    // declared last and so is destroyed first, before anything it points to.
    Font font;
    std::map<char, std::unique_ptr<Surf>> images;
    std::unique_ptr<Surf> cursor_img;
    TextSprite text;
};

TEST(FontGlyphs, CharactersOutsideTheTableAreIgnored) {
    Font f;
    auto img = make_image(3, 3);
    f.set_glyph(128, img.get());
    f.set_glyph(200, img.get());
    f.set_glyph(-1, img.get());
    EXPECT_EQ(f.glyph(128), nullptr);
    EXPECT_EQ(f.glyph(-1), nullptr);
    // The loop shows that no rejected code landed in a valid slot, as 200 would in slot 72 if it
    // were cut to seven bits.
    for (int c = 0; c < 128; ++c) EXPECT_EQ(f.glyph(c), nullptr) << c;
}

TEST_F(TextSpriteTest, GlyphsFallBackToTheOtherCase) {
    EXPECT_EQ(font.glyph('B'), images['b'].get());
    EXPECT_EQ(font.glyph('a'), images['a'].get());
    EXPECT_EQ(font.glyph('A'), images['A'].get());  // its own, being loaded
    // A glyph whose surface is not loaded gives way to the loaded one of the other case. '?' has
    // no other case, so its unloaded glyph is returned as it is.
    Surf unloaded("B", nullptr);
    font.set_glyph('B', &unloaded);
    EXPECT_EQ(font.glyph('B'), images['b'].get());
    font.set_glyph('?', &unloaded);
    EXPECT_EQ(font.glyph('?'), &unloaded);
}

TEST_F(TextSpriteTest, SpaceWidthIsTheLetterIPlusSpacing) {
    font.set_spacing(-6, 0);
    // 4 for the letter i plus -6 gives -2: a space may move the text backwards. A font without an
    // i has a space width of 0.
    EXPECT_EQ(font.space_width(), -2);
    Font empty;
    EXPECT_EQ(empty.space_width(), 0);
}

TEST_F(TextSpriteTest, LeftAlignedGlyphsAdvanceByWidthPlusSpacing) {
    font.set_spacing(-6, 3);
    text.text() = "ab a";
    text.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 3u);
    // The second spacing value shifts the glyphs down: 40 + 3 = 43.
    EXPECT_EQ(jobs[0].r, E2::Rect<int>(100, 43, 10, 16));
    EXPECT_EQ(jobs[1].r, E2::Rect<int>(104, 43, 12, 16));  // x + width of a - 6
    EXPECT_EQ(jobs[2].r.x, 104 + 6 - 2);                   // after b and a space of 4 - 6
    EXPECT_EQ(jobs[0].flags, BlitJob::surf | BlitJob::alpha);
}

TEST_F(TextSpriteTest, BytesWithoutAGlyphTakeNoRoom) {
    text.text() = "a?b";
    text.display(nullptr);
    EXPECT_EQ(glyph_xs(), (std::vector<int>{100, 110}));
}

TEST_F(TextSpriteTest, HighBytesAreNeitherSpacesNorGlyphs) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. These two bytes are spaces in Latin-1 and negative where char is signed, so both a
    // locale test and a table lookup could go wrong on them.
    text.text() = std::string(
        "a\xA0\x85"
        "b");
    text.display(nullptr);
    EXPECT_EQ(glyph_xs(), (std::vector<int>{100, 110}));
}

TEST_F(TextSpriteTest, CentredTextStartsHalfItsAdvanceLeft) {
    font.set_spacing(1, 0);
    text.alignment = TextSprite::centre;
    text.text() = "abai";  // 11 + 13 + 11 + 5 = 40
    text.display(nullptr);
    // Half of 40 puts the start at 100 - 20 = 80, then the advances 11, 13 and 11 follow. For the
    // odd total of 53 the half is cut to 26.
    EXPECT_EQ(glyph_xs(), (std::vector<int>{80, 91, 104, 115}));
    text.text() = "abaib";  // 40 + 13 = 53: starts at 100 - 26
    text.display(nullptr);
    EXPECT_EQ(glyph_xs().front(), 74);
}

TEST_F(TextSpriteTest, RightAlignedTextEndsAtThePositionWithTheCursorOnTheLeft) {
    text.alignment = TextSprite::right;
    text.set_editable(true);
    text.text() = "ab";
    text.tick(0, 0);  // the cursor shows
    text.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 3u);
    // Right alignment is laid out from the last character back: b at 100 - 12 = 88, then a at 88 -
    // 10 = 78. The cursor shares the left edge of a but keeps its own y of 44.
    EXPECT_EQ(jobs[0].r.x, 88);  // b
    EXPECT_EQ(jobs[1].r.x, 78);  // a
    EXPECT_EQ(jobs[2].sp, cursor_img.get());
    EXPECT_EQ(jobs[2].r.x, 78);
    EXPECT_EQ(jobs[2].r.y, 44);
}

TEST_F(TextSpriteTest, ScaledLeftTextGetsScaledSizes) {
    text.scale = 2.0f;
    text.text() = "ab";
    text.display(nullptr);
    const auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].r, E2::Rect<int>(100, 40, 20, 32));
    // The advance is scaled as well as the size: 100 + 2 * 10 = 120.
    EXPECT_EQ(jobs[1].r, E2::Rect<int>(120, 40, 24, 32));
    EXPECT_EQ(text.scaled(5), 10);
}

TEST_F(TextSpriteTest, GlyphsScaledToNothingDrawNothing) {
    text.scale = 0.01f;  // 10 x 16 and 12 x 16 both round to 0 x 0
    text.text() = "ab";
    text.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
}

TEST_F(TextSpriteTest, EmptyEditableFieldShowsOnlyTheCursor) {
    text.set_editable(true);
    text.tick(0, 0);
    text.display(nullptr);
    auto jobs = take_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].r.x, 100);
    text.tick(0, 600);  // hidden phase
    text.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
    text.set_editable(false);
    text.tick(0, 400);
    text.display(nullptr);
    EXPECT_TRUE(take_jobs().empty());
}

TEST_F(TextSpriteTest, TypingFollowsTheFieldRules) {
    text.set_editable(true);
    text.max_length = 3;
    // The steps share one field, so each row starts from the text the row before it left. Return
    // is passed on once there is text, while keys that change nothing, such as F1, still count as
    // used.
    const struct {
        int sym;
        bool used;
        const char* after;
    } steps[] = {
        {SDLK_SPACE, true, ""},      // never starts with a space
        {SDLK_BACKSPACE, true, ""},  // nothing to delete
        {SDLK_RETURN, true, ""},     // empty: used here
        {SDLK_a, true, "a"},         {SDLK_KP5, true, "a5"},        {SDLK_SPACE, true, "a5 "},
        {SDLK_b, true, "a5 "},  // full, still used
        {SDLK_DELETE, true, "a5"},   {SDLK_KP_MINUS, true, "a5-"},  {SDLK_F1, true, "a5-"},
        {SDLK_RETURN, false, "a5-"}, {SDLK_KP_ENTER, false, "a5-"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(text.proc_event(key_down(s.sym)), s.used) << s.sym;
        EXPECT_EQ(text.text(), s.after) << s.sym;
    }
}

TEST_F(TextSpriteTest, ANonEditableFieldTakesNoKeys) {
    EXPECT_FALSE(text.proc_event(key_down(SDLK_a)));
    EXPECT_EQ(text.text(), "");
    text.set_editable(true);
    EXPECT_FALSE(text.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40)));
}

TEST(TextHelpers, ToString) {
    EXPECT_EQ(to_string(0), "0");
    EXPECT_EQ(to_string(-42), "-42");
    EXPECT_EQ(to_string(123456), "123456");
}

}  // namespace
