// The program's sound effects and music tracks, registered once at
// start-up by load_sounds and used by screens and widgets.
#pragma once

#include "engine/audio/Mus.h"
#include "engine/audio/Snd.h"

extern Snd* snd_button_over;
extern Snd* snd_button_down;
extern Snd* snd_scatter;
extern Snd* snd_slide;
extern Snd* snd_clear;
extern Snd* snd_previous;
extern Snd* snd_qualified;
extern Snd* snd_game_over;
extern Snd* snd_not_in_dict;
extern Snd* snd_already_used;
extern Snd* snd_word_is_good;
extern Snd* snd_word_is_star;
extern Snd* snd_word_is_longest;
extern Snd* snd_times_up;
extern Snd* snd_10_seconds_left;
extern Snd* snd_10_seconds_left_ok;

extern Mus* mus_menu;
extern Mus* mus_game[3];

// Registers every effect and track, in table order; nothing is decoded.
void load_sounds();

struct SoundFile {
    Snd** handle;
    const char* path;
    float volume;
};
struct MusicFile {
    Mus** handle;
    const char* path;
    Uint32 length_ms;
};

// The tables behind load_sounds, for the resource checks.
extern const SoundFile kSoundFiles[16];
extern const MusicFile kMusicFiles[4];
