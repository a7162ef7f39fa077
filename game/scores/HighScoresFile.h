// "highscores.dat" in the per-user folder: the magic number, then for each
// of the ten rows, best first, the name and the score as decimal text, each
// as a big-endian string; nothing follows the last row. Older files and
// other programs rely on exactly these bytes.
//
// Nothing in a file is trusted: a string longer than its field can be, a
// count beyond the end of the file, a cut file or bytes after the last row
// make the file damaged. The strings read whole before the damage are
// kept, the rest are empty texts (free rows); such a file is kept aside
// before the next save replaces it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr std::uint32_t high_scores_magic = 0xB5533704;
constexpr const char* high_scores_file_name = "highscores.dat";
constexpr int high_score_row_count = 10;
// The longest name the game lets a player type, and the longest decimal
// text of an unsigned 32-bit score.
constexpr std::size_t high_score_name_length = 14;
constexpr std::size_t high_score_text_length = 10;

struct HighScoreRow {
    std::string name;
    std::string score;  // decimal text; empty for a free row
};

inline bool operator==(const HighScoreRow& a, const HighScoreRow& b) {
    return a.name == b.name && a.score == b.score;
}

using HighScoreTable = std::array<HighScoreRow, high_score_row_count>;

enum class HighScoresRead {
    accepted,  // every row read and within its field
    foreign,   // another magic number: not a high-score file
    damaged,   // cut, oversized or with bytes after the last row: partly read
};

// Every row ("Quorrel!", "0").
HighScoreTable default_high_scores();

// Reads a whole file from its current position to its end. `table` is
// left alone for a file of another magic or one cut inside its magic, and
// holds what was read otherwise.
HighScoresRead read_high_scores_file(HighScoreTable& table, std::FILE* f);
// True when every byte was handed to the stream without error.
bool write_high_scores_file(const HighScoreTable& table, std::FILE* f);

// A row's score: leading white space skipped, then the decimal digits up to
// the first other character ("12ab" is 12, "" and "ab" are 0); a number too
// large for 32 bits counts as the largest.
std::uint32_t score_of_text(const std::string& text);

// "highscores.dat" in the per-user folder; empty without a home folder.
std::string high_scores_path();
