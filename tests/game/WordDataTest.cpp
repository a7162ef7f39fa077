// The rules the rest of the game relies on, checked over every puzzle of
// the compiled word list, and the tables checked against the committed
// text they are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/words/WordList.h"
#include "game/words/WordTables.h"

namespace {

std::string plain_text(StoredWord w) {
    std::string s;
    for (int i = 0; i < stored_word_length(w); ++i) s += stored_word_letter(w, i);
    return s;
}

std::string word_text(const Puzzle& p, int k) { return plain_text(puzzle_word_out(p, k)); }

std::array<int, 128> letter_counts(const std::string& s) {
    std::array<int, 128> counts{};
    for (char c : s) ++counts[static_cast<unsigned char>(c) & 0x7F];
    return counts;
}

TEST(WordData, PuzzlesLieBackToBackOverTheWholeIndexTable) {
    std::uint32_t expected_first = 0;
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        ASSERT_EQ(p.first, expected_first) << "puzzle " << i;
        EXPECT_EQ(p.zero[0] | p.zero[1] | p.zero[2], 0) << "puzzle " << i;
        expected_first += p.count;
    }
    EXPECT_EQ(expected_first, word_index_count);
}

TEST(WordData, EveryPuzzleHasFiveToThirtySixWords) {
    for (int i = 0; i < puzzle_count; ++i) {
        const int count = puzzle_word_count(puzzle_at(i));
        ASSERT_GE(count, 5) << "puzzle " << i;
        ASSERT_LE(count, 36) << "puzzle " << i;
    }
}

TEST(WordData, IndicesAreSixteenBitAndAddressStoredWords) {
    EXPECT_LE(stored_word_count, 65536u);
    for (std::uint32_t e = 0; e < word_index_count; ++e) {
        ASSERT_LT(word_index_table[e], stored_word_count) << "entry " << e;
    }
}

TEST(WordData, StoredWordsAreOneToEightLowerCaseLettersWithBitSeven) {
    std::set<std::string> seen;
    for (std::uint32_t n = 0; n < stored_word_count; ++n) {
        const unsigned char* bytes = word_table[n];
        int length = 0;
        for (; bytes[length] != 0; ++length) {
            ASSERT_LT(length, 8) << "stored word " << n << " is longer than 8 letters";
            ASSERT_GE(bytes[length], 'a' + 0x80) << "stored word " << n;
            ASSERT_LE(bytes[length], 'z' + 0x80) << "stored word " << n;
        }
        ASSERT_GT(length, 0) << "stored word " << n << " is empty";
        // Each text is stored once, so equal numbers and equal words coincide.
        EXPECT_TRUE(seen.insert(plain_text(StoredWord{bytes})).second) << "stored word " << n;
    }
}

TEST(WordData, EveryStoredWordServesSomePuzzle) {
    std::vector<bool> used(stored_word_count, false);
    for (std::uint32_t e = 0; e < word_index_count; ++e) used[word_index_table[e]] = true;
    for (std::uint32_t n = 0; n < stored_word_count; ++n) {
        EXPECT_TRUE(used[n]) << "stored word " << n << " (" << plain_text(StoredWord{word_table[n]})
                             << ") is in no puzzle";
    }
}

TEST(WordData, NoPuzzleRepeatsAWord) {
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        std::set<std::uint16_t> numbers;
        for (int k = 0; k < p.count; ++k) {
            ASSERT_TRUE(numbers.insert(word_index_table[p.first + k]).second)
                << "puzzle " << i << " word " << k;
        }
    }
}

// The play field counts a word's score sparks with (length - 2) and picks
// its particle pictures by length (up to length + 2 of twelve), and a
// round's letters fill at most the eight word slots: every word of every
// puzzle must have three to eight letters.
TEST(WordData, EveryPuzzleWordHasThreeToEightLetters) {
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        for (int k = 0; k < p.count; ++k) {
            ASSERT_GE(puzzle_word_length(p, k), 3) << "puzzle " << i << " word " << k;
            ASSERT_LE(puzzle_word_length(p, k), 8) << "puzzle " << i << " word " << k;
        }
    }
}

TEST(WordData, WordsRunShortestFirstUpToASevenOrEightLetterLastWord) {
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        for (int k = 1; k < p.count; ++k) {
            ASSERT_LE(puzzle_word_length(p, k - 1), puzzle_word_length(p, k))
                << "puzzle " << i << " word " << k;
        }
        const int last = puzzle_word_length(p, p.count - 1);
        ASSERT_TRUE(last == 7 || last == 8) << "puzzle " << i;
        ASSERT_EQ(puzzle_longest_length(p), last) << "puzzle " << i;
        ASSERT_EQ(puzzle_longest_word(p).bytes, puzzle_word(p, p.count - 1)) << "puzzle " << i;
    }
}

TEST(WordData, EveryWordIsFormableFromTheLongestWordsLetters) {
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        const auto available = letter_counts(plain_text(puzzle_longest_word(p)));
        for (int k = 0; k < p.count; ++k) {
            const auto needed = letter_counts(word_text(p, k));
            for (int c = 0; c < 128; ++c) {
                ASSERT_LE(needed[c], available[c])
                    << "puzzle " << i << ": " << word_text(p, k) << " needs more '"
                    << static_cast<char>(c) << "' than " << plain_text(puzzle_longest_word(p));
            }
        }
    }
}

TEST(WordData, NoTwoPuzzlesShareALetterSet) {
    std::set<std::string> sets;
    for (int i = 0; i < puzzle_count; ++i) {
        std::string letters = plain_text(puzzle_longest_word(puzzle_at(i)));
        std::sort(letters.begin(), letters.end());
        EXPECT_TRUE(sets.insert(letters).second) << "puzzle " << i << " repeats " << letters;
    }
}

TEST(WordData, SomePuzzlesHaveSeveralLongestWords) {
    // The round's letters come from the last of them; the data must show it.
    int with_ties = 0;
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        if (puzzle_word_length(p, p.count - 2) == puzzle_word_length(p, p.count - 1)) ++with_ties;
    }
    EXPECT_GT(with_ties, 0);
}

// Only a puzzle's longest word may be a rare one, so every word that some
// puzzle holds before its last word is a common word. A puzzle holds every
// common word its letters form unless it was cut down to 36 words, and a
// cut never takes away a whole length.
TEST(WordData, PuzzlesHoldTheCommonWordsTheirLettersFormUpToTheCap) {
    struct Entry {
        std::string text;
        std::array<int, 128> counts;
        unsigned mask;
    };
    std::set<std::string> common_texts;
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        for (int k = 0; k + 1 < p.count; ++k) common_texts.insert(word_text(p, k));
    }
    std::vector<Entry> common;
    for (const std::string& text : common_texts) {
        unsigned mask = 0;
        for (char c : text) mask |= 1u << (c - 'a');
        common.push_back({text, letter_counts(text), mask});
    }
    for (int i = 0; i < puzzle_count; ++i) {
        const Puzzle& p = puzzle_at(i);
        const std::string longest = plain_text(puzzle_longest_word(p));
        const auto available = letter_counts(longest);
        unsigned mask = 0;
        for (char c : longest) mask |= 1u << (c - 'a');
        std::set<std::string> words;
        std::set<std::size_t> lengths;
        for (int k = 0; k < p.count; ++k) {
            words.insert(word_text(p, k));
            lengths.insert(word_text(p, k).size());
        }
        for (const Entry& e : common) {
            if ((e.mask & ~mask) != 0) continue;
            bool fits = true;
            for (char c : e.text) fits = fits && e.counts[c] <= available[c];
            if (!fits) continue;
            if (p.count < 36) {
                ASSERT_TRUE(words.count(e.text))
                    << "puzzle " << i << " (" << longest << ") lacks " << e.text;
            } else {
                ASSERT_TRUE(lengths.count(e.text.size()))
                    << "puzzle " << i << " (" << longest << ") lost every word of " << e.text.size()
                    << " letters, " << e.text << " among them";
            }
        }
    }
}

// Puzzle numbers are stored in player files, so the tables must be exactly
// the committed text: line i + 1 is puzzle i, its words in order.
TEST(WordData, TablesMatchTheCommittedText) {
    std::ifstream in(E2_SOURCE_DIR "/data/words/puzzles.txt");
    ASSERT_TRUE(in) << "cannot read data/words/puzzles.txt";
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
        ASSERT_LT(i, puzzle_count) << "more lines than puzzles";
        const Puzzle& p = puzzle_at(i);
        std::istringstream words(line);
        std::string w;
        int k = 0;
        while (words >> w) {
            ASSERT_LT(k, p.count) << "puzzle " << i;
            ASSERT_EQ(word_text(p, k), w) << "puzzle " << i << " word " << k;
            ++k;
        }
        ASSERT_EQ(k, p.count) << "puzzle " << i;
        ++i;
    }
    EXPECT_EQ(i, puzzle_count);
}

}  // namespace
