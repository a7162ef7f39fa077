/*
 * Finds a puzzle's words through three constant tables: the puzzle record gives the start of its
 * run, the index table turns start plus k into a word number, and the word table gives that word's
 * bytes. The length and search functions all go through puzzle_word, so the words handed out point
 * into the tables and need no freeing.
 */
#include "game/words/WordList.h"

#include "game/words/WordTables.h"

const Puzzle& puzzle_at(int i) { return puzzle_table[i]; }

std::uint8_t puzzle_word_count(const Puzzle& puzzle) { return puzzle.count; }

const unsigned char* puzzle_word(const Puzzle& puzzle, int k) {
    // With first = 10, word 2 is named by index entry 12. Nothing stops k from running into the
    // next puzzle's entries.
    return word_table[word_index_table[puzzle.first + k]];
}

StoredWord puzzle_word_out(const Puzzle& puzzle, int k) {
    return StoredWord{puzzle_word(puzzle, k)};
}

int puzzle_word_length(const Puzzle& puzzle, int k) {
    return stored_word_length(puzzle_word_out(puzzle, k));
}

bool puzzle_find_word(const Puzzle& puzzle, const char* typed, std::uint32_t& out) {
    if (typed == nullptr) return false;
    for (int k = 0; k < puzzle.count; ++k) {
        if (stored_word_equals(puzzle_word_out(puzzle, k), typed)) {
            out = static_cast<std::uint32_t>(k);
            return true;
        }
    }
    return false;
}

int puzzle_longest_length(const Puzzle& puzzle) {
    int best = 0;
    for (int k = 0; k < puzzle.count; ++k) {
        const int length = puzzle_word_length(puzzle, k);
        if (length >= best) best = length;
    }
    return best;
}

StoredWord puzzle_longest_word(const Puzzle& puzzle) {
    int best_length = 0;
    // Starts at word 0, so the puzzle must have at least one word. Lengths 5, 7, 7 give word 2.
    int best = 0;
    // ">=" keeps moving to later words of the same length: the last wins.
    for (int k = 0; k < puzzle.count; ++k) {
        const int length = puzzle_word_length(puzzle, k);
        if (length >= best_length) {
            best = k;
            best_length = length;
        }
    }
    return puzzle_word_out(puzzle, best);
}

void dump_puzzle_sizes(std::FILE* out) {
    for (int i = 0; i < puzzle_count; ++i) {
        std::fprintf(out, ":%u;\n", static_cast<unsigned>(puzzle_table[i].count));
    }
}
