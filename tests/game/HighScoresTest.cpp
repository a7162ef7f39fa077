// The high-score table: where a score goes, the exact bytes of
// "highscores.dat", and damaged, hostile or unwritable files, which must
// never crash, allocate by a damaged count, or lose the old table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/ErrorReport.h"
#include "game/menus/HighScoresScreen.h"
#include "game/scores/HighScoresFile.h"
#include "tests/engine/TempDir.h"

namespace {

std::string be32(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// A string as the file holds it: the count (length + 1), the text, a NUL;
// the empty text is the count 0 alone.
std::string field(const std::string& text) {
    if (text.empty()) return be32(0);
    return be32(static_cast<std::uint32_t>(text.size() + 1)) + text + std::string(1, '\0');
}

std::string file_of(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string bytes = be32(0xB5533704);
    for (const auto& row : rows) bytes += field(row.first) + field(row.second);
    return bytes;
}

std::string default_file() {
    return file_of(std::vector<std::pair<std::string, std::string>>(10, {"Quorrel!", "0"}));
}

HighScoresRead read_bytes(HighScoreTable& table, const std::string& bytes) {
    std::FILE* f = bytes.empty() ? std::tmpfile()
                                 : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    EXPECT_NE(f, nullptr);
    const HighScoresRead result = read_high_scores_file(table, f);
    std::fclose(f);
    return result;
}

std::vector<std::string> score_texts(const HighScoresScreen& s) {
    std::vector<std::string> out;
    for (const HighScoreRow& row : s.table()) out.push_back(row.score);
    return out;
}

std::vector<std::string> names_of(const HighScoresScreen& s) {
    std::vector<std::string> out;
    for (const HighScoreRow& row : s.table()) out.push_back(row.name);
    return out;
}

// The file the full-disk child writes, for its expected message.
std::string screen_path;

class HighScoresTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "highscores.dat";
    HighScoresScreen screen;

    // Error lines carry the name of the program, as in the game.
    void SetUp() override {
        saved_name = E2::program_name();
        E2::set_program_name("Lumivane Tarsel");
        screen.set_file(path);
    }
    void TearDown() override { E2::set_program_name(saved_name); }
    std::string saved_name;

    void read_table_from(const std::string& bytes) {
        test::write_file(path, bytes);
        screen.read_high_scores();
    }
    void set_scores(const std::vector<std::string>& scores) {
        for (std::size_t i = 0; i < scores.size(); ++i) {
            screen.names[i].text() = "row" + std::to_string(i);
            screen.scores[i].text() = scores[i];
        }
    }
};

TEST(HighScoreText, ReadsTheLeadingDecimalNumber) {
    const struct {
        const char* text;
        std::uint32_t score;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"12ab", 12},
        {"  42", 42},
        {"\t7x", 7},
        {"ab", 0},
        {"+5", 0},
        {"-5", 0},
        {"4 2", 4},
        {"007", 7},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"9999999999", 4294967295u},
        {"\xB2\xB3", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(score_of_text(c.text), c.score) << '"' << c.text << '"';
}

TEST_F(HighScoresTest, TheDefaultTableIsTenRowsOfQuorrelWithZero) {
    screen.read_high_scores();  // no file
    EXPECT_EQ(names_of(screen), std::vector<std::string>(10, "Quorrel!"));
    EXPECT_EQ(score_texts(screen), std::vector<std::string>(10, "0"));
    // Reading alone never writes the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HighScoresTest, AScoreGoesBelowEveryRowThatIsNotLower) {
    const std::vector<std::string> defaults(10, "0");
    const std::vector<std::string> falling = {"900", "800", "700", "600", "500",
                                              "400", "300", "200", "100", "50"};
    const std::vector<std::string> row6_free = {"900", "800", "700", "600", "500",
                                                "400", "",    "200", "100", "50"};
    const std::vector<std::string> digits_then_letters = {"12ab", "5", "5", "5", "5",
                                                          "5",    "5", "5", "5", "5"};
    const struct {
        const char* what;
        std::vector<std::string> before;
        std::uint32_t score;
        int row;
        std::vector<std::string> after;  // empty: unchanged
    } cases[] = {
        {"0 on the default table", defaults, 0, -1, {}},
        {"1 on the default table",
         defaults,
         1,
         0,
         {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"equal to row 3 stays below it",
         {"900", "800", "700", "600", "550", "400", "300", "200", "100", "50"},
         600,
         4,
         {"900", "800", "700", "600", "600", "550", "400", "300", "200", "100"}},
        {"below all ten", falling, 49, -1, {}},
        {"equal to the last", falling, 50, -1, {}},
        {"just above the last",
         falling,
         51,
         9,
         {"900", "800", "700", "600", "500", "400", "300", "200", "100", "51"}},
        {"above the first",
         falling,
         901,
         0,
         {"901", "900", "800", "700", "600", "500", "400", "300", "200", "100"}},
        {"0 takes a free row",
         row6_free,
         0,
         6,
         {"900", "800", "700", "600", "500", "400", "0", "", "200", "100"}},
        {"12ab counts as 12: 12 stays below",
         digits_then_letters,
         12,
         1,
         {"12ab", "12", "5", "5", "5", "5", "5", "5", "5", "5"}},
        {"12ab counts as 12: 13 goes above",
         digits_then_letters,
         13,
         0,
         {"13", "12ab", "5", "5", "5", "5", "5", "5", "5", "5"}},
        {"largest score",
         falling,
         4294967295u,
         0,
         {"4294967295", "900", "800", "700", "600", "500", "400", "300", "200", "100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_scores(c.before);
        EXPECT_EQ(screen.qualifies(c.score), c.row >= 0);
        EXPECT_EQ(screen.insert("new", c.score), c.row);
        EXPECT_EQ(score_texts(screen), c.row < 0 ? c.before : c.after);
        if (c.row < 0) continue;
        // The rows below the new one moved down with their names.
        const std::vector<std::string> names = names_of(screen);
        EXPECT_EQ(names[c.row], "new");
        for (int i = 0; i < c.row; ++i) EXPECT_EQ(names[i], "row" + std::to_string(i));
        for (int i = c.row + 1; i < 10; ++i) EXPECT_EQ(names[i], "row" + std::to_string(i - 1));
    }
}

TEST_F(HighScoresTest, AnInsertWritesTheWholeTableByteForByte) {
    screen.read_high_scores();
    ASSERT_EQ(screen.insert("vega", 1230), 0);
    ASSERT_EQ(screen.insert("", 7), 1);
    // Written by hand: magic, then each row's name and score strings.
    std::string expected("\xB5\x53\x37\x04", 4);
    expected += std::string("\0\0\0\x05vega\0", 9) + std::string(
                                                         "\0\0\0\x05"
                                                         "1230\0",
                                                         9);
    expected += std::string("\0\0\0\0", 4) + std::string(
                                                 "\0\0\0\x02"
                                                 "7\0",
                                                 6);
    for (int i = 2; i < 10; ++i)
        expected += std::string("\0\0\0\x09Quorrel!\0", 13) + std::string(
                                                                  "\0\0\0\x02"
                                                                  "0\0",
                                                                  6);
    EXPECT_EQ(test::read_file(path), expected);
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
}

TEST_F(HighScoresTest, ASavedTableReadsBackWithAnyBytesInItsNames) {
    std::string odd_name = "\xE9t\xE9\x01\x7F\xFF";
    odd_name += std::string(1, '\0') + "x";
    read_table_from(file_of({{"fourteen chars", "4294967295"},
                             {odd_name, "12ab"},
                             {"", ""},
                             {"a", "3"},
                             {"b", "2"},
                             {"c", "1"},
                             {"d", "0"},
                             {"e", "0"},
                             {"f", "0"},
                             {"g", "0"}}));
    EXPECT_EQ(names_of(screen)[0], "fourteen chars");
    EXPECT_EQ(names_of(screen)[1], odd_name);
    EXPECT_EQ(score_texts(screen)[1], "12ab");
    EXPECT_EQ(score_texts(screen)[2], "");  // a free row
    const HighScoreTable before = screen.table();

    ASSERT_TRUE(screen.write_high_scores());
    HighScoresScreen again;
    again.set_file(path);
    again.read_high_scores();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(again.table()[i].name, before[i].name) << i;
        EXPECT_EQ(again.table()[i].score, before[i].score) << i;
    }
}

TEST_F(HighScoresTest, ANameLongerThanAPlayerCanTypeIsCutSoTheFileStaysReadable) {
    screen.read_high_scores();
    ASSERT_EQ(screen.insert("a name of twenty chars", 10), 0);
    EXPECT_EQ(names_of(screen)[0], "a name of twen");
    HighScoresScreen again;
    again.set_file(path);
    again.read_high_scores();
    EXPECT_EQ(names_of(again)[0], "a name of twen");
}

// Files that are not a sound table: the reader says so and leaves the
// table alone.
struct BadFile {
    const char* what;
    std::string bytes;
    HighScoresRead result;
};

std::vector<BadFile> bad_files() {
    const std::string good = default_file();
    const std::string after_magic = good.substr(4);
    std::string no_nul = good;
    no_nul[4 + 4 + 8] = 'x';  // the NUL after row 0's name
    return {
        {"empty", "", HighScoresRead::damaged},
        {"cut in the magic", good.substr(0, 3), HighScoresRead::damaged},
        {"magic alone", good.substr(0, 4), HighScoresRead::damaged},
        {"cut in a count", good.substr(0, 6), HighScoresRead::damaged},
        {"cut in a name", good.substr(0, 12), HighScoresRead::damaged},
        {"cut before the last score", good.substr(0, good.size() - 6), HighScoresRead::damaged},
        {"cut before the last NUL", good.substr(0, good.size() - 1), HighScoresRead::damaged},
        {"a byte after the last row", good + "x", HighScoresRead::damaged},
        {"another table after it", good + after_magic, HighScoresRead::damaged},
        {"a name of 15 letters", be32(0xB5533704) + field("fifteen letters") + after_magic,
         HighScoresRead::damaged},
        {"a score of 11 digits", be32(0xB5533704) + field("a") + field("12345678901"),
         HighScoresRead::damaged},
        {"a count of four billion", be32(0xB5533704) + be32(0xFFFFFFFF) + after_magic,
         HighScoresRead::damaged},
        {"a count beyond the end", be32(0xB5533704) + be32(15) + "abc", HighScoresRead::damaged},
        {"no NUL after a name", no_nul, HighScoresRead::damaged},
        {"another magic", be32(0xB5533705) + after_magic, HighScoresRead::foreign},
        {"a player file", be32(0x8B95186F) + after_magic, HighScoresRead::foreign},
    };
}

TEST(HighScoresFile, DamagedOrForeignFilesLeaveTheTableAlone) {
    for (const BadFile& c : bad_files()) {
        SCOPED_TRACE(c.what);
        HighScoreTable table = default_high_scores();
        table[0] = {"kept", "5"};
        EXPECT_EQ(read_bytes(table, c.bytes), c.result);
        EXPECT_EQ(table[0].name, "kept");
        EXPECT_EQ(table[0].score, "5");
    }
}

TEST(HighScoresFile, TheLongestFieldsAndEmptyTextsAreAccepted) {
    std::vector<std::pair<std::string, std::string>> rows(10, {"fourteen chars", "4294967295"});
    rows[3] = {"", ""};
    HighScoreTable table;
    ASSERT_EQ(read_bytes(table, file_of(rows)), HighScoresRead::accepted);
    EXPECT_EQ(table[0].name, "fourteen chars");
    EXPECT_EQ(table[9].score, "4294967295");
    EXPECT_EQ(table[3].name, "");
    EXPECT_EQ(table[3].score, "");
}

TEST(HighScoresFile, RandomFilesNeverCrashAndGiveATableOnlyWhenSound) {
    std::mt19937 rng(20240613);
    const std::string good = default_file();
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bytes;
        switch (trial % 3) {
            case 0:  // noise
                bytes.resize(rng() % 300);
                for (char& c : bytes) c = static_cast<char>(rng());
                break;
            case 1:  // noise behind the magic
                bytes = be32(0xB5533704);
                bytes.resize(4 + rng() % 300);
                for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(rng());
                break;
            default:  // a good file with a few bytes changed
                bytes = good;
                for (int k = 0; k < 3; ++k) bytes[4 + rng() % (bytes.size() - 4)] = char(rng());
                break;
        }
        HighScoreTable table = default_high_scores();
        if (read_bytes(table, bytes) != HighScoresRead::accepted) continue;
        for (const HighScoreRow& row : table) {
            EXPECT_LE(row.name.size(), 14u);
            EXPECT_LE(row.score.size(), 10u);
        }
    }
}

TEST_F(HighScoresTest, ADamagedFileGivesTheDefaultsAndIsKeptAsideOnce) {
    for (const BadFile& c : bad_files()) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path + ".rejected");
        read_table_from(c.bytes);
        EXPECT_EQ(names_of(screen), std::vector<std::string>(10, "Quorrel!"));
        EXPECT_EQ(score_texts(screen), std::vector<std::string>(10, "0"));
        EXPECT_EQ(test::read_file(path), c.bytes);  // reading changes nothing

        ASSERT_EQ(screen.insert("vega", 40), 0);
        EXPECT_EQ(test::read_file(path + ".rejected"), c.bytes);
        HighScoreTable now;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(read_high_scores_file(now, f), HighScoresRead::accepted);
        std::fclose(f);
        EXPECT_EQ(now[0].name, "vega");

        // Once: the next insert writes over the new file and leaves the
        // kept copy alone.
        ASSERT_EQ(screen.insert("deneb", 30), 1);
        EXPECT_EQ(test::read_file(path + ".rejected"), c.bytes);
        EXPECT_EQ(test::entries(dir.path()).size(), 2u);
    }
}

TEST_F(HighScoresTest, AFileThatOpensButCannotBeReadIsKeptAsideToo) {
    std::filesystem::create_directory(path);
    screen.read_high_scores();
    EXPECT_EQ(score_texts(screen), std::vector<std::string>(10, "0"));
    ASSERT_EQ(screen.insert("vega", 40), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".rejected"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(HighScoresTest, AFailedSaveKeepsTheOldFileAndTheRowAndSaysSoOnce) {
    // The folder of the file is a plain file: nothing can be written there.
    const std::string blocked = dir / "blocked";
    test::write_file(blocked, "not a folder");
    screen.set_file(blocked + "/highscores.dat");
    screen.read_high_scores();
    ::testing::internal::CaptureStderr();
    const int row = screen.insert("vega", 40);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(row, 0);
    EXPECT_EQ(names_of(screen)[0], "vega");
    EXPECT_EQ(said, "Lumivane Tarsel: the high scores could not be saved to \"" + blocked +
                        "/highscores.dat\": Not a directory\n");
    EXPECT_EQ(test::read_file(blocked), "not a folder");
    EXPECT_EQ(test::entries(dir.path()), (std::vector<std::string>{"blocked"}));
}

// In a child process: inserts under a file size limit far below the table's
// size, so the writes fail the way they do on a full disk. Exits with 0
// when the row stayed in memory and stderr got the one expected line (read
// through a pipe, which the size limit does not reach).
void insert_with_a_full_disk(HighScoresScreen& screen) {
    ::signal(SIGXFSZ, SIG_IGN);
    int said[2];
    if (::pipe(said) != 0 || ::dup2(said[1], 2) < 0) std::exit(2);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int row = screen.insert("vega", 100);
    ::close(said[1]);
    ::close(2);
    char buf[512];
    const ssize_t n = ::read(said[0], buf, sizeof buf);
    const std::string line(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::string expected = "Lumivane Tarsel: the high scores could not be saved to \"" +
                                 screen_path + "\": File too large\n";
    std::exit(row == 0 && screen.table()[0].name == "vega" && line == expected ? 0 : 1);
}

TEST_F(HighScoresTest, AFullDiskDuringAnInsertKeepsTheOldTable) {
    const std::string old =
        file_of(std::vector<std::pair<std::string, std::string>>(10, {"old", "90"}));
    read_table_from(old);
    ASSERT_EQ(score_texts(screen)[0], "90");
    screen_path = path;
    EXPECT_EXIT(insert_with_a_full_disk(screen), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::read_file(path), old);
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
}

}  // namespace
