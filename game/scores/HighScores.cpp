#include "game/scores/HighScores.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/ErrorReport.h"
#include "engine/platform/SafeFileRead.h"
#include "engine/platform/SafeFileWrite.h"

namespace {

void report_unsaved(const std::string& path, const char* why) {
    E2::report_error("the high scores could not be saved to \"" + path + "\": " + why);
}

}  // namespace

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
    set_table(t);
    rejected_path.clear();
    const std::string path = file_path();
    if (path.empty()) return;
    std::FILE* f = E2::open_saved_file(path);
    if (f == nullptr) {
        // Only a missing file is harmless; one that exists but cannot be
        // read must survive the next save.
        if (errno != ENOENT) rejected_path = path;
        return;
    }
    if (read_high_scores_file(t, f) == HighScoresRead::accepted)
        set_table(t);
    else
        rejected_path = path;
    std::fclose(f);
}

bool HighScores::write_high_scores() {
    const std::string path = file_path();
    if (path.empty()) {
        report_unsaved("highscores.dat", "there is no home folder to keep it in");
        return false;
    }
    if (rejected_path == path) {
        errno = 0;
        if (!E2::keep_file_aside(path)) {
            report_unsaved(path, errno != 0 ? std::strerror(errno)
                                            : "the unreadable old file could not be kept aside");
            return false;
        }
        rejected_path.clear();
    }
    const HighScoreTable t = table();
    if (!E2::write_file_safely(path, [&t](std::FILE* f) { return write_high_scores_file(t, f); })) {
        report_unsaved(path, std::strerror(errno));
        return false;
    }
    return true;
}
