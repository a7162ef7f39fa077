// The play screen: the game itself. It drives the current player's record
// through the rounds (round flow), turns typed and clicked letters into
// scored words (word entry), and lays out and draws the play field (layout
// and drawing); each of the three lives in a file of its own beside this
// one. One static instance exists for the whole run.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "engine/core/TDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/ClockSprite.h"
#include "engine/sprites/MsgSprite.h"
#include "engine/sprites/Sprite.h"
#include "game/play/BonusEveryPlanetDialog.h"
#include "game/play/BonusEveryWordDialog.h"
#include "game/play/BonusPlanetDialog.h"
#include "game/play/GameOverDialog.h"
#include "game/play/GoDialog.h"
#include "game/play/PlayerClock.h"
#include "game/play/QualifyDialog.h"
#include "game/play/RoundImages.h"
#include "game/play/RoundRules.h"
#include "game/play/ScoreSprite.h"
#include "game/play/TransparentDialog.h"

class HighScores;
class Surf;
class SurfCache;

class PlayScreen : public TDE, public ButtonSprite::Listener, public ClockListener {
public:
    PlayScreen();
    ~PlayScreen() override = default;
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    // The frame loop's side.
    void tick(Uint32 now, Uint32 dt) override;
    void display(SDL_Surface* screen) override;
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_input_focus_lost(const AppState& state) override;
    void on_input_focus_gained(const AppState& state) override;
    bool on_click(ButtonSprite* button) override;
    void on_time_changed(ClockSprite* clock) override;

    // Round flow. start resumes the current player's game or begins a new
    // one; the menus call it right before switching to this screen.
    void start();
    void setup_round();
    void end_round();
    void on_round_qualified();
    void on_game_over();
    void on_bonus_planet();
    void on_last_planet();
    void on_every_word();
    void queue_game_music();
    bool is_dialog_open();
    void restart_game();
    void show_go_dialog();
    void reset_score_display();
    void score_round_down();
    // Runs what the end of the round still holds (the outcome the wait is
    // waiting to show, the open qualify or bonus panel) as the player would
    // by waiting and clicking on, so that the record saved now is the
    // finished round's and the outcome cannot be granted again on resume.
    // The exit's save needs it: the program may end at any moment of a
    // round.
    void finish_round_for_save();

    // Word entry.
    void update_buttons();
    void clear_word();
    void compact_word_slots();
    void scatter();
    void previous_word();
    void submit_word();
    void update_planet_size();

    Sprite timescore_bg;
    Sprite planet_bullseye;
    ButtonSprite scatter_button;
    ButtonSprite enter_button;
    ButtonSprite clear_button;
    ButtonSprite last_button;
    ButtonSprite main_menu_button;
    PlayerClock clock;
    Sprite letterslots;
    Surf* letterbox_normal = nullptr;
    Surf* letterbox_bonus = nullptr;
    Surf* letterbox_missed = nullptr;
    Surf* letterbox_star = nullptr;
    Surf* little_letters[26] = {};
    MsgSprite qualify_message;
    MsgSprite already_guessed_message;
    MsgSprite not_in_dictionary_message;
    MsgSprite longest_word_message;
    MsgSprite double_points_message;
    MsgSprite* current_message = nullptr;  // one of the four word messages
    GoDialog go_dialog;
    GameOverDialog game_over_dialog;
    QualifyDialog qualify_dialog;
    TransparentDialog transparent_dialog;
    BonusPlanetDialog bonus_planet_dialog;
    BonusEveryPlanetDialog bonus_every_planet_dialog;
    BonusEveryWordDialog bonus_every_word_dialog;
    ScoreSprite score_sprite;

    // Where the main-menu button leads; set by whoever builds the menus.
    TDE* main_menu = nullptr;
    // The table that a game over enters; set with main_menu.
    HighScores* high_scores = nullptr;

private:
    RoundImages round_images;

    // Round flow.
    void tick_round_clock(Uint32 now, Uint32 dt);
    void tick_dialogs(Uint32 now, Uint32 dt);
    void fade_in_found_letters(Uint32 dt);
    bool round_panel_open();
    bool proc_dialog_event(const SDL_Event& event, bool& used);
    void close_round_panel();
    void on_game_over_closed();
    bool game_music_queued();

    // Word entry.
    bool proc_play_event(const SDL_Event& event);
    void proc_play_key(int sym);
    void type_letter(char c);
    void take_back_last_letter();
    void go_to_main_menu();
    bool every_word_found();
    void emit_word_particles(std::uint32_t word, int length);
    void show_word_message(WordMessage message);
    void play_word_sound(WordSound sound);

    // Drawing.
    bool is_round_revealed();
    void display_word_list();
};

// The one play screen.
extern PlayScreen play_screen;

// Starts or resumes the current player's game and switches to the play
// screen: the main menu's and the first-time rules' Play.
void play_game();

// Moves the current player's record on to its next round, as closing a
// qualify or bonus panel does.
void advance_current_player();
