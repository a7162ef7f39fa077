#include "tools/gen_audio/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "tools/gen_audio/Dsp.h"
#include "tools/gen_audio/Reverb.h"
#include "tools/gen_audio/Rng.h"
#include "tools/gen_audio/Voices.h"

namespace gen::audio {

namespace {

using Recipe = void (*)(Stereo&, Rng&);

// A hover must not tire on the hundredth play: a soft, high tick with a
// breath of air and no low end.
void button_over(Stereo& b, Rng& rng) {
    ToneNote t;
    t.hz_from = 1900;
    t.hz_to = 1750;
    t.glide_s = 0.03;
    t.attack_s = 0.002;
    t.decay_s = 0.014;
    t.length_s = 0.08;
    t.gain = 0.7;
    render_tone(b, t);
    SwooshNote a;
    a.length_s = 0.06;
    a.hz_from = 3200;
    a.hz_to = 4000;
    a.q = 1.8;
    a.peak_at = 0.2;
    a.gain = 0.25;
    render_swoosh(b, a, rng);
}

// A crisp, rounded click: a pitch-dropping knock over a very short tap.
void button_down(Stereo& b, Rng& rng) {
    ToneNote t;
    t.hz_from = 1500;
    t.hz_to = 720;
    t.glide_s = 0.025;
    t.attack_s = 0.001;
    t.decay_s = 0.022;
    t.length_s = 0.1;
    t.second = 0.25;
    render_tone(b, t);
    SwooshNote tap;
    tap.length_s = 0.014;
    tap.hz_from = 3200;
    tap.hz_to = 2200;
    tap.q = 0.9;
    tap.peak_at = 0.1;
    tap.gain = 0.6;
    render_swoosh(b, tap, rng);
}

// The letters swap their stars: two crossing whooshes and a scatter of
// tiny glints.
void scatter(Stereo& b, Rng& rng) {
    SwooshNote up;
    up.length_s = 0.42;
    up.hz_from = 600;
    up.hz_to = 3200;
    up.q = 2.5;
    up.peak_at = 0.4;
    up.pan_from = -0.6;
    up.pan_to = 0.6;
    render_swoosh(b, up, rng);
    SwooshNote down = up;
    down.start_s = 0.05;
    down.length_s = 0.36;
    down.hz_from = 2400;
    down.hz_to = 900;
    down.gain = 0.6;
    down.pan_from = 0.6;
    down.pan_to = -0.6;
    render_swoosh(b, down, rng);
    const int glints[] = {88, 91, 93, 95, 98, 100};
    for (int i = 0; i < 6; ++i) {
        BellNote g;
        g.start_s = 0.04 + i * 0.05 + rng.range(0.0, 0.02);
        g.note = glints[rng.below(6)];
        g.gain = 0.12;
        g.pan = rng.range(-0.7, 0.7);
        g.decay_s = 0.05;
        g.ratio = 2.0;
        g.index = 0.5;
        render_bell(b, g);
    }
}

// The word's letters close up: a short rising slide.
void slide(Stereo& b, Rng& rng) {
    SwooshNote s;
    s.length_s = 0.2;
    s.hz_from = 900;
    s.hz_to = 1900;
    s.q = 3.0;
    s.peak_at = 0.35;
    s.gain = 0.8;
    render_swoosh(b, s, rng);
    ToneNote t;
    t.hz_from = 520;
    t.hz_to = 720;
    t.glide_s = 0.15;
    t.attack_s = 0.01;
    t.decay_s = 0.07;
    t.length_s = 0.2;
    t.gain = 0.25;
    render_tone(b, t);
}

// The letters fly home: a falling swoosh.
void clear(Stereo& b, Rng& rng) {
    SwooshNote s;
    s.length_s = 0.3;
    s.hz_from = 3500;
    s.hz_to = 500;
    s.q = 2.0;
    s.peak_at = 0.25;
    s.pan_from = 0.2;
    s.pan_to = -0.2;
    render_swoosh(b, s, rng);
    ToneNote t;
    t.hz_from = 900;
    t.hz_to = 360;
    t.glide_s = 0.25;
    t.attack_s = 0.01;
    t.decay_s = 0.1;
    t.length_s = 0.3;
    t.gain = 0.22;
    render_tone(b, t);
}

// The last word comes back: a swoosh that swells instead of fading, like a
// sound played backwards, ending on a small rising blip.
void previous(Stereo& b, Rng& rng) {
    SwooshNote s;
    s.length_s = 0.3;
    s.hz_from = 500;
    s.hz_to = 3000;
    s.q = 3.0;
    s.peak_at = 0.82;
    s.gain = 0.9;
    s.pan_from = -0.2;
    s.pan_to = 0.2;
    render_swoosh(b, s, rng);
    ToneNote t;
    t.start_s = 0.05;
    t.hz_from = 420;
    t.hz_to = 900;
    t.glide_s = 0.22;
    t.attack_s = 0.2;
    t.decay_s = 0.03;
    t.length_s = 0.27;
    t.gain = 0.3;
    render_tone(b, t);
}

// The round is won: a bright rising arpeggio that opens into a ringing chord.
void qualified(Stereo& b, Rng&) {
    const int run[] = {74, 78, 81, 86};
    for (int i = 0; i < 4; ++i) {
        BellNote n;
        n.start_s = i * 0.09;
        n.note = run[i];
        n.gain = 0.5;
        n.pan = -0.45 + 0.3 * i;
        n.decay_s = 0.45;
        n.ratio = 2.0;
        n.index = 1.8;
        render_bell(b, n);
        PluckNote p;
        p.start_s = n.start_s;
        p.note = run[i] - 12;
        p.gain = 0.3;
        p.pan = n.pan;
        p.decay_s = 0.3;
        render_pluck(b, p);
    }
    const int chord[] = {74, 78, 81, 86, 90};
    for (int i = 0; i < 5; ++i) {
        BellNote n;
        n.start_s = 0.38 + i * 0.012;
        n.note = chord[i];
        n.gain = 0.32;
        n.pan = -0.6 + 0.3 * i;
        n.decay_s = 0.42;
        n.ratio = 2.0;
        n.index = 1.4;
        render_bell(b, n);
    }
    BassNote warm;
    warm.start_s = 0.36;
    warm.attack_s = 0.08;
    warm.hold_s = 0.5;
    warm.release_s = 0.6;
    warm.note = 62;
    warm.gain = 0.22;
    render_bass(b, warm);
}

// The round is lost: a gentle falling line over a minor chord.
void game_over(Stereo& b, Rng&) {
    const int line[] = {67, 63, 62, 60};
    for (int i = 0; i < 4; ++i) {
        PluckNote p;
        p.start_s = i * 0.34;
        p.note = line[i];
        p.gain = 0.55;
        p.pan = 0.3 - 0.2 * i;
        p.decay_s = i == 3 ? 0.8 : 0.45;
        render_pluck(b, p);
    }
    const int chord[] = {48, 55, 60, 63};
    for (int note : chord) {
        BassNote n;
        n.start_s = 0.95;
        n.attack_s = 0.35;
        n.hold_s = 0.65;
        n.release_s = 0.75;
        n.note = note;
        n.gain = 0.14;
        render_bass(b, n);
    }
}

// Not a word: a soft, low two-note "uh-uh", rounded rather than buzzing.
void not_in_dict(Stereo& b, Rng&) {
    const double hz[] = {311, 247};
    for (int i = 0; i < 2; ++i) {
        ToneNote t;
        t.start_s = i * 0.16;
        t.hz_from = hz[i];
        t.hz_to = hz[i] * 0.97;
        t.glide_s = 0.12;
        t.attack_s = 0.008;
        t.decay_s = 0.09;
        t.length_s = 0.19;
        t.second = 0.4;
        t.third = 0.22;
        render_tone(b, t);
    }
}

// Already found: one dull, mild knock.
void already_used(Stereo& b, Rng&) {
    ToneNote t;
    t.hz_from = 330;
    t.hz_to = 215;
    t.glide_s = 0.07;
    t.attack_s = 0.004;
    t.decay_s = 0.07;
    t.length_s = 0.3;
    t.second = 0.18;
    render_tone(b, t);
}

// A new word: two rising chime notes.
void word_is_good(Stereo& b, Rng&) {
    const int notes[] = {79, 86};
    for (int i = 0; i < 2; ++i) {
        BellNote n;
        n.start_s = i * 0.085;
        n.note = notes[i];
        n.gain = 0.5;
        n.pan = i ? 0.25 : -0.25;
        n.decay_s = 0.28;
        n.index = 1.2;
        render_bell(b, n);
        PluckNote p;
        p.start_s = n.start_s;
        p.note = notes[i] - 12;
        p.gain = 0.25;
        p.pan = n.pan;
        p.decay_s = 0.2;
        render_pluck(b, p);
    }
}

// The star word: a quick arpeggio up and a shower of high glints.
void word_is_star(Stereo& b, Rng& rng) {
    const int run[] = {81, 85, 88, 93};
    for (int i = 0; i < 4; ++i) {
        BellNote n;
        n.start_s = i * 0.06;
        n.note = run[i];
        n.gain = 0.42;
        n.pan = -0.4 + 0.27 * i;
        n.decay_s = 0.3;
        n.index = 1.3;
        render_bell(b, n);
    }
    const int glints[] = {93, 95, 97, 100, 102, 105};
    for (int i = 0; i < 9; ++i) {
        BellNote g;
        g.start_s = 0.2 + i * 0.05 + rng.range(0.0, 0.03);
        g.note = glints[rng.below(6)];
        g.gain = 0.14 * (1.0 - i / 12.0);
        g.pan = rng.range(-0.8, 0.8);
        g.decay_s = 0.09;
        g.ratio = 2.0;
        g.index = 0.5;
        render_bell(b, g);
    }
}

// The longest word: a two-octave run that lands on a full, warm chord.
void word_is_longest(Stereo& b, Rng&) {
    const int run[] = {62, 66, 69, 74, 78, 81, 86};
    for (int i = 0; i < 7; ++i) {
        BellNote n;
        n.start_s = i * 0.055;
        n.note = run[i];
        n.gain = 0.38;
        n.pan = -0.6 + 0.2 * i;
        n.decay_s = 0.3;
        n.ratio = 2.0;
        n.index = 1.5;
        render_bell(b, n);
    }
    const int chord[] = {74, 78, 81, 86};
    for (int i = 0; i < 4; ++i) {
        BellNote n;
        n.start_s = 0.4 + i * 0.01;
        n.note = chord[i];
        n.gain = 0.3;
        n.pan = -0.45 + 0.3 * i;
        n.decay_s = 0.5;
        n.ratio = 2.0;
        n.index = 1.2;
        render_bell(b, n);
    }
    const int warm[] = {50, 62, 69};
    for (int note : warm) {
        BassNote n;
        n.start_s = 0.38;
        n.attack_s = 0.12;
        n.hold_s = 0.45;
        n.release_s = 0.45;
        n.note = note;
        n.gain = 0.12;
        render_bass(b, n);
    }
}

// Time is up: a soft, low gong.
void times_up(Stereo& b, Rng&) {
    const double notes[] = {50, 57, 62};
    const double gains[] = {0.6, 0.3, 0.2};
    for (int i = 0; i < 3; ++i) {
        BellNote n;
        n.note = notes[i];
        n.gain = gains[i];
        n.decay_s = 0.32;
        n.ratio = 1.4;
        n.index = 2.2;
        render_bell(b, n);
    }
}

// Two ticks a second apart, the second a step lower: played five times in
// a row they count down the last ten seconds.
void ten_seconds_left(Stereo& b, Rng&) {
    const double hz[] = {1320, 1110};
    for (int i = 0; i < 2; ++i) {
        ToneNote t;
        t.start_s = i * 1.0;
        t.hz_from = hz[i] * 1.02;
        t.hz_to = hz[i];
        t.glide_s = 0.01;
        t.attack_s = 0.002;
        t.decay_s = 0.04;
        t.length_s = 0.3;
        t.second = 0.3;
        t.gain = 0.8;
        render_tone(b, t);
        ToneNote body = t;
        body.hz_from = hz[i] * 0.51;
        body.hz_to = hz[i] * 0.5;
        body.second = 0;
        body.decay_s = 0.05;
        body.gain = 0.35;
        render_tone(b, body);
    }
}

// The same countdown for a round already won: a calm chime each second.
void ten_seconds_left_ok(Stereo& b, Rng&) {
    const int notes[] = {81, 76};
    for (int i = 0; i < 2; ++i) {
        BellNote n;
        n.start_s = i * 1.0;
        n.note = notes[i];
        n.gain = 0.5;
        n.decay_s = 0.16;
        n.index = 0.9;
        render_bell(b, n);
        PluckNote p;
        p.start_s = n.start_s;
        p.note = notes[i] - 12;
        p.gain = 0.35;
        p.decay_s = 0.12;
        render_pluck(b, p);
    }
}

struct EffectRecipe {
    const char* name;
    Recipe render;
    double peak;    // level of the loudest sample
    double room;    // share of reverb mixed in
    double room_s;  // its decay time
};

// Peaks stay well below full scale: the game scales some effects down
// further, and several may sound at once.
constexpr EffectRecipe kRecipes[] = {
    {"button_over.wav", button_over, 0.32, 0.08, 0.3},
    {"button_down.wav", button_down, 0.55, 0.08, 0.3},
    {"scatter.wav", scatter, 0.6, 0.2, 0.8},
    {"slide.wav", slide, 0.5, 0.12, 0.5},
    {"clear.wav", clear, 0.55, 0.15, 0.6},
    {"previous.wav", previous, 0.55, 0.15, 0.6},
    {"qualified.wav", qualified, 0.7, 0.3, 1.4},
    {"game_over.wav", game_over, 0.6, 0.3, 1.6},
    {"not_in_dict.wav", not_in_dict, 0.55, 0.1, 0.5},
    {"already_used.wav", already_used, 0.5, 0.1, 0.5},
    {"word_is_good.wav", word_is_good, 0.65, 0.25, 1.0},
    {"word_is_star.wav", word_is_star, 0.7, 0.3, 1.2},
    {"word_is_longest.wav", word_is_longest, 0.75, 0.3, 1.4},
    {"times_up.wav", times_up, 0.6, 0.3, 1.2},
    {"10_seconds_left.wav", ten_seconds_left, 0.6, 0.1, 0.35},
    {"10_seconds_left_ok.wav", ten_seconds_left_ok, 0.6, 0.15, 0.4},
};

void add_room(Stereo& b, double share, double decay_s) {
    Stereo wet = b;
    ReverbSettings s;
    s.decay_s = decay_s;
    s.damping_hz = 5000;
    s.predelay_ms = 8;
    s.size = 0.6;
    Reverb(s).process(wet);
    b.mix_from(wet, share);
}

// Starts at zero and eases into silence over the last stretch, so neither
// edge clicks, then scales to the recipe's peak.
void finish(Stereo& b, double peak_level) {
    const std::size_t n = b.size();
    // A fifth of the sound, at most 300 ms: long enough that ringing
    // tails die away instead of stopping.
    const std::size_t out = std::clamp<std::size_t>(n / 5, 2, seconds_to_frames(0.3));
    const std::size_t in = seconds_to_frames(0.001);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < in) g = smooth_step(static_cast<double>(i) / in);
        if (i >= n - out) g *= 1.0 - smooth_step(static_cast<double>(i - (n - out)) / (out - 1));
        b.l[i] = static_cast<float>(b.l[i] * g);
        b.r[i] = static_cast<float>(b.r[i] * g);
    }
    double peak = 0;
    for (std::size_t i = 0; i < n; ++i)
        peak = std::max(
            {peak, std::fabs(static_cast<double>(b.l[i])), std::fabs(static_cast<double>(b.r[i]))});
    if (peak <= 0) return;
    double gain = peak_level / peak;
    for (std::size_t i = 0; i < n; ++i) {
        b.l[i] = static_cast<float>(b.l[i] * gain);
        b.r[i] = static_cast<float>(b.r[i] * gain);
    }
}

}  // namespace

bool render_effect(const std::string& name, unsigned length_ms, Stereo& out) {
    for (std::size_t i = 0; i < sizeof kRecipes / sizeof kRecipes[0]; ++i) {
        const EffectRecipe& r = kRecipes[i];
        if (name != r.name) continue;
        out = Stereo(ms_to_frames(length_ms));
        Rng rng(0x5eed0000 + i);
        r.render(out, rng);
        add_room(out, r.room, r.room_s);
        finish(out, r.peak);
        return true;
    }
    return false;
}

}  // namespace gen::audio
