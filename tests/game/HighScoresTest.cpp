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
#include "game/scores/HighScores.h"
#include "game/scores/HighScoresFile.h"
#include "tests/engine/TempDir.h"

namespace {

// The tests build file images with their own small encoder, so the reader and writer of the game
// are checked against bytes made independently of them. An image goes either straight to the file
// reader through an in-memory stream, or to a HighScores object by way of a file in a temporary
// folder. The fixture tests need set_file first, then a read or rows set by hand, then insert,
// because insert also saves to that path. One list of broken images serves both routes, with the
// rows expected from each.
std::string be32(std::uint32_t v) {
    std::string s;
    // The highest byte goes out first: 0x0000000F becomes 00 00 00 0F. The shift must be signed,
    // since the loop ends when it falls from 0 to -8.
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// A string as the file holds it: the count (length + 1), the text, a NUL;
// the empty text is the count 0 alone.
std::string field(const std::string& text) {
    if (text.empty()) return be32(0);
    // The final NUL is added with an explicit length, because appending the literal "\0" as a C
    // string would add nothing. "Quorrel!" takes 4 + 8 + 1 = 13 bytes and "0" takes 6, so a
    // default row is 19 bytes; the cuts in bad_files count on this.
    return be32(static_cast<std::uint32_t>(text.size() + 1)) + text + std::string(1, '\0');
}

// Neither the number of rows nor the length of a text is checked here, so tests can also build
// files that the reader must refuse.
std::string file_of(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string bytes = be32(0xB5533704);
    for (const auto& row : rows) bytes += field(row.first) + field(row.second);
    return bytes;
}

// The result is 4 + 10 * 19 = 194 bytes long.
std::string default_file() {
    return file_of(std::vector<std::pair<std::string, std::string>>(10, {"Quorrel!", "0"}));
}

// Runs the reader on bytes in memory. The reader leaves the stream open, so it is closed here.
HighScoresRead read_bytes(HighScoreTable& table, const std::string& bytes) {
    // fmemopen may refuse a buffer of size 0, so an empty file is made with tmpfile instead. The
    // const_cast is harmless because the stream is opened for reading only.
    std::FILE* f = bytes.empty() ? std::tmpfile()
                                 : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    EXPECT_NE(f, nullptr);
    const HighScoresRead result = read_high_scores_file(table, f);
    std::fclose(f);
    return result;
}

std::vector<std::string> score_texts(const HighScores& s) {
    std::vector<std::string> out;
    for (const HighScoreRow& row : s.table()) out.push_back(row.score);
    return out;
}

std::vector<std::string> names_of(const HighScores& s) {
    std::vector<std::string> out;
    for (const HighScoreRow& row : s.table()) out.push_back(row.name);
    return out;
}

// The file the full-disk child writes, for its expected message.
std::string screen_path;

// Each test gets a new fixture object, and with it a new folder and a new table; nothing is read
// until the test asks for it.
class HighScoresTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer uses it: members are built in order of
    // declaration.
    test::TempDir dir;
    std::string path = dir / "highscores.dat";
    HighScores table;

    // Error lines carry the name of the program, as in the game.
    void SetUp() override {
        // The program name outlives the fixture, so the old one is put back in TearDown; otherwise
        // later tests in the same process would see this one.
        saved_name = E2::program_name();
        E2::set_program_name("Lumivane Tarsel");
        table.set_file(path);
    }
    void TearDown() override { E2::set_program_name(saved_name); }
    std::string saved_name;

    // Goes through a real file, so a later insert meets the same file on disk that the table was
    // read from.
    void read_table_from(const std::string& bytes) {
        test::write_file(path, bytes);
        table.read_high_scores();
    }
    // Fills the rows in memory without touching the file. The names "row0", "row1" and so on mark
    // where each row started, so a test can see how far it moved.
    void set_scores(const std::vector<std::string>& scores) {
        for (std::size_t i = 0; i < scores.size(); ++i) {
            table.names[i].text() = "row" + std::to_string(i);
            table.scores[i].text() = scores[i];
        }
    }
};

// Leading blanks are skipped and reading stops at the first character that is not a digit; a sign
// counts as such a character, so "+5" gives 0. Values too large for 32 bits stay at the maximum:
// 4294967296 would otherwise wrap round to 0.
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

// A missing file is no error: the table falls back to its defaults.
TEST_F(HighScoresTest, TheDefaultTableIsTenRowsOfQuorrelWithZero) {
    table.read_high_scores();  // no file
    EXPECT_EQ(names_of(table), std::vector<std::string>(10, "Quorrel!"));
    EXPECT_EQ(score_texts(table), std::vector<std::string>(10, "0"));
    // Reading alone never writes the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The new row goes to the first row that is free or has a strictly lower score. Thus 600 against
// 900, 800, 700, 600, 550 lands in row 4, and 0 finds no place among ten zeros, so insert returns
// -1.
TEST_F(HighScoresTest, AScoreGoesBelowEveryRowThatIsNotLower) {
    const std::vector<std::string> defaults(10, "0");
    const std::vector<std::string> falling = {"900", "800", "700", "600", "500",
                                              "400", "300", "200", "100", "50"};
    // Row 6 has an empty score, which marks it as free, so even a score of 0 may go there. The
    // free row is not used up: it moves down to row 7 and the 50 drops off the end.
    const std::vector<std::string> row6_free = {"900", "800", "700", "600", "500",
                                                "400", "",    "200", "100", "50"};
    // Scores are compared by their leading number but moved as text, so "12ab" ranks as 12 and is
    // still "12ab" after it has moved down.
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
    // One table serves all the cases, so each case first sets all ten rows again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_scores(c.before);
        // Asked before the insert, which changes the table. The two must agree: qualifies is true
        // just when insert gives a row of 0 or more.
        EXPECT_EQ(table.qualifies(c.score), c.row >= 0);
        EXPECT_EQ(table.insert("new", c.score), c.row);
        EXPECT_EQ(score_texts(table), c.row < 0 ? c.before : c.after);
        if (c.row < 0) continue;
        // The rows below the new one moved down with their names.
        const std::vector<std::string> names = names_of(table);
        EXPECT_EQ(names[c.row], "new");
        for (int i = 0; i < c.row; ++i) EXPECT_EQ(names[i], "row" + std::to_string(i));
        // Row i now holds what was in row i - 1, and the old last row is gone.
        for (int i = c.row + 1; i < 10; ++i) EXPECT_EQ(names[i], "row" + std::to_string(i - 1));
    }
}

TEST_F(HighScoresTest, AnInsertWritesTheWholeTableByteForByte) {
    table.read_high_scores();
    ASSERT_EQ(table.insert("vega", 1230), 0);
    // An empty name is allowed and is written as a count of 0 with no NUL. The 7 goes under the
    // 1230 and above the zeros.
    ASSERT_EQ(table.insert("", 7), 1);
    // Written by hand: magic, then each row's name and score strings.
    std::string expected("\xB5\x53\x37\x04", 4);
    // The lengths are given because the literals contain NULs: 4 + 4 + 1 = 9. The score literals
    // are split after the count, since a hex escape takes in any hex digits that follow it, and
    // "\x051230" would be read as one character.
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
    // The table file is alone in its folder, so the save left no helper file behind and kept no
    // copy aside.
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
}

// Control bytes, bytes above 0x7F and a NUL inside a name must all survive. The length comes from
// the count, so code that stopped at the first NUL would cut the second name from 8 bytes to 6.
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
    EXPECT_EQ(names_of(table)[0], "fourteen chars");
    EXPECT_EQ(names_of(table)[1], odd_name);
    EXPECT_EQ(score_texts(table)[1], "12ab");
    EXPECT_EQ(score_texts(table)[2], "");  // a free row
    // A copy of what was read, to compare with what a second object finds in the file after the
    // save.
    const HighScoreTable before = table.table();

    ASSERT_TRUE(table.write_high_scores());
    HighScores again;
    again.set_file(path);
    again.read_high_scores();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(again.table()[i].name, before[i].name) << i;
        EXPECT_EQ(again.table()[i].score, before[i].score) << i;
    }
}

TEST_F(HighScoresTest, ANameLongerThanAPlayerCanTypeIsCutSoTheFileStaysReadable) {
    table.read_high_scores();
    // The text has 22 characters and the limit is 14. The cut is made on insert, as the table in
    // memory shows it too. An uncut name would be saved and then refused as damaged at the next
    // read.
    ASSERT_EQ(table.insert("a name of twenty chars", 10), 0);
    EXPECT_EQ(names_of(table)[0], "a name of twen");
    HighScores again;
    again.set_file(path);
    again.read_high_scores();
    EXPECT_EQ(names_of(again)[0], "a name of twen");
}

// Files that are not a sound table: the reader says so. A file of another
// magic, or cut before its magic ends, leaves the table alone; in a table
// file every string before the first that cannot be read whole is kept,
// and every string from there on is the empty text.
struct BadFile {
    const char* what;
    std::string bytes;
    HighScoresRead result;
    // When true, the table must equal what it was before the read, and kept is not looked at.
    bool untouched;
    std::vector<std::string> kept;  // the strings read whole, in file order
};

// The first n strings of the default table's file.
std::vector<std::string> default_strings(int n) {
    std::vector<std::string> out;
    for (int k = 0; k < n; ++k) out.push_back(k % 2 == 0 ? "Quorrel!" : "0");
    return out;
}

// Turns a list in file order into a table: string k belongs to row k / 2, as the name when k is
// even and the score when it is odd. Strings past the end of the list become empty texts.
HighScoreTable table_of_strings(const std::vector<std::string>& strings) {
    HighScoreTable t;
    for (std::size_t k = 0; k < 2 * t.size(); ++k) {
        const std::string text = k < strings.size() ? strings[k] : "";
        (k % 2 == 0 ? t[k / 2].name : t[k / 2].score) = text;
    }
    return t;
}

std::vector<BadFile> bad_files() {
    const std::string good = default_file();
    // The ten default rows without the magic, to be placed behind another beginning.
    const std::string after_magic = good.substr(4);
    std::string no_nul = good;
    // Byte 16: 4 of magic, 4 of count, 8 letters. The count stays right, so only the check of the
    // NUL itself can find this damage.
    no_nul[4 + 4 + 8] = 'x';  // the NUL after row 0's name
    const auto damaged = HighScoresRead::damaged;
    // The cut in row 3 falls at byte 4 + 3 * 19 + 13 + 5 = 79, one short of the end of its score,
    // which leaves 7 whole strings. The count of 15 is the largest a name may have, so it passes
    // the limit and fails because the file ends. Extra bytes after row 9 make a file damaged
    // although all 20 strings are kept. A wrong magic is reported as foreign, not damaged.
    return {
        {"empty", "", damaged, true, {}},
        {"cut in the magic", good.substr(0, 3), damaged, true, {}},
        {"magic alone", good.substr(0, 4), damaged, false, {}},
        {"cut in a count", good.substr(0, 6), damaged, false, {}},
        {"cut in a name", good.substr(0, 12), damaged, false, {}},
        {"cut in row 3's score", good.substr(0, 4 + 3 * 19 + 13 + 5), damaged, false,
         default_strings(7)},
        {"cut before the last score", good.substr(0, good.size() - 6), damaged, false,
         default_strings(19)},
        {"cut before the last NUL", good.substr(0, good.size() - 1), damaged, false,
         default_strings(19)},
        {"a byte after the last row", good + "x", damaged, false, default_strings(20)},
        {"another table after it", good + after_magic, damaged, false, default_strings(20)},
        {"a name of 15 letters",
         be32(0xB5533704) + field("fifteen letters") + after_magic,
         damaged,
         false,
         {}},
        {"a score of 11 digits",
         be32(0xB5533704) + field("a") + field("12345678901"),
         damaged,
         false,
         {"a"}},
        {"a count of four billion",
         be32(0xB5533704) + be32(0xFFFFFFFF) + after_magic,
         damaged,
         false,
         {}},
        {"a count beyond the end", be32(0xB5533704) + be32(15) + "abc", damaged, false, {}},
        {"no NUL after a name", no_nul, damaged, false, {}},
        {"another magic", be32(0xB5533705) + after_magic, HighScoresRead::foreign, true, {}},
        {"a player file", be32(0x8B95186F) + after_magic, HighScoresRead::foreign, true, {}},
    };
}

void expect_table(const HighScoreTable& got, const HighScoreTable& want) {
    for (int i = 0; i < high_score_row_count; ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "row " << i;
        EXPECT_EQ(got[i].score, want[i].score) << "row " << i;
    }
}

TEST(HighScoresFile, DamagedFilesKeepWhatWasReadWholeAndForeignOnesNothing) {
    for (const BadFile& c : bad_files()) {
        SCOPED_TRACE(c.what);
        HighScoreTable table = default_high_scores();
        // A row unlike the defaults, so that a table left alone can be told from one set back to
        // the defaults.
        table[0] = {"kept", "5"};
        const HighScoreTable before = table;
        EXPECT_EQ(read_bytes(table, c.bytes), c.result);
        expect_table(table, c.untouched ? before : table_of_strings(c.kept));
    }
}

// Cut anywhere, a file gives back each string that ends before the cut and
// the empty text for the rest; only the whole file is accepted.
TEST(HighScoresFile, AFileCutAnywhereKeepsTheStringsBeforeTheCut) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> strings;
    for (int i = 0; i < high_score_row_count; ++i) {
        // All twenty strings differ, from "player0" and "9000" to "player9" and "8100", so a
        // string put in the wrong place shows up.
        rows.push_back({"player" + std::to_string(i), std::to_string(9000 - 100 * i)});
        strings.push_back(rows.back().first);
        strings.push_back(rows.back().second);
    }
    const std::string good = file_of(rows);
    // Starts at 4, the first length with a whole magic, and runs to the full 214 bytes.
    for (std::size_t length = 4; length <= good.size(); ++length) {
        SCOPED_TRACE(length);
        std::size_t end = 4;
        std::vector<std::string> whole;
        for (const std::string& text : strings) {
            end += field(text).size();
            // A string counts when its NUL lies before the cut. The first name field ends at 4 +
            // 12 = 16, so a length of 15 keeps nothing and 16 keeps "player0".
            if (end > length) break;
            whole.push_back(text);
        }
        HighScoreTable table = default_high_scores();
        const HighScoresRead result = read_bytes(table, good.substr(0, length));
        EXPECT_EQ(result,
                  length == good.size() ? HighScoresRead::accepted : HighScoresRead::damaged);
        expect_table(table, table_of_strings(whole));
        // Stops at the first bad length, since one mistake in the reader would likely fail at many
        // of the others too.
        if (HasFailure()) return;
    }
}

TEST(HighScoresFile, TheLongestFieldsAndEmptyTextsAreAccepted) {
    // Both texts are exactly at their limits, 14 characters and 10 digits; one more of either is
    // refused in bad_files.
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
    // The seed is fixed, so a failing trial comes back in the next run.
    std::mt19937 rng(20240613);
    const std::string good = default_file();
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bytes;
        switch (trial % 3) {
            case 0:  // noise
                // The length may be 0, so the empty file is among the trials.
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
                // Positions start at 4 to leave the magic whole; otherwise the file would be
                // turned away as foreign before its rows were read.
                for (int k = 0; k < 3; ++k) bytes[4 + rng() % (bytes.size() - 4)] = char(rng());
                break;
        }
        HighScoreTable table = default_high_scores();
        // Other results are fine for random bytes. What matters is that an accepted table keeps to
        // the length limits.
        if (read_bytes(table, bytes) != HighScoresRead::accepted) continue;
        for (const HighScoreRow& row : table) {
            EXPECT_LE(row.name.size(), 14u);
            EXPECT_LE(row.score.size(), 10u);
        }
    }
}

TEST_F(HighScoresTest, ADamagedFileShowsWhatWasReadWholeAndIsKeptAsideOnce) {
    for (const BadFile& c : bad_files()) {
        SCOPED_TRACE(c.what);
        // Removes the copy kept for the previous case; with that name taken, the next copy would
        // go under a numbered one.
        std::filesystem::remove(path + ".rejected");
        read_table_from(c.bytes);
        // The table still holds rows from the previous case, so the untouched cases also show that
        // each read starts again from the defaults.
        expect_table(table.table(),
                     c.untouched ? default_high_scores() : table_of_strings(c.kept));
        EXPECT_EQ(test::read_file(path), c.bytes);  // reading changes nothing

        // The damaged file is set aside by this save, not by the read. The scores kept in these
        // cases are "0" or empty, so 40 goes to row 0.
        ASSERT_EQ(table.insert("vega", 40), 0);
        EXPECT_EQ(test::read_file(path + ".rejected"), c.bytes);
        HighScoreTable now;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(read_high_scores_file(now, f), HighScoresRead::accepted);
        std::fclose(f);
        EXPECT_EQ(now[0].name, "vega");

        // Once: the next insert writes over the new file and leaves the
        // kept copy alone.
        ASSERT_EQ(table.insert("deneb", 30), 1);
        EXPECT_EQ(test::read_file(path + ".rejected"), c.bytes);
        // Two files, the table and one kept copy: the second insert added no other.
        EXPECT_EQ(test::entries(dir.path()).size(), 2u);
    }
}

// A file cut one byte short keeps nine whole rows and the last name; the
// next insert saves them, not the defaults.
TEST_F(HighScoresTest, AFileOneByteShortKeepsItsRowsThroughTheNextSave) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < high_score_row_count; ++i)
        rows.push_back({"star" + std::to_string(i), std::to_string(900 - 10 * i)});
    const std::string good = file_of(rows);
    // The missing byte is the NUL of the last score, so "810" is not whole and row 9 becomes free,
    // while its name remains.
    read_table_from(good.substr(0, good.size() - 1));
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.first);
    EXPECT_EQ(names_of(table), names);
    EXPECT_EQ(score_texts(table)[8], "820");
    EXPECT_EQ(score_texts(table)[9], "");  // free

    // Row 9 is free, so 5 is enough to enter, and "vega" replaces the name "star9" left there.
    ASSERT_EQ(table.insert("vega", 5), 9);
    rows[9] = {"vega", "5"};
    EXPECT_EQ(test::read_file(path), file_of(rows));
    EXPECT_EQ(test::read_file(path + ".rejected"), good.substr(0, good.size() - 1));
}

// Nine copies kept by earlier sessions do not stop the save.
TEST_F(HighScoresTest, NineKeptCopiesStillLetTheTableBeSaved) {
    // The names run from ".rejected" through ".rejected.2" to ".rejected.9", so no free name is
    // left for another copy.
    for (int i = 1; i <= 9; ++i)
        test::write_file(path + ".rejected" + (i > 1 ? "." + std::to_string(i) : ""), "old");
    // The cut falls at byte 30, inside the name of row 1, which starts at byte 23.
    const std::string damaged = default_file().substr(0, 30);
    read_table_from(damaged);
    ASSERT_EQ(table.insert("vega", 40), 0);
    HighScoreTable now;
    ASSERT_EQ(read_bytes(now, test::read_file(path)), HighScoresRead::accepted);
    EXPECT_EQ(now[0].name, "vega");
    // With every name in use, the newest damaged file takes the place of the ninth copy, and the
    // folder stays at nine copies and the table.
    EXPECT_EQ(test::read_file(path + ".rejected.9"), damaged);
    EXPECT_EQ(test::entries(dir.path()).size(), 10u);
}

TEST_F(HighScoresTest, AFileThatOpensButCannotBeReadIsKeptAsideToo) {
    // On Linux a directory can be opened for reading but each read from it fails, which gives a
    // file that exists and yields no bytes.
    std::filesystem::create_directory(path);
    table.read_high_scores();
    EXPECT_EQ(score_texts(table), std::vector<std::string>(10, "0"));
    // The directory must be moved out of the way before a regular file can take its name.
    ASSERT_EQ(table.insert("vega", 40), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".rejected"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(HighScoresTest, AFailedSaveKeepsTheOldFileAndTheRowAndSaysSoOnce) {
    // The folder of the file is a plain file: nothing can be written there.
    const std::string blocked = dir / "blocked";
    test::write_file(blocked, "not a folder");
    table.set_file(blocked + "/highscores.dat");
    table.read_high_scores();
    ::testing::internal::CaptureStderr();
    // The row number is returned even though the save fails: the new row stays in memory, and the
    // failure is only reported on stderr.
    const int row = table.insert("vega", 40);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(row, 0);
    EXPECT_EQ(names_of(table)[0], "vega");
    // The whole of the captured text is compared, so a second message would fail the test.
    EXPECT_EQ(said, "Lumivane Tarsel: the high scores could not be saved to \"" + blocked +
                        "/highscores.dat\": Not a directory\n");
    EXPECT_EQ(test::read_file(blocked), "not a folder");
    EXPECT_EQ(test::entries(dir.path()), (std::vector<std::string>{"blocked"}));
}

// In a child process: inserts under a file size limit far below the table's
// size, so the writes fail the way they do on a full disk. Exits with 0
// when the row stayed in memory and stderr got the one expected line (read
// through a pipe, which the size limit does not reach).
void insert_with_a_full_disk(HighScores& table) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The pipe takes the place of stderr, so the message can be read back in this same process.
    int said[2];
    if (::pipe(said) != 0 || ::dup2(said[1], 2) < 0) std::exit(2);
    // The table to be written is 4 + 17 + 9 * 15 = 156 bytes, so a limit of 100 stops it partway.
    // With SIGXFSZ ignored, the write fails with an error instead of the signal ending the
    // process.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int row = table.insert("vega", 100);
    ::close(said[1]);
    ::close(2);
    char buf[512];
    // Both write ends are closed by now, so if nothing was printed this returns 0 instead of
    // waiting for ever.
    const ssize_t n = ::read(said[0], buf, sizeof buf);
    const std::string line(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::string expected = "Lumivane Tarsel: the high scores could not be saved to \"" +
                                 screen_path + "\": File too large\n";
    // Leaves through exit because the parent judges the child by its exit code; 2 is used above
    // when the pipe could not be set up.
    std::exit(row == 0 && table.table()[0].name == "vega" && line == expected ? 0 : 1);
}

TEST_F(HighScoresTest, AFullDiskDuringAnInsertKeepsTheOldTable) {
    const std::string old =
        file_of(std::vector<std::pair<std::string, std::string>>(10, {"old", "90"}));
    read_table_from(old);
    ASSERT_EQ(score_texts(table)[0], "90");
    // Set before the child starts, so that the child has it for its expected message.
    screen_path = path;
    EXPECT_EXIT(insert_with_a_full_disk(table), ::testing::ExitedWithCode(0), "");
    // The child failed partway through writing, yet the old 154 bytes are still in place, so the
    // new table is not written over them directly.
    EXPECT_EQ(test::read_file(path), old);
    EXPECT_EQ(test::entries(dir.path()), std::vector<std::string>{"highscores.dat"});
}

}  // namespace
