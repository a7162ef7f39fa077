// The play screen's round flow: starting or resuming a game, setting up a
// round, the frame tick with its clock, warning, planet growth and letter
// fade, the end of a round with its five outcomes, the dialogs in front of
// the play field, focus and the in-game playlist.
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/audio/MusicCtl.h"
#include "engine/audio/SoundHandles.h"
#include "engine/core/EffectsLevel.h"
#include "engine/gfx/ZoomCache.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/play/PlayScreen.h"
#include "game/play/RoundLetters.h"
#include "game/play/RoundRules.h"
#include "game/players/PlayerGame.h"
#include "game/scores/HighScores.h"
#include "game/words/WordList.h"

namespace {

// Play time stops counting here rather than wrap.
constexpr std::uint32_t max_counted_play_time_ms = 2147483646u;
constexpr int warning_repeats = 5;

// The in-game playlist: two openers, then sixteen rounds of all three.
constexpr int playlist_opening[] = {0, 1, 0, 1, 2};
constexpr int playlist_rounds = 16;
// Indices into mus_game, which must therefore have at least three tracks.
constexpr int playlist_round[] = {0, 1, 2};

// A template, because it needs set_planet_thumbnail as well as show from either planet panel.
template <typename PlanetDialog>
void award_planet(Player& p, PlanetDialog& dialog) {
    // Stops at the maximum, so a further award shows the last thumbnail again instead of reading
    // past it. Below that, a player with 3 planets goes to 4, and both new_planet and the
    // thumbnail index become 3.
    p.planets_collected = std::min(p.planets_collected + 1, max_planets_collected);
    p.new_planet = static_cast<std::int32_t>(p.planets_collected) - 1;
    dialog.set_planet_thumbnail(planet_thumbnails[p.planets_collected - 1]);
    dialog.show();
}

}  // namespace

void advance_current_player() { next_planet(*current_player); }

// Brings the record to a playable round before building the field from it. The round then waits
// behind the go panel, since the round clock does not run while a dialog is open.
void PlayScreen::start() {
    Player& p = *current_player;
    if (p.in_progress) {
        // A game in progress with no time left stands at the end of a finished round, so it moves
        // on first; set up as it is, its clock would start at 0.
        if (p.time_left_ms == 0) next_planet(p);
    } else {
        new_game(p);
    }
    setup_round();
    // Comes after setup_round, which updates the player's planet size. Copying it shows a resumed
    // planet at its size at once instead of growing it again.
    displayed_planet_size = p.planet_size;
    // The fade comes before queueing, so that it is aimed at the music playing until now and not
    // at the new playlist.
    MusicCtl::instance().fade_out(-1);
    queue_game_music();
    go_dialog.show();
}

// Builds the field from the record as it stands, so it serves a new round and a resumed one alike.
// The record must already be on the right round.
void PlayScreen::setup_round() {
    Player& p = *current_player;
    // Words found before a resume start at 1, the bottom of the fade, and fade in again; the
    // others start at 0, not shown.
    for (int w = 0; w < max_puzzle_words; ++w)
        for (int k = 0; k < round_letter_slots; ++k) found_letter_alpha[w][k] = p.found[w] ? 1 : 0;
    update_planet_size();
    build_round_letters(p, this);
    // Planet::display asks the cache for its copy each time it draws, so emptying it costs no more
    // than making the zoom anew.
    ZoomCache::instance().clear();

    round_images.change_to(current_background(p), current_constellation(p), planets[p.planet]);

    clock.set_time(p.time_left_ms);
    // Takes the time back from the clock, so that record and clock agree from the start even
    // should set_time adjust the value.
    p.time_left_ms = clock.get_time();
    reset_score_display();
    update_buttons();
    for (DistantStar& star : distant_stars) star.respawn();
}

void PlayScreen::tick(Uint32 now, Uint32 dt) {
    Player& p = *current_player;
    current_background(p).tick(now, dt);
    timescore_bg.tick(now, dt);
    current_constellation(p).tick(now, dt);
    // Any open dialog stops the round's time, the go panel after a focus loss included.
    if (!is_dialog_open()) tick_round_clock(now, dt);

    // Tested after the clock, which may just have begun the end-of-round
    // wait: the animations it waits for must go on.
    if (transparent_dialog.shown || !is_dialog_open()) {
        score_particles.tick(now, dt);
        word_particles.tick(now, dt);
        for (DistantStar& star : distant_stars) star.tick(now, dt);
    }
    // Outside the dialog test, so the planet goes on growing behind an open panel.
    displayed_planet_size = grown_planet_size(displayed_planet_size, p.planet_size, dt);

    for (ButtonSprite* b :
         {&scatter_button, &clear_button, &enter_button, &last_button, &main_menu_button})
        b->tick(now, dt);
    planet_bullseye.tick(now, dt);
    planets[p.planet].tick(now, dt);
    score_sprite.tick(now, dt);
    letterslots.tick(now, dt);

    tick_dialogs(now, dt);
    if (current_message) current_message->tick(now, dt);
    // The slots are read afresh for each letter: a tick moves no letter
    // between rows, but the dialogs' ticks above may have built new ones.
    for (int i = 0; i < round_letter_slots; ++i)
        if (Letter* l = current_player->pool[i]) l->tick(now, dt);
    for (int i = 0; i < round_letter_slots; ++i)
        if (Letter* l = current_player->word_slots[i]) l->tick(now, dt);
    fade_in_found_letters(dt);
}

void PlayScreen::tick_round_clock(Uint32 now, Uint32 dt) {
    Player& p = *current_player;
    // Time on both sides of the tick is compared, because a long frame can step over the exact
    // moment of an event.
    const Uint32 prev = clock.get_time();
    clock.tick(now, dt);
    switch (clock_step(prev, clock.get_time())) {
        case ClockStep::ran_out:
            // Begins the end-of-round wait, which counts as an open dialog, so this clock tick is
            // not reached again and the round ends once.
            end_round();
            break;
        case ClockStep::ten_second_warning:
            (is_qualified(p.planet_size) ? snd_10_seconds_left_ok : snd_10_seconds_left)
                ->play_times(warning_repeats);
            break;
        case ClockStep::none:
            break;
    }
    // The message's own timing starts with qualifying and halts with the round clock.
    if (is_qualified(p.planet_size)) qualify_message.tick(now, dt);
    // Checked before adding, so the last addition may pass the limit by part of a frame; after
    // that the count stands still. Time behind dialogs is not counted.
    if (p.play_time_ms <= max_counted_play_time_ms) p.play_time_ms += dt;
}

// Hidden dialogs are ticked too and must check for themselves whether they are shown. An outcome
// run by the wait's tick opens its panel in the middle of this list: a bonus or game-over panel is
// ticked in the same frame, the qualify panel in the next.
void PlayScreen::tick_dialogs(Uint32 now, Uint32 dt) {
    go_dialog.tick(now, dt);
    qualify_dialog.tick(now, dt);
    transparent_dialog.tick(now, dt);
    bonus_planet_dialog.tick(now, dt);
    bonus_every_planet_dialog.tick(now, dt);
    bonus_every_word_dialog.tick(now, dt);
    game_over_dialog.tick(now, dt);
}

void PlayScreen::fade_in_found_letters(Uint32 dt) {
    const Player& p = *current_player;
    for (int w = 0; w < max_puzzle_words; ++w) {
        if (!p.found[w]) continue;
        // Runs over the whole row, past the end of a short word; those extra entries are never
        // drawn.
        for (std::uint8_t& a : found_letter_alpha[w]) a = faded_letter_alpha(a, dt, effects_level);
    }
}

// Looks no further than the puzzle's own words, so leftover found entries do not matter. A puzzle
// without words counts as complete.
bool PlayScreen::every_word_found() {
    const Player& p = *current_player;
    const Puzzle& puzzle = current_puzzle(p);
    for (int w = 0; w < puzzle_word_count(puzzle); ++w)
        if (!p.found[w]) return false;
    return true;
}

// Picks the outcome from the record as it is when time runs out, but only hands it to the wait;
// scores, awards and panels follow once the wait runs it.
void PlayScreen::end_round() {
    const Player& p = *current_player;
    current_message = nullptr;
    void (PlayScreen::*outcome)() = nullptr;
    switch (round_outcome(p.planet_size, every_word_found(), p.planets_collected)) {
        case RoundOutcome::game_over:
            outcome = &PlayScreen::on_game_over;
            break;
        case RoundOutcome::qualified:
            outcome = &PlayScreen::on_round_qualified;
            break;
        case RoundOutcome::bonus_planet:
            outcome = &PlayScreen::on_bonus_planet;
            break;
        case RoundOutcome::last_planet:
            outcome = &PlayScreen::on_last_planet;
            break;
        case RoundOutcome::every_word:
            outcome = &PlayScreen::on_every_word;
            break;
    }
    // The outcome is captured by value because this function has returned by the time it is
    // called.
    transparent_dialog.start([this, outcome] { (this->*outcome)(); });
}

void PlayScreen::on_round_qualified() {
    snd_qualified->play();
    reset_score_display();
    qualify_dialog.show();
}

void PlayScreen::on_game_over() {
    Player& p = *current_player;
    // Reveals the missed words at once and makes the next start begin a new game instead of
    // resuming this one.
    p.in_progress = 0;
    snd_game_over->play();
    // Without a table the game still ends normally, just with no high score entered.
    if (high_scores && high_scores->qualifies(p.score)) {
        high_scores->insert(p.name, p.score);
        game_over_dialog.new_high_score = 1;
    } else {
        game_over_dialog.new_high_score = 0;
    }
    // The display may still be counting up; resetting it first makes the text copied next the
    // final score.
    reset_score_display();
    game_over_dialog.score_text.text() = score_sprite.text.text();
    game_over_dialog.show();
    MusicCtl::instance().fade_out(-1);
}

void PlayScreen::on_bonus_planet() {
    reset_score_display();
    snd_qualified->play();
    award_planet(*current_player, bonus_planet_dialog);
}

void PlayScreen::on_last_planet() {
    // Added before the display is reset, so the panel opens over a score that includes the bonus.
    current_player->score += every_word_bonus_points;
    reset_score_display();
    snd_qualified->play();
    award_planet(*current_player, bonus_every_planet_dialog);
}

void PlayScreen::on_every_word() {
    current_player->score += every_word_bonus_points;
    reset_score_display();
    snd_qualified->play();
    bonus_every_word_dialog.show();
}

void PlayScreen::reset_score_display() { score_sprite.reset_value(current_player->score); }

// Sets the last digit to 1: 1237 becomes 1237 - 7 + 1 = 1231, and 1230 becomes 1231 as well.
void PlayScreen::score_round_down() {
    Player& p = *current_player;
    p.score = p.score - (p.score % 10) + 1;
    reset_score_display();
}

// Shows no go panel, so the new round runs at once. The drawn planet size is not set here, because
// the next tick drops it to the player's when that is lower.
void PlayScreen::restart_game() {
    new_game(*current_player);
    setup_round();
    MusicCtl::instance().fade_out(-1);
    queue_game_music();
}

void PlayScreen::show_go_dialog() { go_dialog.show(); }

bool PlayScreen::round_panel_open() {
    return qualify_dialog.shown || bonus_planet_dialog.shown || bonus_every_planet_dialog.shown ||
           bonus_every_word_dialog.shown;
}

bool PlayScreen::is_dialog_open() {
    // The game-over panel is asked for open where the others have shown.
    return go_dialog.shown || game_over_dialog.open || transparent_dialog.shown ||
           round_panel_open();
}

// The first shown dialog takes the event; false when none is shown.
bool PlayScreen::proc_dialog_event(const SDL_Event& event, bool& used) {
    // used is written only when the function returns true; the caller must not read it otherwise.
    if (go_dialog.shown) {
        used = go_dialog.proc_event(event);
        return true;
    }
    if (game_over_dialog.open) {
        used = game_over_dialog.proc_event(event);
        // A closing is noticed by testing the panel again after it has handled the event, and
        // acted on here, outside the panel's own code.
        if (!game_over_dialog.open) on_game_over_closed();
        return true;
    }
    if (qualify_dialog.shown) {
        used = qualify_dialog.proc_event(event);
        if (!qualify_dialog.shown) close_round_panel();
        return true;
    }
    if (transparent_dialog.shown) {
        used = transparent_dialog.proc_event(event);
        return true;
    }
    // The three bonus panels close the same way, so they are handled through their common base.
    ContinueDialog* panels[] = {&bonus_planet_dialog, &bonus_every_planet_dialog,
                                &bonus_every_word_dialog};
    for (ContinueDialog* panel : panels) {
        if (!panel->shown) continue;
        used = panel->proc_event(event);
        if (!panel->shown) close_round_panel();
        return true;
    }
    return false;
}

// A qualify or bonus panel was closed: the next round runs at once.
void PlayScreen::close_round_panel() {
    // The record must move on first, since setup_round reads the round from it.
    advance_current_player();
    setup_round();
}

void PlayScreen::on_game_over_closed() {
    if (game_over_dialog.result == 1) {
        restart_game();
    } else {
        // Leaves by the same path as a click on the main-menu button.
        on_click(&main_menu_button);
    }
}

void PlayScreen::finish_round_for_save() {
    // Must come before the loop: finishing the wait can open a qualify or bonus panel, which the
    // loop then closes. After a game over it finds no panel, and the record is already marked as
    // ended.
    if (transparent_dialog.shown) transparent_dialog.finish();
    ContinueDialog* panels[] = {&qualify_dialog, &bonus_planet_dialog, &bonus_every_planet_dialog,
                                &bonus_every_word_dialog};
    for (ContinueDialog* panel : panels) {
        if (!panel->shown) continue;
        // Hidden by hand because no event closes it here; otherwise the panel would stay up over
        // the next round.
        panel->hide();
        close_round_panel();
    }
}

void PlayScreen::on_input_focus_lost(const AppState&) {
    MusicCtl::instance().fade_out(-1);
    // With another dialog open the round already stands still, so no go panel is added.
    if (!is_dialog_open()) go_dialog.show();
}

void PlayScreen::on_input_focus_gained(const AppState&) {
    // Keeps a second playlist from being added while pieces of the first are still queued.
    if (!game_music_queued()) queue_game_music();
}

// Empty because tick_round_clock reads the clock itself.
void PlayScreen::on_time_changed(ClockSprite*) {}

bool PlayScreen::game_music_queued() {
    for (MusicCtl::MusJob* job : MusicCtl::instance().get_jobs()) {
        // Jobs of other kinds give null here and are passed over; only a play job for one of the
        // game's tracks counts.
        const auto* play = dynamic_cast<const MusicCtl::PlayMusJob*>(job);
        if (play && std::find(std::begin(mus_game), std::end(mus_game), play->get_mus()) !=
                        std::end(mus_game))
            return true;
    }
    return false;
}

// Queues 5 + 16 * 3 = 53 pieces in one go: tracks 0, 1, 0, 1, 2, then 0, 1, 2 sixteen times. It
// does not look at what is queued already, so callers fade out or check first.
void PlayScreen::queue_game_music() {
    MusicCtl& music = MusicCtl::instance();
    for (int track : playlist_opening) music.play(mus_game[track], 1, -1, 0);
    for (int round = 0; round < playlist_rounds; ++round)
        for (int track : playlist_round) music.play(mus_game[track], 1, -1, 0);
}
