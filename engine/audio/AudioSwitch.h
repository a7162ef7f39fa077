// The global audio switch and the volume of all sound effects.
#pragma once

void set_audio_enabled(bool enabled);
bool is_audio_enabled();

// Clamps x to 0..1 and stores trunc(x * 128).
void set_sound_volume(float x);
float get_sound_volume();
// The stored volume, 0..128.
int sound_volume_level();

// Opens the mixer for the game's format (22,050 Hz, signed 16-bit
// big-endian, stereo, 1024-sample buffer; SDL converts to the device's
// own order). When it cannot be opened, audio is switched off and the
// reason is said once on stderr, so that nothing later pretends to play.
bool open_audio_mixer();
