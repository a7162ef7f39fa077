// The instruments: each renders one note into a stereo buffer, adding to
// what is there. The music and the sound effects share them.
#pragma once

#include "tools/gen_audio/Buffers.h"
#include "tools/gen_audio/Rng.h"

namespace gen::audio {

// Warm pad: three detuned, slowly drifting saws around a sine body. Its
// brightness comes from the bus filter it is rendered into.
struct PadNote {
    double start_s = 0;
    double hold_s = 0;  // from the start until the release begins
    double attack_s = 2.0;
    double release_s = 3.0;
    double note = 60;  // MIDI note number
    double gain = 1;
};
void render_pad(Stereo& bus, const PadNote& n, Rng& rng);

// Soft bell: two-operator FM whose brightness fades faster than its level.
struct BellNote {
    double start_s = 0;
    double note = 72;
    double gain = 1;
    double pan = 0;  // -1 left .. 1 right
    double decay_s = 1.5;
    double ratio = 3.5;  // modulator : carrier
    double index = 1.5;  // modulation depth at the strike
};
void render_bell(Stereo& bus, const BellNote& n);

// Round pluck, like a kalimba: FM at ratio 1 that settles into a sine.
struct PluckNote {
    double start_s = 0;
    double note = 72;
    double gain = 1;
    double pan = 0;
    double decay_s = 0.45;
};
void render_pluck(Stereo& bus, const PluckNote& n);

// Sine bass with a touch of its octave, swelling in and out.
struct BassNote {
    double start_s = 0;
    double hold_s = 0;
    double attack_s = 2.0;
    double release_s = 3.0;
    double note = 40;
    double gain = 1;
};
void render_bass(Stereo& bus, const BassNote& n);

// A tone of falling or rising pitch with a smooth attack and an exponential
// decay: the ticks, clicks and bonks of the effects.
struct ToneNote {
    double start_s = 0;
    double hz_from = 440;
    double hz_to = 440;
    double glide_s = 0.1;  // time to reach hz_to (exponential glide)
    double attack_s = 0.003;
    double decay_s = 0.05;
    double length_s = 0.2;
    double gain = 1;
    double pan = 0;
    double second = 0;  // level of the second harmonic
    double third = 0;   // level of the third harmonic
};
void render_tone(Stereo& bus, const ToneNote& n);

// Filtered noise whose band-pass centre moves from one frequency to another
// under a smooth envelope: the swooshes.
struct SwooshNote {
    double start_s = 0;
    double length_s = 0.3;
    double hz_from = 500;
    double hz_to = 3000;
    double q = 1.5;
    double peak_at = 0.5;  // where in the note the level peaks (0..1)
    double gain = 1;
    double pan_from = 0;
    double pan_to = 0;
};
void render_swoosh(Stereo& bus, const SwooshNote& n, Rng& rng);

// Equal-power pan gains for pan -1 .. 1.
void pan_gains(double pan, double& left, double& right);

}  // namespace gen::audio
