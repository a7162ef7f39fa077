// Builds the game's puzzles from SCOWL's word lists (Debian's scowl 2020.12.07-2)
// and writes them as data/words/puzzles.txt. Run by hand only: the committed
// text is what the game is built from, because player files store puzzle
// numbers and a newer word list must not quietly renumber them.
//
//   gen_words /usr/share/dict/scowl tools/gen_words/exclusions.txt \
//             data/words/puzzles.txt
//
// Selection:
//  1. Words: the lines of english-words.N and american-words.N for N = 10,
//     20, 35, 40, 50 that have 3 to 8 letters, all of them a to z, and are
//     not in the exclusion list (abbreviations, Roman numerals, vulgar
//     words, slurs). A word's level is the lowest N that lists it; the
//     words of level 35 or lower are the common ones.
//  2. Every distinct letter set of a 7- or 8-letter word gives a candidate.
//     Its longest word is the most common word of those letters (lowest
//     level, then alphabetical); every other word is a common word that the
//     letters form. Words run shortest first, then alphabetical, with the
//     longest word last.
//  3. While a candidate has more than 36 words, the rarest word goes: the
//     highest level first, the shortest first within a level, then
//     alphabetical. The longest word never goes, and the last word of a
//     length only when every word left is the last of its length.
//  4. Candidates with 5 to 36 words remain. They are ranked by the common
//     words their letters form but they lack (fewest first), then by the
//     words of level 40 or 50 they hold (fewest first), then by whether
//     they hold a 3-letter word (those first), then word count (most
//     first), then letter set (alphabetical); the first `puzzle_count` are
//     kept.
//  5. The kept puzzles are written in alphabetical order of their last
//     (longest) word, one line each, words separated by one space.
//
// It prints the figures the list is judged by, over the kept puzzles: how
// many accept a 3-letter word, the common words lacking in all, and the
// words of level 40 or 50 held in all.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/words/Puzzle.h"

namespace {

constexpr std::size_t kMinWordLength = 3;
constexpr std::size_t kMaxWordLength = 8;
constexpr std::size_t kMinPuzzleLength = 7;
constexpr std::size_t kMinWords = 5;
constexpr std::size_t kMaxWords = 36;

// SCOWL's size levels, most common first, and the highest one a common
// word may have. Every word of a puzzle but its longest must be common.
constexpr int kLevels[] = {10, 20, 35, 40, 50};
constexpr int kCommonLevel = 35;
const char* const kListKinds[] = {"english-words", "american-words"};

using LetterCounts = std::array<unsigned char, 26>;

struct Word {
    std::string text;
    int level = 0;
    LetterCounts counts{};
    unsigned mask = 0;  // bit per letter present, to reject most words quickly
};

struct Candidate {
    std::string letters;             // the sorted letters of its longest word
    std::vector<const Word*> words;  // shortest first, the longest word last
    std::size_t lacking = 0;         // common words the letters form but it lacks
    std::size_t rare = 0;            // words held above the common level
};

bool is_plain_word(const std::string& s) {
    if (s.size() < kMinWordLength || s.size() > kMaxWordLength) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool read_exclusions(const std::string& path, std::set<std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::size_t pos = 0;
        while (pos < line.size()) {
            std::size_t start = line.find_first_not_of(" \t\r", pos);
            if (start == std::string::npos) break;
            std::size_t end = line.find_first_of(" \t\r", start);
            if (end == std::string::npos) end = line.size();
            out.insert(line.substr(start, end - start));
            pos = end;
        }
    }
    return true;
}

Word make_word(const std::string& text, int level) {
    Word w;
    w.text = text;
    w.level = level;
    for (char c : text) {
        ++w.counts[c - 'a'];
        w.mask |= 1u << (c - 'a');
    }
    return w;
}

// Reads one list into `levels`, keeping the lowest level seen per word. The
// lists are UTF-8 (older releases were ISO-8859-1); either way a line with
// any byte outside a to z is no plain word, so the encoding never matters.
bool read_list(const std::string& path, int level, std::map<std::string, int>& levels) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!is_plain_word(line)) continue;
        auto [it, added] = levels.emplace(line, level);
        if (!added) it->second = std::min(it->second, level);
    }
    return true;
}

bool read_words(const std::string& dir, const std::set<std::string>& excluded,
                std::vector<Word>& out) {
    std::map<std::string, int> levels;
    for (int level : kLevels) {
        for (const char* kind : kListKinds) {
            const std::string path = dir + "/" + kind + "." + std::to_string(level);
            if (!read_list(path, level, levels)) {
                std::cerr << "gen_words: cannot read " << path << "\n";
                return false;
            }
        }
    }
    for (const auto& [text, level] : levels) {
        if (!excluded.count(text)) out.push_back(make_word(text, level));
    }
    return true;
}

bool fits(const Word& w, const Word& letters) {
    if ((w.mask & ~letters.mask) != 0) return false;
    for (int i = 0; i < 26; ++i) {
        if (w.counts[i] > letters.counts[i]) return false;
    }
    return true;
}

bool is_common(const Word& w) { return w.level <= kCommonLevel; }

bool shorter_first(const Word* a, const Word* b) {
    if (a->text.size() != b->text.size()) return a->text.size() < b->text.size();
    return a->text < b->text;
}

// The order in which words leave a full candidate.
bool goes_first(const Word* a, const Word* b) {
    if (a->level != b->level) return a->level > b->level;
    return shorter_first(a, b);
}

std::size_t words_of_length(const Candidate& c, std::size_t length) {
    return static_cast<std::size_t>(std::count_if(
        c.words.begin(), c.words.end(), [&](const Word* w) { return w->text.size() == length; }));
}

// The next word to drop: the first in `goes_first` order that is not the
// longest word and not the last of its length, or failing that the first
// that is not the longest word.
std::size_t next_to_drop(const Candidate& c) {
    std::vector<std::size_t> order(c.words.size() - 1);  // every index but the longest word's
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return goes_first(c.words[a], c.words[b]); });
    for (std::size_t i : order) {
        if (words_of_length(c, c.words[i]->text.size()) > 1) return i;
    }
    return order.front();
}

// Of the words with the candidate's letters, the most common: the lowest
// level, then the first in alphabetical order.
const Word* choose_longest(const std::vector<const Word*>& formed, std::size_t length) {
    const Word* best = nullptr;
    for (const Word* w : formed) {
        if (w->text.size() != length) continue;
        if (!best || w->level < best->level) best = w;
    }
    return best;
}

Candidate make_candidate(const std::string& letters, const std::vector<Word>& words) {
    Candidate c;
    c.letters = letters;
    const Word set = make_word(letters, 0);
    std::vector<const Word*> formed;
    for (const Word& w : words) {
        if (fits(w, set)) formed.push_back(&w);
    }
    std::sort(formed.begin(), formed.end(), shorter_first);  // alphabetical breaks level ties
    const Word* longest = choose_longest(formed, letters.size());
    std::size_t common = 0;
    for (const Word* w : formed) {
        if (is_common(*w)) ++common;
        if (w != longest && is_common(*w)) c.words.push_back(w);
    }
    c.words.push_back(longest);
    while (c.words.size() > kMaxWords) c.words.erase(c.words.begin() + next_to_drop(c));
    c.rare = static_cast<std::size_t>(std::count_if(c.words.begin(), c.words.end(),
                                                    [](const Word* w) { return !is_common(*w); }));
    c.lacking = common - (c.words.size() - c.rare);
    return c;
}

std::vector<Candidate> make_candidates(const std::vector<Word>& words) {
    std::set<std::string> letter_sets;
    for (const Word& w : words) {
        if (w.text.size() < kMinPuzzleLength) continue;
        std::string key = w.text;
        std::sort(key.begin(), key.end());
        letter_sets.insert(key);
    }
    std::vector<Candidate> out;
    for (const std::string& key : letter_sets) {
        Candidate c = make_candidate(key, words);
        if (c.words.size() >= kMinWords && c.words.size() <= kMaxWords) out.push_back(std::move(c));
    }
    return out;
}

bool has_three_letter_word(const Candidate& c) {
    return c.words.front()->text.size() == kMinWordLength;
}

bool ranks_before(const Candidate& a, const Candidate& b) {
    if (a.lacking != b.lacking) return a.lacking < b.lacking;
    if (a.rare != b.rare) return a.rare < b.rare;
    if (has_three_letter_word(a) != has_three_letter_word(b)) return has_three_letter_word(a);
    if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
    return a.letters < b.letters;
}

bool write_puzzles(const char* path, const std::vector<Candidate>& puzzles) {
    std::ofstream out(path, std::ios::binary);
    for (const Candidate& c : puzzles) {
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            out << (i ? " " : "") << c.words[i]->text;
        }
        out << '\n';
    }
    out.flush();
    return static_cast<bool>(out);
}

void print_summary(std::size_t words, std::size_t candidates, const std::vector<Candidate>& kept) {
    std::map<std::size_t, std::size_t> by_length;
    std::set<std::string> stored;
    std::size_t entries = 0, with_three = 0, lacking = 0, rare = 0, rare_longest = 0;
    for (const Candidate& c : kept) {
        ++by_length[c.words.back()->text.size()];
        for (const Word* w : c.words) stored.insert(w->text);
        entries += c.words.size();
        with_three += has_three_letter_word(c);
        lacking += c.lacking;
        rare += c.rare;
        rare_longest += !is_common(*c.words.back());
    }
    std::cout << "source words:     " << words << "\n"
              << "candidates:       " << candidates << "\n"
              << "puzzles:          " << kept.size() << "\n";
    for (const auto& [len, n] : by_length) {
        std::cout << "  longest " << len << ":      " << n << "\n";
    }
    std::cout << "stored words:     " << stored.size() << "\n"
              << "index entries:    " << entries << "\n"
              << "with a 3-letter word:      " << with_three << "\n"
              << "common words lacking:      " << lacking << "\n"
              << "level 40 or 50 words held: " << rare << " (" << rare_longest
              << " of them longest words)\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gen_words <scowl folder> <exclusions> <puzzles.txt>\n";
        return 2;
    }
    std::set<std::string> excluded;
    if (!read_exclusions(argv[2], excluded)) {
        std::cerr << "gen_words: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<Word> words;
    if (!read_words(argv[1], excluded, words)) return 1;
    std::vector<Candidate> candidates = make_candidates(words);
    const std::size_t wanted = static_cast<std::size_t>(puzzle_count);
    if (candidates.size() < wanted) {
        std::cerr << "gen_words: only " << candidates.size() << " puzzles, " << wanted
                  << " needed\n";
        return 1;
    }
    std::sort(candidates.begin(), candidates.end(), ranks_before);
    std::vector<Candidate> kept(candidates.begin(), candidates.begin() + wanted);
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        return a.words.back()->text < b.words.back()->text;
    });
    if (!write_puzzles(argv[3], kept)) {
        std::cerr << "gen_words: cannot write " << argv[3] << "\n";
        return 1;
    }
    print_summary(words.size(), candidates.size(), kept);
    return 0;
}
