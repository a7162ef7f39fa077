// The composition of one music track as data: its chords, scale, tempo and
// how the layers (pad, bass, bells, plucks, air) come and go over its length.
// The renderer turns a score into sound; the four tracks differ only here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gen::audio {

struct Chord {
    int bass;                 // MIDI note of the bass
    std::vector<int> voices;  // MIDI notes of the pad, low to high
};

// A level 0..1 over the track, linear between points at fractions 0..1 of
// its length.
struct Curve {
    std::vector<std::pair<double, double>> points;
    double at(double fraction) const;
};

struct MusicScore {
    unsigned length_ms = 0;
    bool loops = false;  // rendered circularly so that its end joins its start
    uint64_t seed = 1;

    std::vector<Chord> progression;  // played in turn, over and over
    double chord_s = 10;             // wished length of one chord
    Chord final_chord;               // tracks that end: rings out at the end
    double final_s = 0;              // how long the final chord rings

    std::vector<int> bell_scale;  // MIDI notes the bells may strike
    double bell_gap_s = 4;        // mean pause between bells at full density
    double bell_ratio = 3.5;

    double step_s = 0.4;             // the plucks' step
    std::vector<int> pluck_pattern;  // indices into the chord's pluck notes

    double pad_cutoff_lo = 600, pad_cutoff_hi = 1800;
    int sweep_cycles = 4;  // slow filter sweeps over the track's length

    double reverb_s = 7.0;
    Curve bells, plucks, air, brightness;
    Curve level{{{0, 1}}};  // overall level; the menu dips softly at its seam
};

// The score of the track with the given file name ("menu.ogg",
// "game-0.ogg" .. "game-2.ogg"); an empty score of length 0 for any other.
MusicScore music_score(const std::string& file_name);

}  // namespace gen::audio
