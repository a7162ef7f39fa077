// Lookup in the word list: the comparison rule, the linear search, the
// longest-word rules and the size dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/words/WordList.h"
#include "game/words/WordTables.h"

namespace {

// A stored word built from plain text, letters with bit 7 set.
std::vector<unsigned char> stored(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (char c : text) bytes.push_back(static_cast<unsigned char>(c) | 0x80);
    bytes.push_back(0);
    return bytes;
}

std::string plain_text(StoredWord w) {
    std::string s;
    for (int i = 0; i < stored_word_length(w); ++i) s += stored_word_letter(w, i);
    return s;
}

TEST(StoredWord, LettersAndLengthClearBitSeven) {
    const auto bytes = stored("planet");
    const StoredWord w{bytes.data()};
    EXPECT_EQ(stored_word_length(w), 6);
    EXPECT_EQ(stored_word_letter(w, 0), 'p');
    EXPECT_EQ(stored_word_letter(w, 5), 't');
    EXPECT_EQ(plain_text(w), "planet");
}

TEST(StoredWord, EqualsFollowsTheComparisonRule) {
    const auto bytes = stored("moon");
    const StoredWord w{bytes.data()};
    const std::string own_bytes(reinterpret_cast<const char*>(bytes.data()));
    struct Case {
        const char* typed;
        bool equal;
    } cases[] = {
        {"moon", true},
        {"moo", false},    // a prefix
        {"moons", false},  // continues past the word
        {"", false},       // the empty text
        {"MOON", false},   // no case folding
        {"Moon", false},
        {" moon", false},  // no trimming
        {"moon ", false},
        {"mood", false},
        {own_bytes.c_str(), false},  // bit 7 set: never a letter, even byte for byte
        {"mo\xefn", false},          // one high byte in the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stored_word_equals(w, c.typed), c.equal) << '"' << c.typed << '"';
    }
    EXPECT_FALSE(stored_word_equals(w, nullptr));
}

TEST(StoredWord, CstrEqualComparesStoredBytes) {
    const auto moon = stored("moon"), moon2 = stored("moon"), moo = stored("moo"),
               moons = stored("moons"), noon = stored("noon");
    EXPECT_TRUE(cstr_equal({moon.data()}, {moon2.data()}));
    EXPECT_FALSE(cstr_equal({moon.data()}, {moo.data()}));
    EXPECT_FALSE(cstr_equal({moo.data()}, {moon.data()}));
    EXPECT_FALSE(cstr_equal({moon.data()}, {moons.data()}));
    EXPECT_FALSE(cstr_equal({moon.data()}, {noon.data()}));
}

TEST(WordList, PuzzleWordGoesThroughBothTables) {
    const Puzzle& p = puzzle_at(puzzle_count - 1);
    for (int k = 0; k < p.count; ++k) {
        EXPECT_EQ(puzzle_word(p, k), word_table[word_index_table[p.first + k]]);
        EXPECT_EQ(puzzle_word_out(p, k).bytes, puzzle_word(p, k));
        EXPECT_EQ(puzzle_word_length(p, k), stored_word_length(puzzle_word_out(p, k)));
    }
    EXPECT_EQ(&puzzle_at(0), &puzzle_table[0]);
    EXPECT_EQ(puzzle_word_count(p), p.count);
}

TEST(WordList, EveryWordIsFoundAtItsOwnNumber) {
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        for (int k = 0; k < p.count; ++k) {
            const std::string typed = plain_text(puzzle_word_out(p, k));
            std::uint32_t found = 999;
            ASSERT_TRUE(puzzle_find_word(p, typed.c_str(), found))
                << "puzzle " << i << " " << typed;
            ASSERT_EQ(found, static_cast<std::uint32_t>(k)) << "puzzle " << i << " " << typed;
        }
    }
}

TEST(WordList, TextsThatAreNoWordOfThePuzzleAreNotFound) {
    const Puzzle& p = puzzle_at(0);
    const std::string longest = plain_text(puzzle_longest_word(p));
    std::string upper = longest;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    const std::string high(reinterpret_cast<const char*>(puzzle_word(p, 0)));
    const std::string texts[] = {longest + "s", longest + longest, upper, "", high, "zzzzzzzzz"};
    for (const std::string& t : texts) {
        std::uint32_t found = 77;
        EXPECT_FALSE(puzzle_find_word(p, t.c_str(), found)) << '"' << t << '"';
        EXPECT_EQ(found, 77u) << "out value touched for \"" << t << '"';
    }
    std::uint32_t found = 77;
    EXPECT_FALSE(puzzle_find_word(p, nullptr, found));
    EXPECT_EQ(found, 77u);
}

TEST(WordList, ProperPrefixesOfTheLongestWordMatchOnlyRealWords) {
    // Every prefix is found exactly when it is itself a word of the puzzle.
    for (int i = 0; i < 200; ++i) {
        const Puzzle& p = puzzle_at(i);
        const std::string longest = plain_text(puzzle_longest_word(p));
        for (std::size_t n = 1; n < longest.size(); ++n) {
            const std::string prefix = longest.substr(0, n);
            bool is_word = false;
            for (int k = 0; k < p.count; ++k) {
                is_word = is_word || plain_text(puzzle_word_out(p, k)) == prefix;
            }
            std::uint32_t found = 0;
            EXPECT_EQ(puzzle_find_word(p, prefix.c_str(), found), is_word)
                << "puzzle " << i << " " << prefix;
        }
    }
}

TEST(WordList, LongestWordIsTheLastOfTheGreatestLength) {
    // A puzzle whose two last words tie: the last of them wins.
    int tied = -1;
    for (int i = 0; i < puzzle_count && tied < 0; ++i) {
        const Puzzle& p = puzzle_at(i);
        if (puzzle_word_length(p, p.count - 2) == puzzle_word_length(p, p.count - 1)) tied = i;
    }
    ASSERT_GE(tied, 0);
    const Puzzle& p = puzzle_at(tied);
    EXPECT_EQ(puzzle_longest_word(p).bytes, puzzle_word(p, p.count - 1));
    EXPECT_EQ(puzzle_longest_length(p), puzzle_word_length(p, p.count - 1));

    // A window whose longest word comes first and shorter ones follow (the
    // last word of one puzzle, then the first of the next): the rules take
    // the greatest length, not simply the last word.
    const Puzzle& q = puzzle_at(0);
    const Puzzle window{q.first + q.count - 1, 3, {0, 0, 0}};
    EXPECT_EQ(puzzle_longest_word(window).bytes, puzzle_word(q, q.count - 1));
    EXPECT_EQ(puzzle_longest_length(window), puzzle_word_length(q, q.count - 1));
    EXPECT_LT(puzzle_word_length(window, 2), puzzle_longest_length(window));

    const Puzzle empty{0, 0, {0, 0, 0}};
    EXPECT_EQ(puzzle_longest_length(empty), 0);
}

TEST(WordList, DumpPuzzleSizesWritesOneLinePerPuzzle) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    dump_puzzle_sizes(f);
    std::rewind(f);
    char line[32];
    int i = 0;
    while (std::fgets(line, sizeof line, f)) {
        ASSERT_LT(i, puzzle_count);
        const std::string expected = ":" + std::to_string(puzzle_at(i).count) + ";\n";
        ASSERT_EQ(std::string(line), expected) << "line " << i;
        ++i;
    }
    std::fclose(f);
    EXPECT_EQ(i, puzzle_count);
}

}  // namespace
