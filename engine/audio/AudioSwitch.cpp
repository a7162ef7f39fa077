/*
 * Holds one on/off flag and one whole-number volume for the entire program, and turns the flag off
 * when the mixer fails to open.
 */
#include "engine/audio/AudioSwitch.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <string>

#include "engine/platform/ErrorReport.h"

namespace {
bool audio_disabled = false;
int sound_volume = 128;
}  // namespace

void set_audio_enabled(bool enabled) { audio_disabled = !enabled; }
bool is_audio_enabled() { return !audio_disabled; }

void set_sound_volume(float x) {
    if (x < 0.0f) x = 0.0f;
    if (x > 1.0f) x = 1.0f;
    // Truncation can lose part of a step: 0.3 is stored as 38 and reads back as 0.296875.
    sound_volume = static_cast<int>(x * 128.0f);
}

float get_sound_volume() { return static_cast<float>(sound_volume) / 128.0f; }
int sound_volume_level() { return sound_volume; }

bool open_audio_mixer() {
    if (Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 1024) == 0) return true;
    E2::report_error(std::string("no sound: ") + SDL_GetError());
    set_audio_enabled(false);
    return false;
}
