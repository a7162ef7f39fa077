// The table of the ten best games, held as text in twenty text sprites
// (the names and the scores, best first), with "highscores.dat" behind
// it: read once at start-up and written again by every insert. The
// high-score screen places and draws the sprites; the play screen asks
// qualifies and insert at game over.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/SavedFile.h"
#include "engine/sprites/TextSprite.h"
#include "game/scores/HighScoresFile.h"

class HighScores {
public:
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
    // At exit: writes the table when it differs from what was last read or
    // written, so that a row whose save failed is tried again. True when
    // the file holds the table.
    bool save_if_changed();

    HighScoreTable table() const;

    // Where the table is read and written: high_scores_path() unless set
    // (tests use a temporary folder).
    void set_file(const std::string& path) { file = path; }

    TextSprite names[high_score_row_count];
    TextSprite scores[high_score_row_count];

private:
    void set_table(const HighScoreTable& table);
    std::string file_path() const;
    int insertion_row(std::uint32_t score) const;

    std::string file;
    E2::SavedFile saved{high_scores_file_name, "the high scores"};
    // The table as the file was read or last written: what is on disk.
    HighScoreTable last_written = default_high_scores();
};
