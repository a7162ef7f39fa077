/*
 * Builds the four tracks' scores as fixed data and reads levels off their curves. A file name
 * picks one builder, which fills a fresh score and returns it by value; fields it leaves unset
 * keep the defaults of the struct. The one looping score starts and ends each of its curves on the
 * same value and has no final chord, while the three others set a final chord and its ringing
 * time. Curve points have to be listed by rising fraction, because the lookup scans them from the
 * front.
 */
#include "tools/gen_audio/MusicScore.h"

namespace gen::audio {

// Clamps outside the listed points and gives 0 for an empty curve, so a layer whose curve is never
// set stays at 0. A single point acts as a constant, which is how the default level of 1 works.
double Curve::at(double fraction) const {
    if (points.empty()) return 0.0;
    if (fraction <= points.front().first) return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (fraction <= points[i].first) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            double span = b.first - a.first;
            // For the menu's bells at 0.285, the points (0.12, 0.6) and (0.45, 1.0) give t = 0.165
            // / 0.33 = 0.5 and a level of 0.8.
            double t = span > 0 ? (fraction - a.first) / span : 1.0;
            return a.second + (b.second - a.second) * t;
        }
    }
    return points.back().second;
}

namespace {

// The menu: D major, open and welcoming, its thinnest and softest moment at
// the loop point so that the seam passes unnoticed.
MusicScore menu() {
    MusicScore s;
    s.length_ms = 139000;
    s.loops = true;
    s.seed = 0x6d656e75;
    const Chord d{38, {57, 64, 66, 73}};   // Dmaj9
    const Chord bm{35, {54, 62, 66, 73}};  // Bm(add9)
    const Chord g{43, {54, 59, 62, 69}};   // Gmaj9
    const Chord a{45, {55, 59, 62, 66}};   // A13sus
    // Same four pad voices as the chord above; only the bass, 40 against 45, tells the two apart.
    const Chord em{40, {55, 59, 62, 66}};  // Em9
    s.progression = {d, bm, g, a, d, em, g, a};
    // Sixteen chords of 8.6875 s fill the 139 s exactly, so the eight-chord progression runs twice
    // and the seam falls between its last and first chord. Changing the length or the number of
    // chords means reworking this division.
    s.chord_s = 139.0 / 16.0;
    s.bell_scale = {74, 76, 78, 81, 83, 86, 88, 90};
    s.bell_gap_s = 3.6;
    // Twenty steps to a chord, about 0.434 s each, matching the twenty entries of the pluck
    // pattern.
    s.step_s = 139.0 / 16.0 / 20.0;
    s.pluck_pattern = {0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 1, 3, 2, 4, 3, 5, 4, 3, 2, 1};
    s.pad_cutoff_lo = 850;
    s.pad_cutoff_hi = 2200;
    s.sweep_cycles = 4;
    s.bells = {{{0, 0.25}, {0.12, 0.6}, {0.45, 1.0}, {0.85, 0.6}, {1, 0.25}}};
    s.plucks = {{{0, 0}, {0.24, 0}, {0.32, 0.8}, {0.62, 0.8}, {0.72, 0}, {1, 0}}};
    s.air = {{{0, 0.4}, {0.5, 1.0}, {1, 0.4}}};
    s.brightness = {{{0, 0.3}, {0.5, 1.0}, {1, 0.3}}};
    // Full level holds from about 19.5 s to 122.3 s; both ends meet at 0.6, so the loop has no
    // jump in loudness.
    s.level = {{{0, 0.6}, {0.06, 0.85}, {0.14, 1.0}, {0.88, 1.0}, {0.95, 0.82}, {1, 0.6}}};
    return s;
}

// A minor, calm and a little wistful.
MusicScore game0() {
    MusicScore s;
    s.length_ms = 180000;
    s.seed = 0x67616d30;
    const Chord am{45, {52, 60, 64, 71}};  // Am(add9)
    const Chord f{41, {52, 57, 60, 67}};   // Fmaj9
    const Chord c{48, {52, 55, 62, 71}};   // Cmaj9
    const Chord em{40, {55, 59, 62, 66}};  // Em9
    const Chord dm{38, {53, 57, 60, 64}};  // Dm9
    s.progression = {am, f, c, em, am, f, dm, em};
    s.chord_s = 9.8;
    // Leaves out the C that the opening chord has, so the ending is an open sound, neither major
    // nor minor.
    s.final_chord = {45, {52, 57, 64, 71}};
    s.final_s = 14;
    // Has neither F nor F sharp, since the chords use both: F in the bass of one, F sharp (66) in
    // another.
    s.bell_scale = {72, 74, 76, 79, 81, 84, 86, 88};
    s.bell_gap_s = 4.2;
    // Twenty-four steps to a chord, so the eight-entry pattern fits three times.
    s.step_s = 9.8 / 24.0;
    s.pluck_pattern = {0, 2, 1, 3, 2, 4, 3, 5};
    s.pad_cutoff_lo = 800;
    s.pad_cutoff_hi = 2100;
    s.sweep_cycles = 5;
    s.bells = {{{0, 0}, {0.06, 0}, {0.14, 0.6}, {0.5, 0.9}, {0.88, 0.7}, {0.93, 0}, {1, 0}}};
    s.plucks = {{{0, 0},
                 {0.26, 0},
                 {0.32, 0.75},
                 {0.52, 0.75},
                 {0.58, 0},
                 {0.68, 0},
                 {0.74, 0.85},
                 {0.86, 0.85},
                 {0.9, 0},
                 {1, 0}}};
    s.air = {{{0, 0.3}, {0.4, 0.9}, {0.8, 0.6}, {1, 0.2}}};
    s.brightness = {{{0, 0.2}, {0.3, 0.7}, {0.75, 1.0}, {1, 0.3}}};
    return s;
}

// F Lydian, bright and floating; the longest track.
MusicScore game1() {
    MusicScore s;
    s.length_ms = 229000;
    s.seed = 0x67616d31;
    const Chord f{41, {57, 60, 64, 67}};   // Fmaj9
    // The bass stays on 41 while the voices above it move to G; their B natural (59) gives the
    // Lydian colour.
    const Chord gf{41, {55, 59, 62, 69}};  // G/F
    const Chord am{45, {55, 60, 64, 71}};  // Am9
    const Chord dm{38, {53, 57, 64, 72}};  // Dm9
    const Chord bb{46, {53, 57, 62, 69}};  // Bbmaj7
    const Chord c{48, {55, 62, 64, 69}};   // C6/9
    s.progression = {f, gf, am, dm, bb, c};
    s.chord_s = 11.2;
    s.final_chord = {41, {57, 60, 64, 67}};
    s.final_s = 16;
    // Skips B and B flat, because one chord holds the natural (59) and another the flat (46).
    s.bell_scale = {72, 74, 77, 79, 81, 84, 86, 89};
    s.bell_gap_s = 3.4;
    s.bell_ratio = 2.0;
    s.step_s = 11.2 / 32.0;
    s.pluck_pattern = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3};
    s.pad_cutoff_lo = 900;
    s.pad_cutoff_hi = 2600;
    s.sweep_cycles = 6;
    s.bells = {
        {{0, 0}, {0.08, 0.3}, {0.2, 0.8}, {0.45, 0.5}, {0.6, 1.0}, {0.9, 0.6}, {0.93, 0}, {1, 0}}};
    s.plucks = {{{0, 0},
                 {0.18, 0},
                 {0.24, 0.7},
                 {0.4, 0.7},
                 {0.46, 0},
                 {0.62, 0},
                 {0.68, 0.8},
                 {0.85, 0.8},
                 {0.9, 0},
                 {1, 0}}};
    s.air = {{{0, 0.2}, {0.3, 0.8}, {0.7, 1.0}, {1, 0.2}}};
    s.brightness = {{{0, 0.3}, {0.4, 0.8}, {0.7, 1.0}, {1, 0.3}}};
    return s;
}

// E Dorian, deep and slow, the most spacious.
MusicScore game2() {
    MusicScore s;
    s.length_ms = 198000;
    s.seed = 0x67616d32;
    const Chord em{40, {54, 59, 62, 67}};  // Em9
    // The C sharp (61) is the raised sixth that makes the mode Dorian; the chord after it has C
    // natural in the bass, and the bell scale avoids both.
    const Chord a{45, {55, 61, 64, 71}};   // A9
    const Chord c{48, {52, 59, 62, 67}};   // Cmaj9
    const Chord d{38, {54, 57, 64, 69}};   // Dadd9
    const Chord bm{47, {54, 57, 62, 64}};  // Bm11
    s.progression = {em, a, c, d, em, bm, c, d};
    // The 183 s before the final chord hold exactly fifteen chords of this length.
    s.chord_s = 12.2;
    s.final_chord = {40, {54, 59, 62, 67}};
    s.final_s = 15;
    s.bell_scale = {71, 74, 76, 79, 81, 83, 86, 88};
    s.bell_gap_s = 4.8;
    s.step_s = 12.2 / 28.0;
    s.pluck_pattern = {0, 2, 4, 3, 1, 3, 5, 4, 2};
    s.pad_cutoff_lo = 700;
    s.pad_cutoff_hi = 1950;
    s.sweep_cycles = 4;
    s.reverb_s = 8.0;
    s.bells = {{{0, 0},
                {0.05, 0.4},
                {0.3, 0.9},
                {0.55, 0.5},
                {0.75, 1.0},
                {0.91, 0.6},
                {0.94, 0},
                {1, 0}}};
    s.plucks = {{{0, 0}, {0.36, 0}, {0.42, 0.7}, {0.64, 0.7}, {0.7, 0}, {1, 0}}};
    s.air = {{{0, 0.5}, {0.5, 1.0}, {1, 0.3}}};
    s.brightness = {{{0, 0.2}, {0.5, 0.9}, {0.8, 0.7}, {1, 0.2}}};
    return s;
}

}  // namespace

// The match is exact and case-sensitive. A new track needs a line here as well as a builder.
MusicScore music_score(const std::string& file_name) {
    if (file_name == "menu.ogg") return menu();
    if (file_name == "game-0.ogg") return game0();
    if (file_name == "game-1.ogg") return game1();
    if (file_name == "game-2.ogg") return game2();
    return {};
}

}  // namespace gen::audio
