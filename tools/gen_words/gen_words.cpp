// Builds the game's puzzles from a plain word list (Debian's wamerican) and
// writes them as data/words/puzzles.txt. Run by hand only: the committed
// text is what the game is built from, because player files store puzzle
// numbers and a newer word list must not quietly renumber them.
//
//   gen_words /usr/share/dict/american-english tools/gen_words/exclusions.txt \
//             data/words/puzzles.txt
//
// Selection:
//  1. Words: lines of 3 to 8 letters, all of them a to z, not in the
//     exclusion list (abbreviations, Roman numerals, vulgar words, slurs).
//  2. Every distinct letter set of a 7- or 8-letter word gives a candidate:
//     all words formable from those letters, shortest first, then
//     alphabetical. While it has more than 36 words, its shortest length
//     class is dropped.
//  3. Candidates with 5 to 36 words remain. They are ranked by minimum word
//     length (shortest first), then word count (most first), then letter
//     set (alphabetical); the first `puzzle_count` are kept.
//  4. The kept puzzles are written in alphabetical order of their last
//     (longest) word, one line each, words separated by one space.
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

using LetterCounts = std::array<unsigned char, 26>;

struct Word {
    std::string text;
    LetterCounts counts{};
    unsigned mask = 0;  // bit per letter present, to reject most words quickly
};

struct Candidate {
    std::string letters;  // the sorted letters of its longest word
    std::size_t min_length = kMinWordLength;
    std::vector<std::string> words;
};

bool is_plain_word(const std::string& s) {
    if (s.size() < kMinWordLength || s.size() > kMaxWordLength) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool read_exclusions(const char* path, std::set<std::string>& out) {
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

Word make_word(const std::string& text) {
    Word w;
    w.text = text;
    for (char c : text) {
        ++w.counts[c - 'a'];
        w.mask |= 1u << (c - 'a');
    }
    return w;
}

bool read_words(const char* path, const std::set<std::string>& excluded, std::vector<Word>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::set<std::string> unique;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (is_plain_word(line) && !excluded.count(line)) unique.insert(line);
    }
    for (const std::string& s : unique) out.push_back(make_word(s));
    return true;
}

bool fits(const Word& w, const Word& letters) {
    if ((w.mask & ~letters.mask) != 0) return false;
    for (int i = 0; i < 26; ++i) {
        if (w.counts[i] > letters.counts[i]) return false;
    }
    return true;
}

bool shorter_first(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

Candidate make_candidate(const std::string& letters, const std::vector<Word>& words) {
    Candidate c;
    c.letters = letters;
    const Word set = make_word(letters);
    for (const Word& w : words) {
        if (fits(w, set)) c.words.push_back(w.text);
    }
    std::sort(c.words.begin(), c.words.end(), shorter_first);
    while (c.words.size() > kMaxWords) {
        ++c.min_length;
        c.words.erase(std::remove_if(c.words.begin(), c.words.end(),
                                     [&](const std::string& s) { return s.size() < c.min_length; }),
                      c.words.end());
    }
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

bool ranks_before(const Candidate& a, const Candidate& b) {
    if (a.min_length != b.min_length) return a.min_length < b.min_length;
    if (a.words.size() != b.words.size()) return a.words.size() > b.words.size();
    return a.letters < b.letters;
}

bool write_puzzles(const char* path, const std::vector<Candidate>& puzzles) {
    std::ofstream out(path, std::ios::binary);
    for (const Candidate& c : puzzles) {
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            out << (i ? " " : "") << c.words[i];
        }
        out << '\n';
    }
    out.flush();
    return static_cast<bool>(out);
}

void print_summary(std::size_t words, std::size_t candidates, const std::vector<Candidate>& kept) {
    std::map<std::size_t, std::size_t> by_length, by_min;
    std::set<std::string> stored;
    std::size_t entries = 0;
    for (const Candidate& c : kept) {
        ++by_length[c.words.back().size()];
        ++by_min[c.min_length];
        stored.insert(c.words.begin(), c.words.end());
        entries += c.words.size();
    }
    std::cout << "source words:     " << words << "\n"
              << "candidates:       " << candidates << "\n"
              << "puzzles:          " << kept.size() << "\n";
    for (const auto& [len, n] : by_length) {
        std::cout << "  longest " << len << ":      " << n << "\n";
    }
    for (const auto& [len, n] : by_min) {
        std::cout << "  min length " << len << ":  " << n << "\n";
    }
    std::cout << "stored words:     " << stored.size() << "\n"
              << "index entries:    " << entries << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gen_words <word list> <exclusions> <puzzles.txt>\n";
        return 2;
    }
    std::set<std::string> excluded;
    if (!read_exclusions(argv[2], excluded)) {
        std::cerr << "gen_words: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<Word> words;
    if (!read_words(argv[1], excluded, words)) {
        std::cerr << "gen_words: cannot read " << argv[1] << "\n";
        return 1;
    }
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
        return a.words.back() < b.words.back();
    });
    if (!write_puzzles(argv[3], kept)) {
        std::cerr << "gen_words: cannot write " << argv[3] << "\n";
        return 1;
    }
    print_summary(words.size(), candidates.size(), kept);
    return 0;
}
