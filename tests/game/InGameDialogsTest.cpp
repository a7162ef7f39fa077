// The play screen's panels on the generated images: the go panel, the four
// end-of-round panels and the game-over panel with their input locks, and
// the invisible end-of-round wait.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Surf.h"
#include "engine/sprites/Font.h"
#include "engine/sprites/ParticleEngine.h"
#include "game/play/BonusEveryPlanetDialog.h"
#include "game/play/BonusEveryWordDialog.h"
#include "game/play/BonusPlanetDialog.h"
#include "game/play/GameOverDialog.h"
#include "game/play/GoDialog.h"
#include "game/play/QualifyDialog.h"
#include "game/play/TransparentDialog.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/game/DialogScene.h"

namespace {

// What every panel that ends a round has in common, whatever its base.
struct Locked {
    const char* name;
    // Hands over a bare pointer that the caller owns; the tests put it into a unique_ptr at once.
    std::function<TDE*()> make;
    // 1 while the panel is open and 0 once it has closed, whichever member the panel keeps this
    // in.
    std::function<int(TDE*)> shown;
    std::function<void(TDE*)> show;
    // The milliseconds for which the panel still ignores input; 0 means that it listens.
    std::function<Uint32(TDE*)> lock_ms;
    std::function<ButtonSprite&(TDE*)> button;  // the one that Space chooses
    // True for panels that set their button to its up picture when the lock runs out, false for
    // those that leave it as it was.
    bool button_up_after_lock;
    const char* title;
};

// Builds the row for a panel that has shown, lock and continue_button. The casts are unchecked, so
// these functions may only be given a panel that came from the make of the same row.
template <class D>
Locked continue_kind(const char* name, bool button_up, const char* title) {
    return {name,
            [] { return new D; },
            [](TDE* d) { return static_cast<D*>(d)->shown; },
            [](TDE* d) { static_cast<D*>(d)->show(); },
            [](TDE* d) { return static_cast<D*>(d)->lock.ms; },
            [](TDE* d) -> ButtonSprite& { return static_cast<D*>(d)->continue_button; },
            button_up,
            title};
}

// The game-over panel is spelled out by hand because it keeps its state in open and its main
// button in confirm_button, so the template does not fit it.
std::vector<Locked> locked_kinds() {
    return {
        continue_kind<QualifyDialog>("qualify", false, ".i/game/popup_qualify.png"),
        continue_kind<BonusPlanetDialog>("bonus planet", true, ".i/game/popup_bonusplanet.png"),
        continue_kind<BonusEveryPlanetDialog>("last planet", true, ".i/game/popup_lastplanet.png"),
        continue_kind<BonusEveryWordDialog>("every word", true,
                                            ".i/game/popup_qualify_everyword.png"),
        {"game over", [] { return new GameOverDialog; },
         [](TDE* d) { return static_cast<GameOverDialog*>(d)->open; },
         [](TDE* d) { static_cast<GameOverDialog*>(d)->show(); },
         [](TDE* d) { return static_cast<GameOverDialog*>(d)->lock.ms; },
         [](TDE* d) -> ButtonSprite& { return static_cast<GameOverDialog*>(d)->confirm_button; },
         false, ".i/game/popup_gameover.png"},
    };
}

class InGameDialogs : public DialogScene {
protected:
    // Ticks in frames of 10 ms.
    static void run(TDE& d, Uint32 ms) {
        // run(d, 990) makes 99 ticks of 10 ms, the last at time 980. Each call starts again at
        // time 0; the lock is counted down by the length of the frames.
        for (Uint32 t = 0; t < ms; t += 10) d.tick(t, 10);
    }
};

TEST_F(InGameDialogs, TheEndOfRoundPanelsIgnoreInputForExactly1000Ms) {
    // Keys and clicks that would close a panel once the lock is over. 512, 516 lies on the
    // continue button, whose corner is at 362, 466, and 673, 516 on the game-over panel's
    // right-hand button at 523, 466.
    const std::vector<SDL_Event> inputs = {
        key_down(SDLK_SPACE),
        key_down(SDLK_RETURN),
        key_down(SDLK_ESCAPE),
        key_with(SDLK_q, KMOD_LMETA),
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 512, 516),
        mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 512, 516),
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 673, 516),
        mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 673, 516),
    };
    for (const Locked& kind : locked_kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TDE> d(kind.make());
        d->init(cache);
        load_preloads();
        // A hidden panel has to let events pass, or the play screen behind it would get no keys.
        EXPECT_FALSE(d->proc_event(key_down(SDLK_SPACE)));  // hidden: not taken
        kind.show(d.get());
        EXPECT_EQ(kind.lock_ms(d.get()), 1000u);
        run(*d, 990);
        // 99 frames have used 990 of the 1000 ms, so the inputs below arrive in the last stretch
        // of the lock.
        EXPECT_EQ(kind.lock_ms(d.get()), 10u);
        for (const SDL_Event& e : inputs) {
            // Locked input is swallowed, not passed on: the panel reports it as taken and yet
            // stays open.
            EXPECT_TRUE(d->proc_event(e));
            EXPECT_EQ(kind.shown(d.get()), 1);
        }
        // The last 10 ms bring the lock to exactly 0, and the very next Space closes the panel.
        // Nothing pressed during the lock is stored up and acted on here.
        d->tick(990, 10);
        EXPECT_EQ(kind.lock_ms(d.get()), 0u);
        EXPECT_TRUE(d->proc_event(key_down(SDLK_SPACE)));
        EXPECT_EQ(kind.shown(d.get()), 0);

        // Every show starts the lock again.
        kind.show(d.get());
        EXPECT_EQ(kind.lock_ms(d.get()), 1000u);
        // Showing a panel that is still open, with 500 ms left, also starts again from the full
        // 1000.
        run(*d, 500);
        kind.show(d.get());
        EXPECT_EQ(kind.lock_ms(d.get()), 1000u);
    }
}

TEST_F(InGameDialogs, ALongFrameEndsTheLockAtZeroAndTheBonusButtonsComeUp) {
    for (const Locked& kind : locked_kinds()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TDE> d(kind.make());
        d->init(cache);
        load_preloads();
        kind.show(d.get());
        // Left lit by the click that closed the panel the time before.
        kind.button(d.get()).set_state(ButtonSprite::over);
        // One frame of 995 ms leaves 5. The button keeps its state for as long as any of the lock
        // remains.
        d->tick(0, 995);
        EXPECT_EQ(kind.lock_ms(d.get()), 5u);
        EXPECT_EQ(kind.button(d.get()).get_state(), ButtonSprite::over);
        // 50 ms against the 5 that are left has to stop at 0. The counter is unsigned, so a plain
        // subtraction would give 4294967251 and lock the panel for weeks.
        d->tick(995, 50);
        EXPECT_EQ(kind.lock_ms(d.get()), 0u);
        EXPECT_EQ(kind.button(d.get()).get_state(),
                  kind.button_up_after_lock ? ButtonSprite::up : ButtonSprite::over);
        // Later ticks leave the button alone.
        kind.button(d.get()).set_state(ButtonSprite::over);
        // The button is raised only in the tick that ends the lock. If every later tick did it
        // too, a button under the pointer could not stay lit.
        d->tick(1045, 10);
        EXPECT_EQ(kind.lock_ms(d.get()), 0u);
        EXPECT_EQ(kind.button(d.get()).get_state(), ButtonSprite::over);
    }
}

TEST_F(InGameDialogs, AHiddenPanelsLockDoesNotRun) {
    QualifyDialog d;
    d.init(cache);
    d.show();
    d.hide();
    // Twice the length of the lock, to show that time spent hidden does not count towards it.
    run(d, 2000);
    EXPECT_EQ(d.lock.ms, 1000u);
}

TEST_F(InGameDialogs, AContinuePanelClosesByItsKeysAndButtonAndSwallowsTheRest) {
    // Every event here is taken; the last column tells only whether it also closes the panel.
    const struct {
        const char* what;
        SDL_Event event;
        int shown_after;
    } cases[] = {
        {"Space", key_down(SDLK_SPACE), 0},
        {"Return", key_down(SDLK_RETURN), 0},
        {"keypad Enter", key_down(SDLK_KP_ENTER), 0},
        {"Escape", key_down(SDLK_ESCAPE), 0},
        {"Cmd-Q", key_with(SDLK_q, KMOD_LMETA), 0},
        {"a letter", key_down(SDLK_e), 1},
        {"Backspace", key_down(SDLK_BACKSPACE), 1},
        {"Return released", key_up(SDLK_RETURN), 1},
        {"a click beside the button", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300),
         1},
    };
    BonusEveryWordDialog d;
    d.init(cache);
    load_preloads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.show();
        // One long frame ends the lock. Without it even the closing keys would be swallowed and
        // leave the panel open.
        d.tick(0, 1000);
        EXPECT_TRUE(d.proc_event(c.event));
        EXPECT_EQ(d.shown, c.shown_after);
        // Closes the panel after the cases that left it open, so each case begins from a hidden
        // one.
        d.hide();
    }
    d.show();
    d.tick(0, 1000);
    // The button's corner is at 362, 466; the offsets put the click well inside it.
    EXPECT_TRUE(click(d, 362 + 150, 466 + 50));
    EXPECT_EQ(d.shown, 0);
}

TEST_F(InGameDialogs, TheGoPanelTakesAnyKeyDownAtOnce) {
    GoDialog go;
    go.init(cache);
    load_preloads();
    // Modifier and function keys count too: any key going down closes this panel. No tick comes
    // between show and the key, since this panel has no lock to wait for.
    for (int sym : {SDLK_a, SDLK_ESCAPE, SDLK_SPACE, SDLK_F1, SDLK_LSHIFT, SDLK_KP5}) {
        SCOPED_TRACE(sym);
        go.show();
        EXPECT_TRUE(go.proc_event(key_down(sym)));
        EXPECT_EQ(go.shown, 0);
        // Used up: a hidden panel gives the play screen nothing more.
        EXPECT_FALSE(go.proc_event(key_down(sym)));
    }
    go.show();
    // A release is taken but does not close the panel, so letting go of a key held since before it
    // opened does not dismiss it.
    EXPECT_TRUE(go.proc_event(key_up(SDLK_a)));
    EXPECT_TRUE(click(go, 100, 100));
    EXPECT_TRUE(click(go, 290, 300));  // on the panel, not the button
    EXPECT_EQ(go.shown, 1);
    // This panel's button stands higher than those of the other panels, at y 345 instead of 466.
    EXPECT_TRUE(click(go, 362 + 150, 345 + 50));
    EXPECT_EQ(go.shown, 0);
}

TEST_F(InGameDialogs, GameOverChoosesPlayAgainOrTheMainMenu) {
    const struct {
        const char* what;
        std::function<void(GameOverDialog&)> act;
        // 1 stands for play again and 0 for the main menu. Closing by Escape or Cmd-Q counts as
        // choosing the main menu.
        int result;
    } cases[] = {
        {"Escape", [](GameOverDialog& d) { d.proc_event(key_down(SDLK_ESCAPE)); }, 0},
        {"Cmd-Q", [](GameOverDialog& d) { d.proc_event(key_with(SDLK_q, KMOD_RMETA)); }, 0},
        {"Space", [](GameOverDialog& d) { d.proc_event(key_down(SDLK_SPACE)); }, 1},
        {"Return", [](GameOverDialog& d) { d.proc_event(key_down(SDLK_RETURN)); }, 1},
        {"keypad Enter", [](GameOverDialog& d) { d.proc_event(key_down(SDLK_KP_ENTER)); }, 1},
        {"play again, on the right", [](GameOverDialog& d) { click(d, 523 + 150, 466 + 50); }, 1},
        {"main menu, on the left", [](GameOverDialog& d) { click(d, 202 + 150, 466 + 50); }, 0},
    };
    GameOverDialog d;
    d.init(cache);
    load_preloads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.show();
        // Ends the lock; until then the panel would ignore every one of these actions.
        d.tick(0, 1000);
        c.act(d);
        // Both choices close the panel the same way, so result is what tells them apart.
        EXPECT_EQ(d.open, 0);
        EXPECT_EQ(d.result, c.result);
    }
}

// The panels as the play screen draws them, each with its pictures in
// their places.
TEST_F(InGameDialogs, EachPanelDrawsItsPicturesInTheirPlaces) {
    struct Expected {
        const char* path;
        // The top left corner of the picture on the 1024 by 768 screen.
        int x, y;
    };
    // The same button picture in the same place for all the panels here but the go panel, which is
    // why it is shared.
    const Expected go_button = {".i/game/popup_go_up.png", 362, 466};
    const Expected shared_panel = {".i/game/popup_bg.png", 121, 163};
    Surf* planet = cache.get(".i/game/planet_thumbs/planet7.png");

    GoDialog go;
    QualifyDialog qualify;
    BonusPlanetDialog bonus;
    BonusEveryPlanetDialog last;
    BonusEveryWordDialog every;
    const struct {
        const char* name;
        ContinueDialog* d;
        // The order matters: later pictures are drawn over earlier ones, so the title comes last,
        // on top of the panel and the thumbnail.
        std::vector<Expected> pictures;  // after the dimming, in order
    } cases[] = {
        {"go", &go, {{".i/game/popup_go_bg.png", 284, 280}, {".i/game/popup_go_up.png", 362, 345}}},
        {"qualify", &qualify, {shared_panel, go_button, {".i/game/popup_qualify.png", 222, 237}}},
        {"bonus planet",
         &bonus,
         {shared_panel,
          go_button,
          {".i/game/planet_thumbs/planet7.png", 468, 359},
          {".i/game/popup_bonusplanet.png", 222, 237}}},
        {"last planet",
         &last,
         {shared_panel,
          go_button,
          {".i/game/planet_thumbs/planet7.png", 468, 359},
          {".i/game/popup_lastplanet.png", 222, 237}}},
        {"every word",
         &every,
         {shared_panel, go_button, {".i/game/popup_qualify_everyword.png", 222, 237}}},
    };
    for (const auto& c : cases) c.d->init(cache);
    load_preloads();
    bonus.set_planet_thumbnail(planet);
    last.set_planet_thumbnail(planet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.d->display(screen);
        // A hidden panel queues no drawing at all, not even the dimming. Taking the jobs also
        // empties the list for the drawing that follows.
        EXPECT_TRUE(take_jobs().empty());
        c.d->show();
        c.d->display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        // One more than the pictures, for the dimming rectangle. This has to be an ASSERT because
        // the loop below indexes by the expected count.
        ASSERT_EQ(jobs.size(), c.pictures.size() + 1);
        EXPECT_EQ(jobs[0].flags, BlitJob::rect | BlitJob::alpha);
        EXPECT_EQ(jobs[0].r, E2::Rect<int>(0, 0, 1024, 768));
        // An alpha of 51 out of 255 is one fifth.
        EXPECT_EQ(jobs[0].ai, 51);
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            // Job 0 is the dimming, so picture i is job i + 1.
            EXPECT_EQ(jobs[i + 1].sp->path, c.pictures[i].path);
            EXPECT_EQ(jobs[i + 1].r.x, c.pictures[i].x) << c.pictures[i].path;
            EXPECT_EQ(jobs[i + 1].r.y, c.pictures[i].y) << c.pictures[i].path;
        }
        render([&](SDL_Surface* s) { c.d->display(s); });
        // The point 5, 5 lies outside every panel, so it shows the backdrop under the dimming
        // alone.
        EXPECT_EQ(rgb(5, 5), 0x666666u);
        // The topmost picture stands unchanged on the screen.
        EXPECT_TRUE(image_at(jobs.back().sp, jobs.back().r.x, jobs.back().r.y));
        look_over(".i/game/bg/bg3.jpg", [&](SDL_Surface* s) { c.d->display(s); });
        c.d->hide();
    }
    bonus.set_planet_thumbnail(nullptr);
}

TEST_F(InGameDialogs, ANewThumbnailReleasesThePreviousOne) {
    BonusPlanetDialog d;
    Surf* first = cache.get(".i/game/planet_thumbs/planet3.png");
    Surf* second = cache.get(".i/game/planet_thumbs/planet4.png");
    d.set_planet_thumbnail(first);
    // Setting the thumbnail loads the picture; the test has not done so itself.
    EXPECT_TRUE(first->is_loaded());
    d.set_planet_thumbnail(second);
    // The previous picture is unloaded when another takes its place, so a long game does not
    // collect one loaded planet after another.
    EXPECT_FALSE(first->is_loaded());
    EXPECT_TRUE(second->is_loaded());
    EXPECT_EQ(d.thumbnail.surf, second);
    // Needs care in the setter: unloading the old picture after loading the new one would leave
    // the panel with an unloaded picture when both are the same.
    d.set_planet_thumbnail(second);  // the same one again stays loaded
    EXPECT_TRUE(second->is_loaded());
    // The panel still had this picture loaded, so the test unloads it before it ends.
    second->unload();
}

TEST_F(InGameDialogs, GameOverShowsTheNewHighScorePictureOnlyWhenTheScoreEntered) {
    GameOverDialog d;
    d.init(cache);
    load_preloads();
    d.display(screen);
    EXPECT_TRUE(take_jobs().empty());
    d.show();
    // The flag serves as a number as well: it is the count of extra pictures, so everything drawn
    // after the heading moves back by it.
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        d.new_high_score = flag;
        d.score_text.text() = "1230";
        d.display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        // Dimming, panel, two buttons, the heading, perhaps the new-high-
        // score picture, then four glyphs.
        ASSERT_EQ(jobs.size(), 9u + flag);
        EXPECT_EQ(jobs[1].sp->path, ".i/game/popup_bg.png");
        EXPECT_EQ(jobs[1].r.x, 121);
        EXPECT_EQ(jobs[2].sp->path, ".i/game/popup_playagain_up.png");
        EXPECT_EQ(jobs[2].r.x, 523);
        EXPECT_EQ(jobs[3].sp->path, ".i/game/popup_mainmenu_up.png");
        EXPECT_EQ(jobs[3].r.x, 202);
        EXPECT_EQ(jobs[4].sp->path, ".i/game/popup_gameover.png");
        EXPECT_EQ(jobs[4].r.x, 223);
        EXPECT_EQ(jobs[4].r.y, 237);
        if (flag) {
            EXPECT_EQ(jobs[5].sp->path, ".i/game/popup_newhighscore.png");
            EXPECT_EQ(jobs[5].r.x, 222);
            EXPECT_EQ(jobs[5].r.y, 237);
        }
        // Drawn from the right end: the last digit first.
        EXPECT_EQ(jobs[5 + flag].sp, menu_font.glyph('0'));
        // The four glyphs come in the order 0, 3, 2, 1, so the first digit of "1230" is the last
        // job.
        EXPECT_EQ(jobs.back().sp, menu_font.glyph('1'));
        look_over(".i/game/bg/bg5.jpg", [&](SDL_Surface* s) { d.display(s); });
    }
}

TEST_F(InGameDialogs, TheScoreTextEndsAt714WhateverItsLength) {
    GameOverDialog d;
    d.init(cache);
    load_preloads();
    d.show();
    // One digit, two, and the ten of the largest score, so that text growing to the right would
    // show up.
    for (const char* score : {"0", "70", "4294967295"}) {
        SCOPED_TRACE(score);
        d.score_text.text() = score;
        d.display(screen);
        const std::vector<BlitJob> jobs = take_jobs();
        // The text is drawn from its right end: the last digit's advance
        // ends at x 714.
        const BlitJob& last = jobs[5];
        EXPECT_EQ(last.sp, menu_font.glyph(score[std::strlen(score) - 1]));
        // A glyph's advance is its width plus the font's spacing. Adding both to its left edge
        // gives the right end, which has to stay the same for every length.
        EXPECT_EQ(last.r.x + last.sp->width() + menu_font.get_spacing(), 714);
        EXPECT_EQ(last.r.y, 306);
    }
}

// The end-of-round wait over a real round of the current player.
class EndOfRoundWait : public InGameDialogs {
protected:
    E2::ParticleEngine word_particles;
    E2::ParticleEngine score_particles;
    // One opacity for each letter of each word: letter j of word w is at w * 8 + j, and 255 means
    // fully shown. There is room for 36 words of up to 8 letters.
    std::uint8_t found_letter_alpha[36 * 8] = {};
    // Declared after the engines and the array it watches, so it is destroyed before them.
    TransparentDialog wait;
    // Counts the calls of the outcome, so a test can tell once from twice.
    int outcomes = 0;

    void SetUp() override {
        InGameDialogs::SetUp();
        // Seeded before the round is made, so that whatever is drawn from std::rand repeats from
        // run to run.
        std::srand(7);
        select_player(0);
        new_game(*current_player);
        // The tests below use words 0 to 3, so a round with fewer than four could not carry them.
        ASSERT_GE(puzzle_word_count(current_puzzle(*current_player)), 4);
        // The wait is given addresses, so what a test later changes in the engines or the array is
        // seen at the next tick.
        wait.watched = {&word_particles, found_letter_alpha, &score_particles};
    }
    void TearDown() override {
        // The players are shared by the whole program; without this the round would leak into the
        // tests that follow.
        reset_player(players[0]);
        InGameDialogs::TearDown();
    }
    int word_length(int w) const { return puzzle_word_length(current_puzzle(*current_player), w); }
    // Marks word w as found and gives alpha to its real letters only. For a word of 5 letters,
    // cells 5 to 7 of its row keep their old value.
    void find(int w, std::uint8_t alpha) {
        current_player->found[w] = 1;
        for (int j = 0; j < word_length(w); ++j) found_letter_alpha[w * 8 + j] = alpha;
    }
    void start() {
        wait.start([this] { ++outcomes; });
    }
};

TEST_F(EndOfRoundWait, WaitsForBothParticleEnginesAndEveryFoundLetter) {
    find(0, 255);
    find(2, 255);
    found_letter_alpha[2 * 8 + word_length(2) - 1] = 254;  // the last letter still fading
    word_particles.add(new E2::Particle);
    score_particles.add(new E2::Particle);
    start();
    const struct {
        const char* what;
        // The steps build on one another: each removes one obstacle and leaves the others, so the
        // outcome can come only when the last is gone.
        std::function<void()> change;
        int outcomes;
    } steps[] = {
        {"everything still moving", [] {}, 0},
        {"word particles arrived", [this] { word_particles.clear(); }, 0},
        {"the last letter shown", [this] { found_letter_alpha[2 * 8 + word_length(2) - 1] = 255; },
         0},
        {"the score stopped counting", [this] { score_particles.clear(); }, 1},
        {"and never again", [] {}, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // The conditions are looked at in tick, so each change needs one before it can have an
        // effect.
        wait.tick(0, 10);
        EXPECT_EQ(outcomes, s.outcomes);
        // The wait hides in the same tick that calls the outcome. The last step ticks once more
        // and finds it hidden, so the count stays at 1.
        EXPECT_EQ(wait.shown, s.outcomes == 0 ? 1 : 0);
    }
}

TEST_F(EndOfRoundWait, ChecksOnlyTheLettersOfFoundWords) {
    find(1, 255);
    // Cells past the word's length and rows of words not found do not count.
    if (word_length(1) < 8) found_letter_alpha[1 * 8 + 7] = 0;
    // Words 0 and 35 are not found, so their half-faded letters must not hold the wait. Row 35 is
    // the last of the array.
    found_letter_alpha[0 * 8 + 0] = 3;
    found_letter_alpha[35 * 8 + 0] = 3;
    start();
    wait.tick(0, 10);
    EXPECT_EQ(outcomes, 1);
    // A word whose letter has not been reached by its particle yet (0)
    // holds the wait as a fading one does.
    find(3, 255);
    found_letter_alpha[3 * 8] = 0;
    start();
    wait.tick(0, 10);
    // Still 1 from the first wait: the second one is held by the single 0.
    EXPECT_EQ(outcomes, 1);
    found_letter_alpha[3 * 8] = 255;
    wait.tick(0, 10);
    EXPECT_EQ(outcomes, 2);
}

TEST_F(EndOfRoundWait, ARoundWithNoWordFoundEndsWhenTheParticlesAreGone) {
    // Started before there is any particle. The wait does not decide at the start, so a particle
    // added before the first tick still holds it.
    start();
    score_particles.add(new E2::Particle);
    wait.tick(0, 10);
    EXPECT_EQ(outcomes, 0);
    score_particles.clear();
    wait.tick(0, 10);
    EXPECT_EQ(outcomes, 1);
}

TEST_F(EndOfRoundWait, UsesUpEveryEventWhileItWaitsAndNoneOnceHidden) {
    // Keeps the wait open while the events arrive.
    word_particles.add(new E2::Particle);
    start();
    for (const SDL_Event& e :
         {key_down(SDLK_ESCAPE), key_with(SDLK_q, KMOD_LMETA), key_down(SDLK_RETURN),
          key_down(SDLK_a), mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 512, 516),
          mouse_motion(3, 3, 0)}) {
        // Even Escape and Cmd-Q are used up, and none of the events ends the wait early.
        EXPECT_TRUE(wait.proc_event(e));
        EXPECT_EQ(wait.shown, 1);
    }
    // Never drawn, not even the dimming.
    wait.display(screen);
    EXPECT_TRUE(take_jobs().empty());
    word_particles.clear();
    wait.tick(0, 10);
    EXPECT_EQ(outcomes, 1);
    // The outcome has been called and the wait is hidden, so keys go to the play screen again.
    EXPECT_FALSE(wait.proc_event(key_down(SDLK_a)));
}

TEST_F(EndOfRoundWait, AnOutcomeThatStartsTheNextWaitIsStillCalledOnce) {
    int first = 0, second = 0;
    // The outcome starts the same wait again from inside its own call. The wait therefore has to
    // hide before it calls the outcome; hiding afterwards would close the new wait at once.
    wait.start([&] {
        ++first;
        wait.start([&] { ++second; });
    });
    wait.tick(0, 10);
    EXPECT_EQ(first, 1);
    // Open again, but for the second outcome, which has to wait for the next tick although nothing
    // holds it.
    EXPECT_EQ(wait.shown, 1);
    wait.tick(10, 10);
    EXPECT_EQ(first, 1);
    // The second tick calls the new outcome and not the first again, so the stored one was
    // replaced.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(wait.shown, 0);
    // Without an outcome the wait only hides.
    wait.start(nullptr);
    wait.tick(20, 10);
    EXPECT_EQ(wait.shown, 0);
    // A hidden wait calls nothing.
    wait.tick(30, 10);
    EXPECT_EQ(second, 1);
}

TEST(FoundWordsShown, IsTrueWithoutARound) {
    Player p;
    // A found word whose letters are all at 0 would hold the wait in a real round. Here no round
    // has been made for the player, so there is nothing to wait for and the answer is true.
    p.found[0] = 1;
    const std::uint8_t alpha[36 * 8] = {};
    EXPECT_TRUE(found_words_shown(p, alpha));
}

}  // namespace
