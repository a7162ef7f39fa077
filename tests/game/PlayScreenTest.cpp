// The play screen driven in-process, frame by frame and event by event,
// over the generated bundle: the one play screen of the game, initialised
// once, with the current player's game set up fresh for every test. Saved
// files go to a temporary home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/MusicCtl.h"
#include "engine/audio/SoundHandles.h"
#include "engine/core/EffectsLevel.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/ParticleImages.h"
#include "engine/sprites/SpriteEffector.h"
#include "game/menus/HighScoresScreen.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/play/PlayScreen.h"
#include "game/play/RoundRules.h"
#include "game/play/WordParticle.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"
#include "tests/engine/TempDir.h"
#include "tests/game/DialogScene.h"

namespace {

class PlayScreenScene : public DialogScene {
protected:
    // One directory serves the whole run. It has to outlive the single fixture object, since HOME
    // and the high score file are pointed at it only once.
    static test::TempDir& home() {
        static test::TempDir dir;
        return dir;
    }

    void SetUp() override {
        DialogScene::SetUp();
        if (HasFatalFailure()) return;
        static bool initialised = false;
        if (!initialised) {
            // Nothing of the test may reach the user's own files.
            setenv("HOME", home().path().c_str(), 1);
            unsetenv("XDG_DATA_HOME");
            high_scores_screen.high_scores.set_file(home() / "highscores.dat");
            play_screen.high_scores = &high_scores_screen.high_scores;
            load_particle_images();
            play_screen.init(cache);
            load_sounds();
            load_preloads();
            initialised = true;
        }
        saved_level = effects_level;
        effects_level = 0.75f;
        for (Player& p : players) reset_player(p);
        current_player = &players[0];
        players[0].name = "Vega";
        std::srand(5);
        MusicCtl::instance().clear();
    }

    void TearDown() override {
        // A dialog left shown would take the first key of the next test and hold its clock still.
        for (ContinueDialog* d : dialogs()) d->hide();
        play_screen.game_over_dialog.open = 0;
        word_particles.clear();
        score_particles.clear();
        for (Player& p : players) reset_player(p);
        MusicCtl::instance().clear();
        effects_level = saved_level;
        DialogScene::TearDown();
    }

    // The game over dialog is not in this list: it is of another kind, with an open flag instead
    // of shown, and teardown closes it separately.
    std::vector<ContinueDialog*> dialogs() {
        PlayScreen& s = play_screen;
        return {&s.go_dialog,
                &s.qualify_dialog,
                &s.transparent_dialog,
                &s.bonus_planet_dialog,
                &s.bonus_every_planet_dialog,
                &s.bonus_every_word_dialog};
    }

    // A new game on the play screen with its go panel closed.
    void start_playing() {
        play_screen.start();
        ASSERT_TRUE(play_screen.go_dialog.shown);
        // Hidden directly rather than with a key, so no input event is spent on it.
        play_screen.go_dialog.hide();
    }

    // A fresh game on the play screen with every word of its round found
    // but the first, `collected` planets won and the go panel closed.
    void play_all_but_the_first_word(std::uint32_t collected, std::uint32_t score = 0) {
        for (ContinueDialog* d : dialogs()) d->hide();
        for (Player& q : players) reset_player(q);
        Player& p = player();
        new_game(p);
        for (int w = 1; w < puzzle_word_count(current_puzzle(p)); ++w) p.found[w] = 1;
        p.planets_collected = collected;
        p.score = score;
        start_playing();
    }

    Player& player() { return *current_player; }
    const Puzzle& puzzle() { return current_puzzle(player()); }

    std::string word(int k) {
        const StoredWord w = puzzle_word_out(puzzle(), k);
        std::string s;
        for (int j = 0; j < stored_word_length(w); ++j) s += stored_word_letter(w, j);
        return s;
    }

    // The word now in the word slots, and the letters left in the pool.
    std::string typed() {
        // Empty slots are skipped, so a gap in the row would not show in this string. The random
        // play test checks separately that the row is packed.
        std::string s;
        for (Letter* l : player().word_slots)
            if (l) s += l->character;
        return s;
    }
    std::string pool() {
        std::string s;
        // A dot keeps the place of an empty slot, so comparing two of these strings compares
        // positions as well as letters.
        for (Letter* l : player().pool) s += l ? l->character : '.';
        return s;
    }

    // SDL 1.2 numbers the letter keys by their lower case ASCII codes, so a char can be passed as
    // the key symbol. Only the press is sent, not the release.
    void key(int sym) { play_screen.proc_event(key_down(sym)); }
    void type(const std::string& letters) {
        for (char c : letters) key(c);
    }
    // A letter that is not in the pool at that moment is passed over silently, so the word
    // submitted can be shorter than the one asked for.
    void submit(const std::string& letters) {
        type(letters);
        key(SDLK_RETURN);
    }
    // Frames of dt ms until `done` or a minute of play time.
    template <class Done>
    void run_frames(Uint32 dt, Done done) {
        // The loop gives up after 60,000 ms of simulated time without reporting it, so a caller
        // has to check its condition again afterwards.
        for (Uint32 t = 0; t < 60000 && !done(); t += dt) {
            now += dt;
            play_screen.tick(now, dt);
        }
    }
    void run_ms(Uint32 ms, Uint32 dt = 10) {
        // Time advances in whole steps of dt, so a length that is not a multiple is rounded up: 15
        // ms in steps of 10 makes two ticks, 20 ms.
        for (Uint32 t = 0; t < ms; t += dt) {
            now += dt;
            play_screen.tick(now, dt);
        }
    }

    // The jobs of one frame of the play screen.
    std::vector<BlitJob> frame_jobs() {
        // Jobs queued earlier are thrown away first, so the result holds one frame and nothing
        // else.
        take_jobs();
        play_screen.display(screen);
        return take_jobs();
    }
    // How many of them draw `image` at its own size at (x, y) in full.
    static int jobs_at(const std::vector<BlitJob>& jobs, Surf* image, int x, int y) {
        int n = 0;
        // A scaled or half faded copy of the image does not count, so a test of fading has to look
        // at the jobs itself.
        for (const BlitJob& j : jobs)
            if (j.sp == image && j.r.x == x && j.r.y == y && j.r.w == image->width() &&
                j.r.h == image->height() && j.ai == 255)
                ++n;
        return n;
    }

    // Each test has its own fixture object, so the time starts again at 1000 although the play
    // screen lives on.
    Uint32 now = 1000;
    float saved_level = 0.75f;
};

// Walks the engine's linked list and counts by run-time type. The cast also accepts classes
// derived from Kind, so separate counts of two kinds need neither to derive from the other.
template <class Kind>
int particles_of(const E2::ParticleEngine& engine) {
    int n = 0;
    for (const E2::ParticleBase* p = engine.front(); p; p = p->next)
        if (dynamic_cast<const Kind*>(p)) ++n;
    return n;
}

// Adds up the lengths of all the puzzle's words, found or not: the total that planet_size_for sets
// the found letters against.
std::uint32_t total_letters(const Puzzle& z) {
    std::uint32_t n = 0;
    for (int w = 0; w < puzzle_word_count(z); ++w)
        n += static_cast<std::uint32_t>(puzzle_word_length(z, w));
    return n;
}

// The high-score table's rows that hold this player's name and score.
int high_score_rows_of(const Player& p) {
    int n = 0;
    for (const HighScoreRow& row : high_scores_screen.high_scores.table())
        if (row.name == p.name && row.score == std::to_string(p.score)) ++n;
    return n;
}

// The game tracks queued, in order, as indices into mus_game.
std::vector<int> queued_game_tracks() {
    std::vector<int> tracks;
    for (MusicCtl::MusJob* job : MusicCtl::instance().get_jobs()) {
        const auto* play = dynamic_cast<const MusicCtl::PlayMusJob*>(job);
        // Jobs that do not start a track are passed over, so only the order of the tracks is
        // compared.
        if (!play) continue;
        for (int i = 0; i < 3; ++i)
            if (play->get_mus() == mus_game[i]) tracks.push_back(i);
    }
    return tracks;
}

TEST_F(PlayScreenScene, TheGamePlaylistIsFiftyThreeTracksQueuedOnceHoweverOftenFocusReturns) {
    start_playing();
    // The opening five tracks and sixteen rounds of three make 5 + 48 = 53.
    std::vector<int> expected = {0, 1, 0, 1, 2};
    for (int round = 0; round < 16; ++round) expected.insert(expected.end(), {0, 1, 2});
    ASSERT_EQ(expected.size(), 53u);
    EXPECT_EQ(queued_game_tracks(), expected);

    AppState state;
    // Gaining focus twice without losing it must leave the queue as it is, since a second playlist
    // would double it to 106.
    play_screen.on_input_focus_gained(state);
    play_screen.on_input_focus_gained(state);
    EXPECT_EQ(queued_game_tracks(), expected);

    // Lost: the music fades and the queue is dropped; regained: once more.
    play_screen.on_input_focus_lost(state);
    EXPECT_TRUE(queued_game_tracks().empty());
    // Losing focus also brings back the go panel, which holds the round until the player returns.
    EXPECT_TRUE(play_screen.go_dialog.shown);
    play_screen.on_input_focus_gained(state);
    play_screen.on_input_focus_gained(state);
    EXPECT_EQ(queued_game_tracks(), expected);
}

TEST_F(PlayScreenScene, FocusLostWhileADialogIsShownAddsNoGoPanel) {
    start_playing();
    // The dialog already holds the game, so a go panel on top of it would only have to be closed
    // as well.
    play_screen.qualify_dialog.show();
    play_screen.on_input_focus_lost(AppState());
    EXPECT_FALSE(play_screen.go_dialog.shown);
}

TEST_F(PlayScreenScene, AnyKeyClosesTheGoPanelAndDoesNothingElse) {
    play_screen.start();
    const std::string letters = pool();
    // Taken from the pool, so the key would type a letter if the panel let it through. The same
    // key pressed again below proves that it can.
    const char first =
        *std::find_if(letters.begin(), letters.end(), [](char c) { return c != '.'; });
    key(first);
    EXPECT_FALSE(play_screen.go_dialog.shown);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(pool(), letters);
    key(first);
    EXPECT_EQ(typed(), std::string(1, first));
}

TEST_F(PlayScreenScene, TypedLettersComeFromThePoolLowestSlotFirstAndGoBackLastFirst) {
    start_playing();
    Player& p = player();
    // Two pool letters made the same: the lower slot goes first.
    std::vector<Letter*> held;
    for (Letter* l : p.pool)
        if (l) held.push_back(l);
    // The list leaves out empty slots but keeps slot order, so entry 1 lies in a lower slot than
    // entry 4. The round needs at least five letters, and no other q, for the third press to find
    // nothing.
    held[1]->character = held[4]->character = 'q';

    key('q');
    EXPECT_EQ(p.word_slots[0], held[1]);
    key('q');
    EXPECT_EQ(p.word_slots[1], held[4]);
    key('q');     // none left in the pool
    key(SDLK_5);  // digits type nothing
    key(SDLK_F1);
    EXPECT_EQ(typed(), "qq");

    key(SDLK_BACKSPACE);
    EXPECT_EQ(p.word_slots[1], nullptr);
    EXPECT_EQ(p.word_slots[0], held[1]);
    key(SDLK_DELETE);
    EXPECT_EQ(typed(), "");
    key(SDLK_BACKSPACE);  // an empty word: nothing
    EXPECT_EQ(typed(), "");
    // The pool has as many empty slots as at the start, so both letters have gone back to it.
    EXPECT_EQ(std::count(p.pool, p.pool + 8, nullptr), 8 - static_cast<long>(held.size()));
}

TEST_F(PlayScreenScene, ALetterOnlyInTheWordRowIsNotTypedAgain) {
    start_playing();
    const std::string letters = pool();
    char only = 0;
    // Ends with the last letter that occurs once in the pool. A doubled letter would not do, as
    // its twin could rightly be typed by the second press.
    for (char c : letters)
        if (c != '.' && std::count(letters.begin(), letters.end(), c) == 1) only = c;
    ASSERT_NE(only, 0);
    key(only);
    key(only);
    EXPECT_EQ(typed(), std::string(1, only));
}

TEST_F(PlayScreenScene, ButtonsAreEnabledByWhatTheirRowsHold) {
    start_playing();
    PlayScreen& s = play_screen;
    EXPECT_TRUE(s.scatter_button.is_enabled());
    EXPECT_FALSE(s.enter_button.is_enabled());
    EXPECT_FALSE(s.clear_button.is_enabled());
    EXPECT_FALSE(s.last_button.is_enabled());
    EXPECT_TRUE(s.main_menu_button.is_enabled());
    type(word(0));
    EXPECT_TRUE(s.enter_button.is_enabled());
    EXPECT_TRUE(s.clear_button.is_enabled());
    key(SDLK_RETURN);
    EXPECT_FALSE(s.enter_button.is_enabled());
    EXPECT_TRUE(s.last_button.is_enabled());
    // Every letter in the word: nothing left to scatter.
    type(word(puzzle_word_count(puzzle()) - 1));
    // The last word is the longest and uses as many letters as the round has, so typing it empties
    // the pool.
    EXPECT_FALSE(s.scatter_button.is_enabled());
}

TEST_F(PlayScreenScene, ANewWordScoresAddsToTheRecordAtOnceAndCountsUpOnScreen) {
    start_playing();
    Player& p = player();
    int k = 0;
    // Steps past the star word, whose double points and message would upset the plain case. If
    // word 0 is the star, word 1 is used.
    if (static_cast<std::uint32_t>(k) == p.star_word) ++k;
    const std::uint32_t length = static_cast<std::uint32_t>(word(k).size());
    submit(word(k));
    EXPECT_EQ(p.found[k], 1);
    EXPECT_EQ(p.score, word_points(length, false));
    // The player's record has the points at once, while the number on screen still reads 0 and
    // holds them as pending until ticks count it up.
    EXPECT_EQ(play_screen.score_sprite.shown, 0u);
    EXPECT_EQ(play_screen.score_sprite.pending, word_points(length, false));
    EXPECT_EQ(p.last_found_word, static_cast<std::uint32_t>(k));
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(play_screen.current_message, nullptr);

    // Found again: nothing more, the letters back in the pool.
    submit(word(k));
    EXPECT_EQ(p.score, word_points(length, false));
    EXPECT_EQ(play_screen.current_message, &play_screen.already_guessed_message);
    EXPECT_EQ(typed(), "");

    // The star word counts double and says so.
    submit(word(static_cast<int>(p.star_word)));
    const std::uint32_t star_length =
        static_cast<std::uint32_t>(word(static_cast<int>(p.star_word)).size());
    // The repeated word in between added nothing, so the total is one plain score and one doubled
    // score.
    EXPECT_EQ(p.score, word_points(length, false) + word_points(star_length, true));
    EXPECT_EQ(play_screen.current_message, &play_screen.double_points_message);
}

TEST_F(PlayScreenScene, AWordNotInThePuzzleOrNoWordAtAllIsNotInTheDictionary) {
    start_playing();
    // Return is pressed with the word row empty. It is answered like an unknown word, not ignored.
    key(SDLK_RETURN);
    EXPECT_EQ(play_screen.current_message, &play_screen.not_in_dictionary_message);
    EXPECT_EQ(player().score, 0u);
    // Any click hides the message.
    play_screen.on_click(nullptr);
    EXPECT_EQ(play_screen.current_message, nullptr);
}

TEST_F(PlayScreenScene, TheLongestWordSaysSo) {
    start_playing();
    Player& p = player();
    const int longest = puzzle_word_count(puzzle()) - 1;
    // A word that is both the longest and the star has two messages to choose from, so the star is
    // moved to word 0 to leave one.
    if (p.star_word == static_cast<std::uint32_t>(longest)) p.star_word = 0;
    submit(word(longest));
    EXPECT_EQ(play_screen.current_message, &play_screen.longest_word_message);
}

TEST_F(PlayScreenScene, WordParticlesPerLetterFollowTheEffectsLevel) {
    struct Case {
        float level;
        int per_letter;  // of each kind
    } cases[] = {{0.75f, 8}, {1.0f, 16}, {0.5f, 1}, {0.49f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Starting goes on with a game in progress, so without the reset word 0 would already be
        // found from the case before and make no particles.
        for (Player& q : players) reset_player(q);
        word_particles.clear();
        effects_level = c.level;
        start_playing();
        const std::string w = word(0);
        submit(w);
        const int letters = static_cast<int>(w.size());
        EXPECT_EQ(particles_of<WordParticleFlash>(word_particles), c.per_letter * letters);
        EXPECT_EQ(particles_of<WordParticle>(word_particles), c.per_letter * letters);
        // Without particles the letters stand in their boxes at once.
        for (int j = 0; j < letters; ++j)
            EXPECT_EQ(found_letter_alpha[0][j], c.per_letter ? 0 : 255) << j;
    }
}

TEST_F(PlayScreenScene, EveryLetterOfAWordLandsInItsBoxAndFadesIn) {
    start_playing();
    const std::string w = word(1);
    submit(w);
    run_frames(10, [] { return word_particles.is_empty(); });
    // The run above may also have ended by running out of time, which would make the checks below
    // meaningless.
    ASSERT_TRUE(word_particles.is_empty());
    // Landing only starts the fade, so the last letter to arrive may have barely begun. The full
    // 255 is expected after another 300 ms.
    for (std::size_t j = 0; j < w.size(); ++j) EXPECT_GE(found_letter_alpha[1][j], 1) << j;
    run_ms(300);
    for (std::size_t j = 0; j < w.size(); ++j) EXPECT_EQ(found_letter_alpha[1][j], 255) << j;
    for (std::size_t j = w.size(); j < 8; ++j) EXPECT_EQ(found_letter_alpha[1][j], 0) << j;
}

TEST_F(PlayScreenScene, ThePlanetGrowsTowardItsSizeOneUnitPer8Ms) {
    start_playing();
    const int longest = puzzle_word_count(puzzle()) - 1;
    submit(word(longest));
    const std::uint32_t target = player().planet_size;
    ASSERT_GT(target, 256u);
    // Finding the word changes the player's size at once, but the displayed size waits for a tick.
    EXPECT_EQ(displayed_planet_size, 256u);
    // 16 ms are two steps of 8, so 256 becomes 258.
    play_screen.tick(now += 16, 16);
    EXPECT_EQ(displayed_planet_size, 258u);
    // 4 ms are only half a step and still add one whole unit, 258 to 259.
    play_screen.tick(now += 4, 4);
    EXPECT_EQ(displayed_planet_size, 259u);
    // At one unit per 8 ms this is time for 1,250 units, more than the 768 from 256 to a natural
    // size of 1024, so the growth must have stopped at its target.
    run_ms(10000);
    EXPECT_EQ(displayed_planet_size, target);
}

TEST_F(PlayScreenScene, TheClockAndPlayTimeRunOnlyWhileNoDialogIsShown) {
    play_screen.start();
    Player& p = player();
    const std::uint32_t full = p.time_left_ms;
    run_ms(500);
    EXPECT_EQ(p.time_left_ms, full);
    EXPECT_EQ(p.play_time_ms, 0u);
    play_screen.go_dialog.hide();
    run_ms(500);
    EXPECT_EQ(p.time_left_ms, full - 500);
    EXPECT_EQ(p.play_time_ms, 500u);
    // Play time stops short of wrapping.
    p.play_time_ms = 2147483646u;
    // Two ticks of 10 ms: the first takes 2147483646 to 2147483656 and the second adds nothing.
    // The limit is looked at before the time is added, so the total may pass it by part of one
    // tick.
    run_ms(20);
    EXPECT_EQ(p.play_time_ms, 2147483656u);
    run_ms(20);
    EXPECT_EQ(p.play_time_ms, 2147483656u);
}

TEST_F(PlayScreenScene, TheClockReachingZeroEndsTheRoundOnce) {
    start_playing();
    // A score no other test enters: every run of the game-over outcome
    // enters it into the high-score table once more.
    player().score = 987654;
    const int rows = high_score_rows_of(player());
    play_screen.clock.set_time(15);
    play_screen.tick(now += 10, 10);
    EXPECT_FALSE(play_screen.transparent_dialog.shown);
    EXPECT_EQ(high_score_rows_of(player()), rows);
    play_screen.tick(now += 10, 10);
    EXPECT_TRUE(play_screen.transparent_dialog.shown || play_screen.game_over_dialog.open);
    EXPECT_EQ(player().time_left_ms, 0u);
    // Nothing flies: the wait ends at once with the game over.
    play_screen.tick(now += 10, 10);
    EXPECT_TRUE(play_screen.game_over_dialog.open);
    EXPECT_EQ(player().in_progress, 0);
    EXPECT_EQ(high_score_rows_of(player()), rows + 1);
    // More frames with the clock at zero end nothing again.
    run_ms(1000);
    EXPECT_EQ(high_score_rows_of(player()), rows + 1);
}

TEST_F(PlayScreenScene, FindingEveryWordEndsTheRoundAtOnce) {
    Player& p = player();
    new_game(p);
    const int words = puzzle_word_count(current_puzzle(p));
    // Every word but the first is marked as found before the screen starts. Starting keeps a game
    // in progress, so one submitted word completes the round.
    for (int w = 1; w < words; ++w) p.found[w] = 1;
    start_playing();
    submit(word(0));
    EXPECT_TRUE(play_screen.transparent_dialog.shown);
    EXPECT_EQ(play_screen.current_message, nullptr);
    // The wait uses up every event, Escape included.
    const std::uint32_t score = p.score;
    key(SDLK_ESCAPE);
    key(SDLK_RETURN);
    EXPECT_TRUE(play_screen.transparent_dialog.shown);
    EXPECT_EQ(p.score, score);
    // Once everything has landed, counted and faded: a bonus planet.
    run_frames(10, [] { return !play_screen.transparent_dialog.shown; });
    EXPECT_TRUE(play_screen.bonus_planet_dialog.shown);
    EXPECT_EQ(p.planets_collected, 2u);
    // The wait may not end while points are still being counted up, so the shown score has caught
    // up by now.
    EXPECT_EQ(play_screen.score_sprite.shown, p.score);
}

// Either 10,000-point bonus (the 50th planet, every word after it) on a
// score near the top stops at the largest 32-bit value, in the record and
// on screen, rather than wrap round to a small score.
TEST_F(PlayScreenScene, TheTenThousandPointBonusesStopAtTheLargestScore) {
    const struct Case {
        const char* name;
        std::uint32_t collected;
        ContinueDialog* panel;
    } cases[] = {
        {"the 50th planet", 49, &play_screen.bonus_every_planet_dialog},
        {"every word", 50, &play_screen.bonus_every_word_dialog},
    };
    constexpr std::uint32_t top = 0xFFFFFFFFu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last word still fits below the top; the bonus does not.
        play_all_but_the_first_word(c.collected, top - 5000);
        Player& p = player();
        submit(word(0));
        ASSERT_LT(p.score, top);
        run_frames(10, [] { return !play_screen.transparent_dialog.shown; });
        ASSERT_TRUE(c.panel->shown);
        EXPECT_EQ(p.score, top);
        EXPECT_EQ(play_screen.score_sprite.shown, top);
    }
}

// Whether the way back to the main menu has run: on this screen only it
// queues the menu music.
bool menu_music_queued() {
    for (MusicCtl::MusJob* job : MusicCtl::instance().get_jobs()) {
        const auto* play = dynamic_cast<const MusicCtl::PlayMusJob*>(job);
        if (play && play->get_mus() == mus_menu) return true;
    }
    return false;
}

// A round that is ending cannot be left for the main menu, so that way is
// never saved with an outcome still to come: the end-of-round wait and the
// round-end panel after it take Escape, Cmd-Q and a click on the main-menu
// button, and Escape on the panel goes on to the next round. Playing that
// round, Escape leads to the main menu.
TEST_F(PlayScreenScene, ARoundThatIsEndingCannotBeLeftForTheMainMenu) {
    const struct Case {
        const char* name;
        bool every_word;  // else the clock runs out with one word missing
        std::uint32_t collected;
        ContinueDialog* panel;
    } cases[] = {
        {"qualified", false, 1, &play_screen.qualify_dialog},
        {"a bonus planet", true, 1, &play_screen.bonus_planet_dialog},
        {"the 50th planet", true, 49, &play_screen.bonus_every_planet_dialog},
        {"every word", true, 50, &play_screen.bonus_every_word_dialog},
    };
    const auto click_main_menu_button = [] {
        const E2::Rect<int> r = play_screen.main_menu_button.get_rect();
        for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            play_screen.proc_event(
                mouse_button(type, SDL_BUTTON_LEFT, r.x + r.w / 2, r.y + r.h / 2));
    };
    const auto try_to_leave = [&] {
        key(SDLK_ESCAPE);
        play_screen.proc_event(key_with(SDLK_q, KMOD_LMETA));
        click_main_menu_button();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play_all_but_the_first_word(c.collected);
        Player& p = player();
        const std::uint32_t position = p.puzzle_position;
        if (c.every_word) {
            submit(word(0));
        } else {
            play_screen.clock.set_time(15);
            run_ms(20);
        }
        // The found letters are still fading in: the wait holds.
        ASSERT_TRUE(play_screen.transparent_dialog.shown);
        try_to_leave();
        EXPECT_TRUE(play_screen.transparent_dialog.shown);

        run_frames(10, [] { return !play_screen.transparent_dialog.shown; });
        ASSERT_TRUE(c.panel->shown);
        try_to_leave();  // locked
        EXPECT_TRUE(c.panel->shown);
        run_ms(1000);
        click_main_menu_button();
        EXPECT_TRUE(c.panel->shown);
        key(SDLK_ESCAPE);
        EXPECT_FALSE(play_screen.is_dialog_open());
        EXPECT_EQ(p.puzzle_position, position + 1);
        EXPECT_FALSE(menu_music_queued());

        key(SDLK_ESCAPE);
        EXPECT_TRUE(menu_music_queued());
        MusicCtl::instance().clear();
    }
}

TEST_F(PlayScreenScene, AClosedQualifyPanelGoesOnWithTheNextPlanetAtOnce) {
    start_playing();
    Player& p = player();
    const std::uint32_t position = p.puzzle_position;
    // Called directly, so the test does not have to play a round far enough to qualify.
    play_screen.on_round_qualified();
    ASSERT_TRUE(play_screen.qualify_dialog.shown);
    // Locked for its first 1000 ms.
    key(SDLK_RETURN);
    EXPECT_TRUE(play_screen.qualify_dialog.shown);
    run_ms(1000);
    key(SDLK_RETURN);
    EXPECT_FALSE(play_screen.qualify_dialog.shown);
    // No go panel follows: the next planet is already running when the key returns.
    EXPECT_FALSE(play_screen.is_dialog_open());
    EXPECT_EQ(p.puzzle_position, position + 1);
    EXPECT_EQ(p.planet_size, 256u);
}

TEST_F(PlayScreenScene, PlayAgainStartsANewGameThatRunsAtOnce) {
    start_playing();
    Player& p = player();
    // Set on the record without finding words, so the dialog's text can only have come from the
    // player's score.
    p.score = 5000;
    play_screen.on_game_over();
    ASSERT_TRUE(play_screen.game_over_dialog.open);
    EXPECT_EQ(play_screen.game_over_dialog.score_text.text(), "5000");
    EXPECT_EQ(play_screen.game_over_dialog.new_high_score, 1);
    // The key waits out the first 1000 ms, as it does for the qualify panel above.
    run_ms(1000);
    key(SDLK_SPACE);
    EXPECT_FALSE(play_screen.is_dialog_open());
    EXPECT_EQ(p.in_progress, 1);
    EXPECT_EQ(p.score, 0u);
    // Exactly one playlist is queued: the new game must not add its own to the one from the first
    // start.
    EXPECT_EQ(queued_game_tracks().size(), 53u);
}

TEST_F(PlayScreenScene, AResumedRoundWithNoTimeLeftMovesOnAndShowsItsPlanetAtItsSize) {
    Player& p = player();
    new_game(p);
    // Only the found flags are set here, not the planet's size, so the larger size checked below
    // has to be worked out from the words when the screen starts.
    p.found[0] = p.found[1] = 1;
    p.time_left_ms = 30000;
    play_screen.start();
    EXPECT_EQ(displayed_planet_size, p.planet_size);
    EXPECT_GT(p.planet_size, 256u);
    EXPECT_EQ(p.time_left_ms, 30000u);
    // Found words fade in again.
    EXPECT_EQ(found_letter_alpha[0][0], 1);

    const std::uint32_t position = p.puzzle_position;
    p.time_left_ms = 0;
    // With no time left there is no round to resume, so starting goes to the next puzzle and both
    // sizes return to 256.
    play_screen.start();
    EXPECT_EQ(p.puzzle_position, position + 1);
    EXPECT_EQ(p.planet_size, 256u);
    EXPECT_EQ(displayed_planet_size, 256u);
}

// The round pictures (backgrounds, constellations, planets) that are
// loaded in the image store, by path.
std::vector<std::string> loaded_round_images() {
    SurfCache& cache = SurfCache::instance();
    std::vector<std::string> loaded;
    for (const std::string& path : cache.paths()) {
        const bool round_image = path.rfind(".i/game/bg/", 0) == 0 ||
                                 path.rfind(".i/game/planets/", 0) == 0 ||
                                 path.rfind(".i/game/constellation", 0) == 0;
        if (round_image && cache.get(path)->is_loaded()) loaded.push_back(path);
    }
    return loaded;
}

std::vector<std::string> current_round_images(const Player& p) {
    std::vector<std::string> paths = {current_background(p).surf->path,
                                      current_constellation(p).surf->path,
                                      planets[p.planet].surf->path};
    std::sort(paths.begin(), paths.end());
    return paths;
}

// However a new round comes (the next planet, play again, a resumed game
// of another player), only its own three pictures stay loaded.
TEST_F(PlayScreenScene, OnlyTheCurrentRoundsPicturesStayLoaded) {
    start_playing();
    Player& p = player();
    EXPECT_EQ(loaded_round_images(), current_round_images(p));
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        if (round % 2) {
            play_screen.on_round_qualified();
        } else {
            play_screen.on_bonus_planet();
        }
        run_ms(1000);
        key(SDLK_RETURN);
        ASSERT_FALSE(play_screen.is_dialog_open());
        EXPECT_EQ(loaded_round_images(), current_round_images(p));
    }

    play_screen.on_game_over();
    run_ms(1000);
    key(SDLK_SPACE);
    ASSERT_FALSE(play_screen.is_dialog_open());
    EXPECT_EQ(loaded_round_images(), current_round_images(p));

    // Another player's game, resumed where it stood.
    Player& other = players[1];
    new_game(other);
    other.background = (p.background + 7) % background_count;
    current_player = &other;
    play_screen.start();
    EXPECT_EQ(loaded_round_images(), current_round_images(other));
}

TEST_F(PlayScreenScene, TabRebuildsTheLastWordTakingLettersFromTheWordRowOnlyWhenThePoolHasNone) {
    start_playing();
    key(SDLK_TAB);  // no word found yet: nothing
    EXPECT_EQ(typed(), "");
    const int k = puzzle_word_count(puzzle()) - 2;
    const std::string w = word(k);
    submit(w);
    // Part of it typed already, plus a letter it does not hold.
    type(w.substr(0, 2));
    // The first two letters now lie in the word row and the others in the pool. Tab has to use
    // both rows, or the word would come out two letters short.
    key(SDLK_TAB);
    EXPECT_EQ(typed(), w);
}

TEST_F(PlayScreenScene, CtrlClearsAndSpaceScattersWhateverTheButtonsSay) {
    start_playing();
    Player& p = player();
    type(word(0));
    key(SDLK_LCTRL);
    EXPECT_EQ(typed(), "");
    key(SDLK_RCTRL);  // an empty word: nothing moves
    // Letters are remembered by pointer, so two equal letters changing places still count as a
    // change.
    Letter* before[8];
    std::copy(p.pool, p.pool + 8, before);
    key(SDLK_SPACE);
    // Empty slots are compared too: with six letters, both slots that were empty must now be
    // filled, since null against null would fail.
    for (int i = 0; i < 8; ++i) EXPECT_NE(p.pool[i], before[i]) << i;  // every slot changed
    // Each letter slides to the star of its new slot.
    run_ms(400);
    Constellation& stars = current_constellation(p);
    for (int i = 0; i < 8; ++i)
        if (p.pool[i]) {
            EXPECT_EQ(p.pool[i]->get_position(), stars.star_position(i)) << i;
        }
}

TEST_F(PlayScreenScene, ALetterClickedOutOfTheWordClosesTheGapAfterAPause) {
    start_playing();
    Player& p = player();
    const std::string w = word(puzzle_word_count(puzzle()) - 1);
    type(w.substr(0, 4));
    // Gives the letters time to slide into place, so the rectangle read next is where they rest.
    run_ms(300);
    Letter* middle = p.word_slots[1];
    const E2::Rect<int> r = middle->get_rect();
    // The press alone takes the letter out; no release is sent.
    play_screen.proc_event(
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, r.x + r.w / 2, r.y + r.h / 2));
    EXPECT_EQ(typed(), std::string() + w[0] + w[2] + w[3]);
    EXPECT_EQ(p.word_slots[3], nullptr);
    // The slots close up at once, so this is the letter that was typed fourth. Only its picture
    // stays behind.
    Letter* third = p.word_slots[2];
    const E2::Vec2<int> was = third->get_position();
    run_ms(100);
    EXPECT_EQ(third->get_position(), was);  // the pause
    // 220 ms after the click the pause and the slide are both over.
    run_ms(120);
    EXPECT_EQ(third->get_position(), word_slot_positions[2]);
}

TEST_F(PlayScreenScene, TheRoundIsDrawnByTheLayout) {
    start_playing();
    Player& p = player();
    type(word(0).substr(0, 2));
    // Typed letters slide to their slots, so the picture is only compared once they have stopped.
    run_ms(400);
    render([](SDL_Surface* s) { play_screen.display(s); });
    // Every letter stands on its star or in its slot.
    Constellation& stars = current_constellation(p);
    for (int i = 0; i < 8; ++i) {
        if (Letter* l = p.pool[i]) {
            const E2::Vec2<int> at = stars.star_position(i);
            EXPECT_TRUE(image_at(l->images[ButtonSprite::up], at.x, at.y)) << i;
        }
        if (Letter* l = p.word_slots[i]) {
            EXPECT_TRUE(image_at(l->images[ButtonSprite::up], word_slot_positions[i].x,
                                 word_slot_positions[i].y))
                << i;
        }
    }
    // Boxes at a pitch of 21 from (7, 7), each queued twice; the star
    // word's mark after its row.
    const std::vector<BlitJob> jobs = frame_jobs();
    for (int w = 0; w < puzzle_word_count(puzzle()); ++w) {
        const bool star = static_cast<std::uint32_t>(w) == p.star_word;
        // The star word differs in every one of its boxes, not just in the mark after them.
        Surf* box = star ? play_screen.letterbox_bonus : play_screen.letterbox_normal;
        ASSERT_EQ(box->width(), 19);
        ASSERT_EQ(box->height(), 19);
        // Boxes of 19 pixels at a pitch of 21 leave gaps of 2. Letter 3 of word 2, both counted
        // from 0, has its box at (7 + 63, 7 + 42) = (70, 49).
        const int length = puzzle_word_length(puzzle(), w);
        for (int j = 0; j < length; ++j)
            EXPECT_EQ(jobs_at(jobs, box, 7 + 21 * j, 7 + 21 * w), 2) << w << " " << j;
        // The mark takes the place of one more box: after four letters it is at x = 7 + 84 = 91.
        // Other rows must have none there.
        EXPECT_EQ(jobs_at(jobs, play_screen.letterbox_star, 7 + 21 * length, 7 + 21 * w),
                  star ? 1 : 0);
    }
}

TEST_F(PlayScreenScene, AfterGameOverTheMissedWordsShowInFullInMissedBoxes) {
    start_playing();
    Player& p = player();
    // No particles fly at this level, so the found word is already at 255, the only opacity that
    // jobs_at counts.
    effects_level = 0.0f;  // found letters stand in their boxes at once
    submit(word(0));
    play_screen.on_game_over();
    ASSERT_EQ(p.in_progress, 0);
    const std::vector<BlitJob> jobs = frame_jobs();
    for (int w = 0; w < puzzle_word_count(puzzle()); ++w) {
        Surf* box = play_screen.letterbox_missed;
        // The word that was found keeps its ordinary box, or its star box, after the game has
        // ended.
        if (w == 0)
            box = p.star_word == 0 ? play_screen.letterbox_bonus : play_screen.letterbox_normal;
        const std::string letters = word(w);
        for (std::size_t j = 0; j < letters.size(); ++j) {
            const int x = 7 + 21 * static_cast<int>(j), y = 7 + 21 * w;
            EXPECT_EQ(jobs_at(jobs, box, x, y), 2) << w;
            // The images are indexed from 'a', which needs the puzzle's letters to be lower case.
            // Each letter is drawn once, although its box is queued twice.
            EXPECT_EQ(jobs_at(jobs, play_screen.little_letters[letters[j] - 'a'], x, y), 1) << w;
        }
    }
}

TEST_F(PlayScreenScene, WhilePlayingOnlyFoundLettersShowAndOnlyAsTheyFadeIn) {
    start_playing();
    submit(word(0));
    const std::string letters = word(0);
    Surf* first = play_screen.little_letters[letters[0] - 'a'];
    // Particles still flying: boxes only.
    EXPECT_EQ(jobs_at(frame_jobs(), first, 7, 7), 0);
    // The opacity is set by hand to a value between the ends of the fade, and the drawing job has
    // to carry the same 100. The jobs are searched directly because jobs_at accepts only 255.
    found_letter_alpha[0][0] = 100;
    int drawn = 0;
    for (const BlitJob& j : frame_jobs())
        if (j.sp == first && j.r.x == 7 && j.r.y == 7 && j.ai == 100) ++drawn;
    EXPECT_EQ(drawn, 1);
    // A word not found shows no letters.
    const std::string other = word(1);
    EXPECT_EQ(jobs_at(frame_jobs(), play_screen.little_letters[other[0] - 'a'], 7, 7 + 21), 0);
}

TEST_F(PlayScreenScene, DistantStarsAreDrawnFromEffectsLevel035AndTickBelowIt) {
    start_playing();
    const auto star_jobs = [this] {
        int n = 0;
        // A job is counted once for every star whose image it draws, so the total equals the
        // number of stars only if no two stars share an image.
        for (const BlitJob& j : frame_jobs())
            for (int k = 0; k < distant_star_count; ++k)
                if (j.sp == particle_images[distant_star_image(k)] &&
                    (j.flags & BlitJob::mode_mask) == BlitJob::additive)
                    ++n;
        return n;
    };
    // The limit itself still draws the stars; 0.34 is the first step below it.
    effects_level = 0.35f;
    EXPECT_EQ(star_jobs(), distant_star_count);
    effects_level = 0.34f;
    EXPECT_EQ(star_jobs(), 0);
    // The level is still 0.34 here, so the stars' time has to go on although none of them is
    // drawn.
    const Uint32 before = distant_stars[0].elapsed;
    run_ms(50);
    EXPECT_EQ(distant_stars[0].elapsed, before + 50);
}

// Random play over many rounds: whatever is typed, clicked or pressed, the
// round's letters are each in exactly one slot, the word is packed from
// slot 0, and the score and the planet size are what the found words make.
TEST_F(PlayScreenScene, RandomPlayKeepsTheLettersTheScoreAndThePlanetConsistent) {
    // The standard fixes the output of mt19937 for a given seed, and taking remainders avoids the
    // distributions, whose results differ between libraries. The same choices are therefore made
    // on every run.
    std::mt19937 rng(99);
    const int keys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_TAB,
                        SDLK_LCTRL,     SDLK_SPACE,  SDLK_5};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (Player& q : players) reset_player(q);
        // Levels 0, 0.25, 0.5 and 0.75, so some rounds play with word particles and some without.
        effects_level = (rng() % 4) * 0.25f;
        start_playing();
        Player& p = player();
        // This reference holds for the whole round, because the steps stop as soon as a dialog
        // opens and the next puzzle comes only after that.
        const Puzzle& z = puzzle();
        const int letters = puzzle_longest_length(z);
        std::vector<Letter*> round_letters;
        // The letters are noted while all of them are in the pool. The same pointers are looked up
        // after every step, so a lost or doubled letter is noticed.
        for (Letter* l : p.pool)
            if (l) round_letters.push_back(l);
        ASSERT_EQ(static_cast<int>(round_letters.size()), letters);
        for (int step = 0; step < 400 && !play_screen.is_dialog_open(); ++step) {
            switch (rng() % 5) {
                case 0:  // a whole word of the puzzle, or a random letter
                    // Some letters may already be in the word row, so what is submitted need not
                    // be a word of the puzzle. The rules checked below must hold either way.
                    submit(word(static_cast<int>(rng() % puzzle_word_count(z))));
                    break;
                case 1:
                    key('a' + static_cast<int>(rng() % 26));
                    break;
                case 2:
                    key(keys[rng() % 7]);
                    break;
                case 3: {  // a click on a letter of either row
                    Letter* l = round_letters[rng() % round_letters.size()];
                    // The rectangle is read at the time of the click, so a letter may be caught
                    // while it is still sliding.
                    const E2::Rect<int> r = l->get_rect();
                    play_screen.proc_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT,
                                                        r.x + r.w / 2, r.y + r.h / 2));
                    play_screen.proc_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT,
                                                        r.x + r.w / 2, r.y + r.h / 2));
                    break;
                }
                default:
                    // 10 to 309 ms, rounded up to whole ticks of 10. Short waits leave slides and
                    // particles unfinished when the next step comes.
                    run_ms(10 + rng() % 300, 10);
            }
            // Each letter in exactly one slot; the word packed from slot 0.
            for (Letter* l : round_letters) {
                const long in_pool = std::count(p.pool, p.pool + 8, l);
                const long in_word = std::count(p.word_slots, p.word_slots + 8, l);
                ASSERT_EQ(in_pool + in_word, 1) << step;
            }
            const std::string w = typed();
            for (std::size_t k = 0; k < 8; ++k)
                ASSERT_EQ(p.word_slots[k] != nullptr, k < w.size()) << step;
            // Both totals are built anew from the found flags, so points added twice or missed
            // would show. The star doubles a word's points but not its letters for the planet.
            std::uint32_t score = 0, found = 0;
            for (int i = 0; i < puzzle_word_count(z); ++i) {
                if (!p.found[i]) continue;
                const std::uint32_t len = static_cast<std::uint32_t>(puzzle_word_length(z, i));
                score += word_points(len, static_cast<std::uint32_t>(i) == p.star_word);
                found += len;
            }
            ASSERT_EQ(p.score, score) << step;
            ASSERT_EQ(p.planet_size, planet_size_for(found, total_letters(z))) << step;
            // The displayed size may lag behind while it grows but must not pass the player's
            // size.
            ASSERT_LE(displayed_planet_size, p.planet_size) << step;
        }
    }
}

// The end of a round belongs to the screen whose round ended: a second play
// screen runs its outcome on itself and leaves the game's own alone.
TEST_F(PlayScreenScene, TheRoundsOutcomeRunsOnTheScreenWhoseRoundEnded) {
    const auto other = std::make_unique<PlayScreen>();
    other->init(cache);
    other->start();
    other->go_dialog.hide();
    other->clock.set_time(15);
    for (int frame = 0; frame < 3; ++frame) other->tick(now += 10, 10);
    EXPECT_TRUE(other->game_over_dialog.open);
    EXPECT_FALSE(play_screen.game_over_dialog.open);
    EXPECT_EQ(player().in_progress, 0);
}

}  // namespace
