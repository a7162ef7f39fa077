// The high-score screen and the table of the ten best games. The table is
// held as text in the screen's twenty text sprites, read from
// "highscores.dat" once at start-up (init) and written again by every
// insert. The play screen asks qualifies and insert at game over; the main
// menu switches here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/frame/MenuTDE.h"
#include "engine/sprites/ButtonSprite.h"
#include "engine/sprites/TextSprite.h"
#include "game/scores/HighScoresFile.h"

class HighScoresScreen : public MenuTDE, public ButtonSprite::Listener {
public:
    void tick(Uint32 now, Uint32 elapsed) override;
    void display(SDL_Surface* screen) override;
    // Escape or Cmd-Q act as the main-menu button.
    bool proc_event(const SDL_Event& event) override;
    void init(SurfCache& cache) override;
    void on_enter() override;
    void on_leave() override;
    bool on_click(ButtonSprite* button) override;

    // Whether the score enters the table: a free row, or a row whose score
    // is lower (an equal score stays above the new one).
    bool qualifies(std::uint32_t score) const;
    // Puts the row in its place, drops the old last row and saves the
    // table. The row number, or -1 (and nothing changes) when the score
    // does not qualify. A failed save keeps the row in memory and says so
    // on stderr.
    int insert(const std::string& name, std::uint32_t score);
    // The default table, then the file over it when it is sound.
    void read_high_scores();
    // True when the whole table is safely on disk.
    bool write_high_scores();

    HighScoreTable table() const;

    // Where the table is read and written: high_scores_path() unless set
    // (tests use a temporary folder).
    void set_file(const std::string& path) { file = path; }

    Sprite background;
    ButtonSprite main_menu_button;
    TextSprite names[high_score_row_count];
    TextSprite scores[high_score_row_count];

    // Where the main-menu button goes; set by whoever builds the menus.
    TDE* main_menu = nullptr;

private:
    void set_table(const HighScoreTable& table);
    std::string file_path() const;
    int insertion_row(std::uint32_t score) const;

    std::string file;
    // The file that was found damaged at the last read: it is kept aside
    // before the first save writes a new one over it.
    std::string rejected_path;
};

// The one high-score screen of the game.
extern HighScoresScreen high_scores_screen;
