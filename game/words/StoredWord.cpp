#include "game/words/StoredWord.h"

char stored_word_letter(StoredWord word, int position) {
    return static_cast<char>(word.bytes[position] & 0x7F);
}

int stored_word_length(StoredWord word) {
    int n = 0;
    while (word.bytes[n] != 0) ++n;
    return n;
}

bool stored_word_equals(StoredWord word, const char* typed) {
    if (typed == nullptr) return false;
    const unsigned char* stored = word.bytes;
    // Typed bytes count as signed, so one with bit 7 set is negative and
    // can never equal a stored letter with bit 7 cleared.
    for (; *typed != 0 && *stored != 0; ++typed, ++stored) {
        if (static_cast<signed char>(*typed) != (*stored & 0x7F)) return false;
    }
    return *typed == 0 && *stored == 0;
}

bool cstr_equal(StoredWord a, StoredWord b) {
    const unsigned char* p = a.bytes;
    const unsigned char* q = b.bytes;
    for (; *p != 0 && *p == *q; ++p, ++q) {
    }
    return *p == *q;
}
