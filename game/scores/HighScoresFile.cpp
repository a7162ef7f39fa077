#include "game/scores/HighScoresFile.h"

#include <cctype>
#include <limits>

#include "engine/platform/BigEndianFile.h"
#include "engine/platform/OS.h"
#include "game/players/AppDataFolder.h"

namespace {

const char* const default_name = "Quorrel!";
const char* const default_score = "0";

// Reads one string whose text may be at most max_length bytes. The count
// is checked before any byte of the text is read, so a damaged count can
// neither allocate nor read past the field.
bool read_field(std::FILE* f, std::size_t max_length, std::string& out) {
    const std::uint32_t count = read_u32(f);
    if (!file_read_ok(f) || count > max_length + 1) return false;
    out.clear();
    if (count == 0) return true;
    for (std::uint32_t i = 0; i + 1 < count; ++i) out.push_back(static_cast<char>(read_u8(f)));
    const std::uint8_t nul = read_u8(f);
    return file_read_ok(f) && nul == 0;
}

}  // namespace

HighScoreTable default_high_scores() {
    HighScoreTable table;
    for (HighScoreRow& row : table) row = {default_name, default_score};
    return table;
}

HighScoresRead read_high_scores_file(HighScoreTable& table, std::FILE* f) {
    const std::uint32_t magic = read_u32(f);
    if (!file_read_ok(f)) return HighScoresRead::damaged;
    if (magic != high_scores_magic) return HighScoresRead::foreign;
    // Every string read whole is kept; the first that is not ends what can
    // be trusted, and the strings from there on are empty texts, so a file
    // cut short loses only the rows it no longer holds.
    HighScoreTable read;
    bool whole = true;
    for (HighScoreRow& row : read) {
        whole = whole && read_field(f, high_score_name_length, row.name);
        if (!whole) row.name.clear();
        whole = whole && read_field(f, high_score_text_length, row.score);
        if (!whole) row.score.clear();
    }
    table = read;
    if (!whole || std::fgetc(f) != EOF) return HighScoresRead::damaged;
    return HighScoresRead::accepted;
}

bool write_high_scores_file(const HighScoreTable& table, std::FILE* f) {
    write_u32(f, high_scores_magic);
    for (const HighScoreRow& row : table) {
        write_string(f, row.name);
        write_string(f, row.score);
    }
    return file_write_ok(f);
}

std::uint32_t score_of_text(const std::string& text) {
    constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const std::uint32_t digit = static_cast<std::uint32_t>(text[i] - '0');
        if (value > (largest - digit) / 10) return largest;
        value = value * 10 + digit;
    }
    return value;
}

std::string high_scores_path() {
    const std::string folder = app_data_folder();
    if (folder.empty()) return std::string();
    return E2::OS::instance()->join_path(folder, high_scores_file_name);
}
