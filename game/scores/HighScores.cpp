#include "game/scores/HighScores.h"

#include <cstdio>

int HighScores::insertion_row(std::uint32_t score) const {
    for (int i = 0; i < high_score_row_count; ++i) {
        const std::string& text = scores[i].text();
        if (text.empty() || score_of_text(text) < score) return i;
    }
    return -1;
}

bool HighScores::qualifies(std::uint32_t score) const { return insertion_row(score) >= 0; }

int HighScores::insert(const std::string& name, std::uint32_t score) {
    const int row = insertion_row(score);
    if (row < 0) return -1;
    for (int i = high_score_row_count - 2; i >= row; --i) {
        names[i + 1].text() = names[i].text();
        scores[i + 1].text() = scores[i].text();
    }
    // A longer name (from a hand-made player file) would make the saved
    // table unreadable.
    names[row].text() = name.substr(0, high_score_name_length);
    scores[row].text() = std::to_string(score);
    write_high_scores();
    return row;
}

HighScoreTable HighScores::table() const {
    HighScoreTable t;
    for (int i = 0; i < high_score_row_count; ++i) t[i] = {names[i].text(), scores[i].text()};
    return t;
}

void HighScores::set_table(const HighScoreTable& t) {
    for (int i = 0; i < high_score_row_count; ++i) {
        names[i].text() = t[i].name;
        scores[i].text() = t[i].score;
    }
}

std::string HighScores::file_path() const { return file.empty() ? high_scores_path() : file; }

void HighScores::read_high_scores() {
    HighScoreTable t = default_high_scores();
    saved.read(file_path(), [&t](std::FILE* f) {
        return read_high_scores_file(t, f) == HighScoresRead::accepted;
    });
    set_table(t);
    // As the table was understood: a damaged file is written over at the
    // next save that has a new row for it, not merely because it is damaged.
    last_written = t;
}

bool HighScores::write_high_scores() {
    const HighScoreTable t = table();
    if (!saved.save(file_path(),
                    [&t](std::FILE* f) { return write_high_scores_file(t, f); }))
        return false;
    last_written = t;
    return true;
}

bool HighScores::save_if_changed() { return table() == last_written || write_high_scores(); }
