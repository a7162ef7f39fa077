// The game's key and event conventions in one place: Escape or Command-q
// mean back, Return or keypad Enter confirm, and text entry accepts the
// keypad digits and minus. Also the input flush used on screen changes.
#pragma once

#include <SDL/SDL.h>

bool is_quit_event(const SDL_Event* e);
bool is_quit_request(const SDL_Event* e);
bool is_quit_or_q(const SDL_Event* e);
bool is_key_q(const SDL_Event* e);
bool is_key_escape(const SDL_Event* e);
bool is_key_down(const SDL_Event* e);
bool is_key_up(const SDL_Event* e);
bool is_key_event(const SDL_Event* e);
bool is_mouse_motion(const SDL_Event* e);
bool is_mouse_down(const SDL_Event* e);
bool is_mouse_up(const SDL_Event* e);
bool is_mouse_button(const SDL_Event* e);

bool is_enter_key(int sym);
bool is_lower_letter(int sym);
bool is_printable(int sym);
bool is_digit_key(int sym);
bool is_hex_digit_key(int sym);
bool is_alnum_key(int sym);
int key_to_char(int sym);

int flush_key_events();
int flush_mouse_events();
int flush_input_events();

bool is_fullscreen();
