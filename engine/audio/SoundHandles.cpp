/*
 * Defines the shared sound and music handles and the two tables that tie each handle to its file.
 * load_sounds walks both tables and fills the handles, which are null until then, so it has to run
 * before anything uses them.
 */
#include "engine/audio/SoundHandles.h"

Snd* snd_button_over = nullptr;
Snd* snd_button_down = nullptr;
Snd* snd_scatter = nullptr;
Snd* snd_slide = nullptr;
Snd* snd_clear = nullptr;
Snd* snd_previous = nullptr;
Snd* snd_qualified = nullptr;
Snd* snd_game_over = nullptr;
Snd* snd_not_in_dict = nullptr;
Snd* snd_already_used = nullptr;
Snd* snd_word_is_good = nullptr;
Snd* snd_word_is_star = nullptr;
Snd* snd_word_is_longest = nullptr;
Snd* snd_times_up = nullptr;
Snd* snd_10_seconds_left = nullptr;
Snd* snd_10_seconds_left_ok = nullptr;

Mus* mus_menu = nullptr;
Mus* mus_game[3] = {nullptr, nullptr, nullptr};

// The volume counts only when a path is first registered, since Snd::get leaves a known sound's
// volume alone.
const SoundFile kSoundFiles[16] = {
    {&snd_button_over, ".a/button_over.wav", 1.0f},
    {&snd_button_down, ".a/button_down.wav", 1.0f},
    {&snd_scatter, ".a/scatter.wav", 0.5f},
    {&snd_slide, ".a/slide.wav", 1.0f},
    {&snd_clear, ".a/clear.wav", 1.0f},
    {&snd_previous, ".a/previous.wav", 1.0f},
    {&snd_qualified, ".a/qualified.wav", 1.0f},
    {&snd_game_over, ".a/game_over.wav", 1.0f},
    {&snd_not_in_dict, ".a/not_in_dict.wav", 1.0f},
    {&snd_already_used, ".a/already_used.wav", 1.0f},
    {&snd_word_is_good, ".a/word_is_good.wav", 0.6f},
    {&snd_word_is_star, ".a/word_is_star.wav", 1.0f},
    {&snd_word_is_longest, ".a/word_is_longest.wav", 1.0f},
    {&snd_times_up, ".a/times_up.wav", 1.0f},
    {&snd_10_seconds_left, ".a/10_seconds_left.wav", 0.6f},
    {&snd_10_seconds_left_ok, ".a/10_seconds_left_ok.wav", 1.0f},
};

// The last column is the track length in milliseconds: 139000 is 2 minutes 19 seconds.
const MusicFile kMusicFiles[4] = {
    {&mus_menu, ".a/menu.ogg", 139000},
    {&mus_game[0], ".a/game-0.ogg", 180000},
    {&mus_game[1], ".a/game-1.ogg", 229000},
    {&mus_game[2], ".a/game-2.ogg", 198000},
};

void load_sounds() {
    // Running this again yields the same Snd pointers, because Snd::get returns the cached record
    // for a known path.
    for (const SoundFile& f : kSoundFiles) *f.handle = Snd::get(f.path, f.volume);
    for (const MusicFile& f : kMusicFiles) *f.handle = Mus::get(f.path, f.length_ms);
}
