/*
 * Classifies SDL events and key codes, and empties chosen kinds of events from SDL's queue. The
 * quit tests build on key_down_of and has_command, while the key tests take a bare key code and
 * recognise keypad digits by one range check. The flushes go through flush_mask and return how
 * many events they removed.
 */
#include "engine/core/EventPredicates.h"

#include <cctype>

namespace {

constexpr int kCommandMods = KMOD_LMETA | KMOD_RMETA;  // 0x0C00
constexpr int kKeypadFirstDigit = SDLK_KP0;            // 256
constexpr int kKeypadLastDigit = SDLK_KP9;             // 265

bool key_down_of(const SDL_Event* e, int sym) {
    return e && e->type == SDL_KEYDOWN && e->key.keysym.sym == sym;
}

// Either Command key is enough. e must not be null, so callers test key_down_of first.
bool has_command(const SDL_Event* e) { return (e->key.keysym.mod & kCommandMods) != 0; }

bool is_keypad_digit(int sym) { return sym >= kKeypadFirstDigit && sym <= kKeypadLastDigit; }

int flush_mask(Uint32 mask) {
    SDL_Event buffer[16];
    int total = 0;
    for (;;) {
        // Takes up to 16 events a round until none is left or SDL reports an error: 20 queued
        // events come out as 16, then 4.
        const int n = SDL_PeepEvents(buffer, 16, SDL_GETEVENT, mask);
        if (n <= 0) return total;
        total += n;
    }
}

}  // namespace

bool is_quit_event(const SDL_Event* e) {
    if (!e) return false;
    return e->type == SDL_QUIT || (key_down_of(e, SDLK_q) && has_command(e)) ||
           key_down_of(e, SDLK_ESCAPE);
}

// Escape is left out here, unlike in is_quit_event.
bool is_quit_request(const SDL_Event* e) {
    if (!e) return false;
    return e->type == SDL_QUIT || (key_down_of(e, SDLK_q) && has_command(e));
}

// Here q counts with or without Command.
bool is_quit_or_q(const SDL_Event* e) {
    if (!e) return false;
    return e->type == SDL_QUIT || key_down_of(e, SDLK_q) || key_down_of(e, SDLK_ESCAPE);
}

bool is_key_q(const SDL_Event* e) { return key_down_of(e, SDLK_q); }
bool is_key_escape(const SDL_Event* e) { return key_down_of(e, SDLK_ESCAPE); }

// Needs a real event: this test, is_key_up and is_key_event do not check for null.
bool is_key_down(const SDL_Event* e) { return e->type == SDL_KEYDOWN; }
bool is_key_up(const SDL_Event* e) { return e->type == SDL_KEYUP; }
bool is_key_event(const SDL_Event* e) { return is_key_down(e) || is_key_up(e); }

bool is_mouse_motion(const SDL_Event* e) { return e && e->type == SDL_MOUSEMOTION; }
bool is_mouse_down(const SDL_Event* e) { return e && e->type == SDL_MOUSEBUTTONDOWN; }
bool is_mouse_up(const SDL_Event* e) { return e && e->type == SDL_MOUSEBUTTONUP; }
bool is_mouse_button(const SDL_Event* e) { return is_mouse_down(e) || is_mouse_up(e); }

bool is_enter_key(int sym) { return sym == SDLK_RETURN || sym == SDLK_KP_ENTER; }
// SDL key codes for letters are lower case even with Shift held.
bool is_lower_letter(int sym) { return sym >= 'a' && sym <= 'z'; }

// isprint is only defined for unsigned char values and EOF.
bool is_printable(int sym) { return sym >= 0 && sym <= 255 && std::isprint(sym); }

bool is_digit_key(int sym) { return (sym >= '0' && sym <= '9') || is_keypad_digit(sym); }

bool is_hex_digit_key(int sym) { return is_digit_key(sym) || (sym >= 'a' && sym <= 'f'); }

bool is_alnum_key(int sym) { return is_digit_key(sym) || is_lower_letter(sym); }

int key_to_char(int sym) {
    if (sym >= 0 && sym < 128) return sym;
    // SDLK_KP3 is 259, so it gives '0' + 3 = '3'.
    if (is_keypad_digit(sym)) return '0' + (sym - kKeypadFirstDigit);
    if (sym == SDLK_KP_MINUS) return '-';
    // 0 tells the caller that the key has no character.
    return 0;
}

int flush_key_events() { return flush_mask(SDL_EVENTMASK(SDL_KEYDOWN) | SDL_EVENTMASK(SDL_KEYUP)); }

int flush_mouse_events() {
    return flush_mask(SDL_EVENTMASK(SDL_MOUSEMOTION) | SDL_EVENTMASK(SDL_MOUSEBUTTONDOWN) |
                      SDL_EVENTMASK(SDL_MOUSEBUTTONUP));
}

int flush_input_events() {
    const int keys = flush_key_events();
    return keys + flush_mouse_events();
}

bool is_fullscreen() {
    // There is no surface before a video mode is set; that counts as windowed.
    const SDL_Surface* s = SDL_GetVideoSurface();
    return s && (s->flags & SDL_FULLSCREEN);
}
