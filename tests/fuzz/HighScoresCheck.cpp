#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/scores/HighScores.h"
#include "game/scores/HighScoresFile.h"
#include "tests/fuzz/AllocationMeter.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

// The stream's own buffer and the table's copies; a count that made the
// reader allocate for bytes the file does not have goes past it.
constexpr std::size_t fixed_allowance = 16 * 1024;

// fmemopen may refuse a size of zero, so an empty input becomes an empty temporary file. The cast
// only fits the signature, as mode "rb" does not write to the bytes.
std::FILE* open_bytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return std::tmpfile();
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

// Rows run "sentinel0" with "1000", "sentinel1" with "999" and so on; no two are alike, so swapped
// rows are noticed too.
HighScoreTable sentinel_table() {
    HighScoreTable t;
    for (int i = 0; i < high_score_row_count; ++i) {
        t[i] = {"sentinel" + std::to_string(i), std::to_string(1000 - i)};
    }
    return t;
}

// The file the screen reads, rewritten for every check.
class ScoresScratch {
public:
    ScoresScratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/e2-scores-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable array with its own terminator.
        std::vector<char> dir(pattern.begin(), pattern.end());
        dir.push_back('\0');
        if (mkdtemp(dir.data()) == nullptr) std::abort();
        folder_ = dir.data();
        path_ = folder_ + "/highscores.dat";
    }
    ~ScoresScratch() {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }

    const std::string& write(const std::uint8_t* data, std::size_t size) const {
        // Mode "wb" empties the file first, so a short input keeps no tail of a longer one before
        // it.
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) std::abort();
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
        return path_;
    }

private:
    std::string folder_, path_;
};

bool same_table(const HighScoreTable& a, const HighScoreTable& b) {
    for (int i = 0; i < high_score_row_count; ++i) {
        if (a[i].name != b[i].name || a[i].score != b[i].score) return false;
    }
    return true;
}

// A table the game may show and sort: every text within its field, and
// every score readable as a number.
std::string row_fault(const HighScoreTable& t) {
    for (const HighScoreRow& row : t) {
        if (row.name.size() > high_score_name_length) return "a name longer than its field";
        if (row.score.size() > high_score_text_length) return "a score longer than its field";
        // The result is dropped: a score that cannot be handled shows itself here by an exception
        // or a crash, not by a returned text.
        score_of_text(row.score);
    }
    return "";
}

// What the next save writes must read back to the same table.
std::string save_round_trip(const HighScoreTable& t) {
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    if (out == nullptr) return "no memory stream";
    const bool written = write_high_scores_file(t, out);
    // The buffer and length of a memory stream are only settled by a flush or close, so this comes
    // before they are read.
    std::fclose(out);
    HighScoreTable back = sentinel_table();
    std::FILE* in = open_bytes(reinterpret_cast<const std::uint8_t*>(buffer), length);
    const HighScoresRead result = in ? read_high_scores_file(back, in) : HighScoresRead::damaged;
    if (in) std::fclose(in);
    // The input stream reads directly from this buffer, so it is freed only after that stream is
    // closed. The results are judged below, once everything is released.
    std::free(buffer);
    if (!written) return "the table could not be written";
    if (result != HighScoresRead::accepted) return "its saved file is not accepted";
    if (!same_table(back, t)) return "its saved file reads back differently";
    return "";
}

}  // namespace

std::string check_high_scores(const std::uint8_t* data, std::size_t size) {
    HighScoreTable table = sentinel_table();
    std::FILE* f = open_bytes(data, size);
    if (f == nullptr) return "";
    HighScoresRead result;
    std::size_t held = 0;
    {
        AllocationMeter meter;
        result = read_high_scores_file(table, f);
        held = meter.peak_bytes();
    }
    std::fclose(f);
    if (held > 2 * size + fixed_allowance) {
        return "reading a " + std::to_string(size) + "-byte file held " + std::to_string(held) +
               " bytes";
    }
    // Only a file that begins with the magic gives rows: all of them when
    // it is accepted, those read whole when it is damaged. Whatever rows it
    // gives, the game must be able to show and save them.
    const bool has_magic =
        size >= 4 && (std::uint32_t{data[0]} << 24 | std::uint32_t{data[1]} << 16 |
                      std::uint32_t{data[2]} << 8 | data[3]) == high_scores_magic;
    if (!has_magic) {
        if (result == HighScoresRead::accepted) return "a file without the magic was accepted";
        if (!same_table(table, sentinel_table()))
            return "a file without the magic changed the table";
    } else {
        const std::string bad = row_fault(table);
        if (!bad.empty()) return "a table file gave " + bad;
        const std::string trip = save_round_trip(table);
        if (!trip.empty()) return "a table read from a file: " + trip;
    }

    // The table the screen shows holds what the reader gave, and the
    // default table for a file without the magic.
    static ScoresScratch scratch;
    HighScores shown_table;
    shown_table.set_file(scratch.write(data, size));
    shown_table.read_high_scores();
    const HighScoreTable shown = has_magic ? table : default_high_scores();
    if (!same_table(shown_table.table(), shown)) return "the screen shows another table than the file's";
    return "";
}
