// A word as the word list stores it: NUL-terminated bytes, each letter with
// bit 7 set. A StoredWord only points at the bytes; it owns nothing.
#pragma once

struct StoredWord {
    const unsigned char* bytes = nullptr;
};

// The letter at `position`: the stored byte with bit 7 cleared.
char stored_word_letter(StoredWord word, int position);

int stored_word_length(StoredWord word);

// Typed text (plain bytes, may be null) against a stored word; exact, no
// case folding. A typed byte of 0x80 or above never equals a letter.
bool stored_word_equals(StoredWord word, const char* typed);

// Byte-for-byte equality of two stored words.
bool cstr_equal(StoredWord a, StoredWord b);
