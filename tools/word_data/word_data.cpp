// Turns data/words/puzzles.txt (one puzzle a line, its words separated by
// spaces, shortest first) into a C++ source file that defines the word
// list's three constant tables: puzzles, word index entries and stored words
// with bit 7 set on every letter. Puzzle i is line i + 1 of the text.
//
//   word_data <puzzles.txt> <WordData.cpp>
//
// It only checks what the tables can represent (letters a to z, counts that
// fit their fields); the word list's own rules are checked by the game's
// tests over the compiled tables.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Line {
    std::vector<std::string> words;
};

bool valid_word(const std::string& w) {
    if (w.empty() || w.size() > 8) return false;
    for (char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

bool read_puzzles(const char* path, std::vector<Line>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "word_data: cannot read " << path << "\n";
        return false;
    }
    std::string text;
    std::size_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        Line line;
        std::istringstream words(text);
        std::string w;
        while (words >> w) {
            if (!valid_word(w)) {
                std::cerr << path << ":" << number << ": bad word '" << w << "'\n";
                return false;
            }
            line.words.push_back(w);
        }
        if (line.words.empty() || line.words.size() > 255) {
            std::cerr << path << ":" << number << ": " << line.words.size()
                      << " words do not fit a puzzle\n";
            return false;
        }
        out.push_back(std::move(line));
    }
    return true;
}

std::string stored_literal(const std::string& w) {
    std::string s = "\"";
    char buf[8];
    for (char c : w) {
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c) | 0x80u);
        s += buf;
    }
    return s + "\\0\"";
}

void write_source(std::ostream& out, const std::vector<Line>& puzzles,
                  const std::map<std::string, unsigned>& numbers) {
    out << "// Generated from data/words/puzzles.txt by tools/word_data. Do not edit.\n"
        << "#include \"game/words/WordTables.h\"\n\n"
        << "namespace {\n\n"
        << "// Every stored word, NUL-terminated, letters with bit 7 set.\n"
        << "const unsigned char stored_bytes[] =\n";
    std::vector<std::size_t> offsets;
    std::size_t offset = 0;
    for (const auto& [w, n] : numbers) {
        (void)n;
        offsets.push_back(offset);
        out << "    " << stored_literal(w) << "  // " << w << "\n";
        offset += w.size() + 1;
    }
    out << "    ;\n\n}  // namespace\n\n";

    out << "const Puzzle puzzle_table[] = {\n";
    std::uint32_t first = 0;
    for (const Line& p : puzzles) {
        out << "    {" << first << "u, " << p.words.size() << ", {0, 0, 0}},\n";
        first += static_cast<std::uint32_t>(p.words.size());
    }
    out << "};\n"
        << "static_assert(sizeof(puzzle_table) / sizeof(puzzle_table[0]) == puzzle_count,\n"
        << "              \"data/words/puzzles.txt must hold puzzle_count puzzles\");\n\n";

    out << "const std::uint32_t word_index_count = " << first << ";\n\n"
        << "const std::uint16_t word_index_table[] = {\n";
    for (const Line& p : puzzles) {
        out << "   ";
        for (const std::string& w : p.words) out << " " << numbers.at(w) << ",";
        out << "\n";
    }
    out << "};\n\n";

    out << "const std::uint32_t stored_word_count = " << numbers.size() << ";\n\n"
        << "const unsigned char* const word_table[] = {\n";
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        out << "    stored_bytes + " << offsets[i] << ",\n";
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: word_data <puzzles.txt> <WordData.cpp>\n";
        return 2;
    }
    std::vector<Line> puzzles;
    if (!read_puzzles(argv[1], puzzles)) return 1;

    // Words are numbered in alphabetical order; only the tables refer to
    // these numbers, so they may change freely when the text changes.
    std::map<std::string, unsigned> numbers;
    for (const Line& p : puzzles) {
        for (const std::string& w : p.words) numbers.emplace(w, 0);
    }
    if (numbers.size() > 65536) {
        std::cerr << "word_data: " << numbers.size() << " words do not fit 16-bit indices\n";
        return 1;
    }
    unsigned next = 0;
    for (auto& [w, n] : numbers) n = next++;

    std::ostringstream source;
    write_source(source, puzzles, numbers);
    std::ofstream out(argv[2], std::ios::binary);
    out << source.str();
    out.close();
    if (!out) {
        std::cerr << "word_data: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
