#include "tools/gen_audio/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/gen_audio/Dsp.h"
#include "tools/gen_audio/PingPongDelay.h"
#include "tools/gen_audio/Reverb.h"
#include "tools/gen_audio/Rng.h"
#include "tools/gen_audio/Voices.h"

namespace gen::audio {

namespace {

// The balance of the layers in the mix: the pad carries the harmony, bells
// and plucks sit clearly on top, the air is felt more than heard.
constexpr double kPadDry = 1.0, kPadWet = 0.5;
constexpr double kBassDry = 1.0;
constexpr double kSparkleDry = 0.6, kSparkleWet = 0.8;
constexpr double kEchoDry = 0.35, kEchoWet = 0.4;
constexpr double kAirDry = 1.0, kAirWet = 0.6;
constexpr double kReverb = 0.6;

struct TimedChord {
    double start_s;
    double length_s;
    const Chord* chord;
};

// The chords in order with their times. A looping track fills its length
// with whole chords; a track that ends keeps room for its final chord.
std::vector<TimedChord> chord_timeline(const MusicScore& s, double length_s) {
    std::vector<TimedChord> out;
    double body = s.loops ? length_s : length_s - s.final_s;
    int count = std::max(1, static_cast<int>(std::lround(body / s.chord_s)));
    double each = body / count;
    for (int i = 0; i < count; ++i)
        out.push_back({i * each, each, &s.progression[i % s.progression.size()]});
    if (!s.loops) out.push_back({body, s.final_s, &s.final_chord});
    return out;
}

const TimedChord& chord_at(const std::vector<TimedChord>& timeline, double t) {
    for (const TimedChord& c : timeline)
        if (t < c.start_s + c.length_s) return c;
    return timeline.back();
}

bool is_final(const MusicScore& s, const TimedChord& c) {
    return !s.loops && c.chord == &s.final_chord;
}

// One held note of the pad or the bass: a note that the next chord keeps is
// held on instead of struck again, so common tones sing through changes.
struct Held {
    int note;
    double start_s;
    double end_s;  // when the release begins
    double attack_s;
    bool final;  // belongs to the final chord
};

template <class NotesOf>
std::vector<Held> held_notes(const MusicScore& s, const std::vector<TimedChord>& timeline,
                             double release_s, NotesOf notes_of) {
    std::vector<Held> held;
    std::vector<std::size_t> sounding;
    for (const TimedChord& c : timeline) {
        const bool last = is_final(s, c);
        // The final chord dies away before the track's last half second.
        const double end =
            last ? c.start_s + c.length_s - release_s - 0.5 : c.start_s + c.length_s + 0.3;
        std::vector<std::size_t> now;
        for (int note : notes_of(*c.chord)) {
            auto tied = std::find_if(sounding.begin(), sounding.end(),
                                     [&](std::size_t i) { return held[i].note == note; });
            std::size_t index;
            if (tied != sounding.end()) {
                index = *tied;
            } else {
                index = held.size();
                held.push_back({note, c.start_s, 0, std::min(2.8, c.length_s * 0.35), false});
            }
            held[index].end_s = end;
            held[index].final = last;
            now.push_back(index);
        }
        sounding = now;
    }
    return held;
}

void render_pads(Stereo& bus, const MusicScore& s, const std::vector<TimedChord>& timeline,
                 Rng& rng) {
    const double gain = 1.0 / std::sqrt(static_cast<double>(s.progression[0].voices.size()));
    for (const Held& h : held_notes(s, timeline, 7.0, [](const Chord& c) { return c.voices; })) {
        PadNote n;
        n.start_s = h.start_s;
        n.attack_s = h.attack_s;
        n.release_s = h.final ? 7.0 : 3.6;
        n.hold_s = h.end_s - h.start_s;
        n.note = h.note;
        n.gain = gain;
        render_pad(bus, n, rng);
    }
}

void render_basses(Stereo& bus, const MusicScore& s, const std::vector<TimedChord>& timeline) {
    auto bass = [](const Chord& c) { return std::vector<int>{c.bass}; };
    for (const Held& h : held_notes(s, timeline, 7.5, bass)) {
        BassNote n;
        n.start_s = h.start_s;
        n.attack_s = std::min(3.0, h.attack_s * 1.1);
        n.release_s = h.final ? 7.5 : 4.0;
        n.hold_s = h.end_s - h.start_s;
        n.note = h.note;
        n.gain = 0.14;
        render_bass(bus, n);
    }
}

// Two-stage low-pass over the pad bus whose cutoff breathes slowly with the
// track's brightness curve.
void filter_pads(Stereo& bus, const MusicScore& s) {
    const std::size_t n = bus.size();
    Svf stages[4];
    auto cutoff = [&](std::size_t i) {
        double f = static_cast<double>(i) / n;
        double sweep = 0.5 - 0.5 * std::cos(kTwoPi * s.sweep_cycles * f);
        double amount = s.brightness.at(f) * (0.35 + 0.65 * sweep);
        return s.pad_cutoff_lo * std::pow(s.pad_cutoff_hi / s.pad_cutoff_lo, amount);
    };
    auto step = [&](std::size_t i, bool store) {
        if ((i & 31) == 0) {
            double hz = cutoff(i);
            stages[0].set(hz, 0.62, kRate);
            stages[1].set(hz, 0.62, kRate);
            stages[2].set(hz, 0.62, kRate);
            stages[3].set(hz, 0.62, kRate);
        }
        stages[0].process(bus.l[i]);
        stages[1].process(stages[0].low());
        stages[2].process(bus.r[i]);
        stages[3].process(stages[2].low());
        if (store) {
            bus.l[i] = static_cast<float>(stages[1].low());
            bus.r[i] = static_cast<float>(stages[3].low());
        }
    };
    if (bus.circular)
        for (std::size_t i = n - std::min(n, seconds_to_frames(1.0)); i < n; ++i) step(i, false);
    for (std::size_t i = 0; i < n; ++i) step(i, true);
}

// Picks the bell's note: tones of the sounding chord are likelier, and
// small steps from the previous note likelier than leaps.
int pick_bell_note(const MusicScore& s, const Chord& chord, int previous, Rng& rng) {
    std::vector<double> weights;
    double total = 0;
    for (int note : s.bell_scale) {
        double w = 1.0;
        bool in_chord = (note - chord.bass) % 12 == 0;
        for (int v : chord.voices) in_chord = in_chord || (note - v) % 12 == 0;
        if (in_chord) w *= 3.0;
        int leap = std::abs(note - previous);
        if (leap == 0)
            w *= 0.15;
        else if (leap <= 5)
            w *= 2.0;
        else if (leap > 9)
            w *= 0.5;
        weights.push_back(w);
        total += w;
    }
    double pick = rng.uniform() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        pick -= weights[i];
        if (pick <= 0) return s.bell_scale[i];
    }
    return s.bell_scale.back();
}

void render_bells(Stereo& bus, const MusicScore& s, const std::vector<TimedChord>& timeline,
                  double length_s, Rng& rng) {
    const double end = s.loops ? length_s : length_s - 9.0;
    int previous = s.bell_scale[s.bell_scale.size() / 2];
    double t = 1.5;
    while (t < end) {
        double density = s.bells.at(t / length_s);
        if (density < 0.05) {
            t += 0.5;
            continue;
        }
        const Chord& chord = *chord_at(timeline, t).chord;
        // Now and then the bells answer with a short phrase.
        int notes = rng.uniform() < 0.3 ? 2 + rng.below(2) : 1;
        for (int k = 0; k < notes; ++k) {
            BellNote b;
            // On the plucks' grid, so that bells and plucks share one pulse.
            double beat = std::round(t / s.step_s) + k * (rng.uniform() < 0.5 ? 1.0 : 2.0);
            b.start_s = beat * s.step_s;
            b.note = pick_bell_note(s, chord, previous, rng);
            previous = static_cast<int>(b.note);
            b.gain = 0.6 * rng.range(0.65, 1.0) * (0.6 + 0.4 * density);
            b.pan = rng.range(-0.7, 0.7);
            b.decay_s = rng.range(1.1, 1.9);
            b.ratio = s.bell_ratio;
            b.index = rng.range(0.8, 1.6);
            render_bell(bus, b);
        }
        t += s.bell_gap_s * rng.range(0.6, 1.5) / std::max(density, 0.3);
    }
}

// The chord's pluck notes: its two highest voices an octave up, then all
// its voices two octaves up, above the pad's crowded middle.
std::vector<int> pluck_notes(const Chord& chord) {
    std::vector<int> notes;
    const std::size_t count = chord.voices.size();
    for (std::size_t i = count - 2; i < count; ++i) notes.push_back(chord.voices[i] + 12);
    for (int v : chord.voices) notes.push_back(v + 24);
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

void render_plucks(Stereo& bus, const MusicScore& s, const std::vector<TimedChord>& timeline,
                   double length_s, Rng& rng) {
    const double end = s.loops ? length_s : length_s - s.final_s;
    for (int k = 0;; ++k) {
        double t = k * s.step_s;
        if (t >= end - 0.01) break;
        double level = s.plucks.at(t / length_s);
        if (level < 0.03) continue;
        const TimedChord& tc = chord_at(timeline, t);
        std::vector<int> notes = pluck_notes(*tc.chord);
        // The pattern restarts with every chord, so each chord gets its own
        // figure instead of the tail of the previous one.
        int step = static_cast<int>(std::lround((t - tc.start_s) / s.step_s));
        int index = s.pluck_pattern[step % s.pluck_pattern.size()];
        PluckNote p;
        p.start_s = t + rng.range(0.0, 0.012);
        p.note = notes[std::min<std::size_t>(index, notes.size() - 1)];
        p.gain = 0.55 * level * (step % 4 == 0 ? 1.0 : 0.78) * rng.range(0.85, 1.0);
        p.pan = (k & 1 ? 0.35 : -0.35) + rng.range(-0.1, 0.1);
        p.decay_s = rng.range(0.4, 0.6);
        render_pluck(bus, p);
    }
}

// Breath of filtered noise. A looping track crossfades the noise that runs
// past its end into its start, so the seam hides in the crossfade.
void render_air(Stereo& bus, const MusicScore& s, Rng& rng) {
    const std::size_t n = bus.size();
    const std::size_t fade = seconds_to_frames(3.0);
    const std::size_t total = bus.circular ? n + fade : n;
    Svf fl, fr;
    for (std::size_t i = 0; i < total; ++i) {
        double f = static_cast<double>(i % n) / n;
        if ((i & 31) == 0) {
            double hz =
                700.0 * std::pow(3.6, 0.5 - 0.5 * std::cos(kTwoPi * (s.sweep_cycles + 1) * f));
            fl.set(hz, 1.2, kRate);
            fr.set(hz * 1.15, 1.2, kRate);
        }
        fl.process(rng.noise());
        fr.process(rng.noise());
        double g = 0.06 * s.air.at(f);
        if (bus.circular) {
            if (i < fade)
                g *= std::sin(0.5 * kPi * i / fade);
            else if (i >= n)
                g *= std::cos(0.5 * kPi * (i - n) / fade);
        }
        bus.add(i, g * fl.band(), g * fr.band());
    }
}

void clear(Stereo& b) {
    std::fill(b.l.begin(), b.l.end(), 0.0f);
    std::fill(b.r.begin(), b.r.end(), 0.0f);
}

// Shapes the mix with the score's level curve and brings it to a common
// loudness with headroom. A track that ends swells in over a moment and
// fades smoothly to silence over its last seconds, its final sample zero.
void master(Stereo& mix, const MusicScore& s) {
    const std::size_t n = mix.size();
    const std::size_t in = s.loops ? 0 : seconds_to_frames(0.03);
    const std::size_t out = s.loops ? 0 : seconds_to_frames(9.0);
    for (std::size_t i = 0; i < n; ++i) {
        double g = s.level.at(static_cast<double>(i) / n);
        if (i < in) g *= smooth_step(static_cast<double>(i) / in);
        if (i >= n - out) {
            double f = 1.0 - smooth_step(static_cast<double>(i - (n - out)) / (out - 1));
            g *= f * std::sqrt(f);
        }
        mix.l[i] = static_cast<float>(mix.l[i] * g);
        mix.r[i] = static_cast<float>(mix.r[i] * g);
    }
    double sum = 0, peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += mix.l[i] * mix.l[i] + mix.r[i] * mix.r[i];
        peak = std::max({peak, std::fabs(static_cast<double>(mix.l[i])),
                         std::fabs(static_cast<double>(mix.r[i]))});
    }
    double rms = std::sqrt(sum / (2.0 * n));
    double gain = std::min(0.11 / rms, 0.7 / peak);
    for (std::size_t i = 0; i < n; ++i) {
        mix.l[i] = static_cast<float>(mix.l[i] * gain);
        mix.r[i] = static_cast<float>(mix.r[i] * gain);
    }
}

}  // namespace

Stereo render_music(const MusicScore& s) {
    const std::size_t frames = ms_to_frames(s.length_ms);
    const double length_s = s.length_ms / 1000.0;
    const std::vector<TimedChord> timeline = chord_timeline(s, length_s);
    Rng rng(s.seed);

    Stereo dry(frames, s.loops), wet(frames, s.loops), layer(frames, s.loops);

    render_pads(layer, s, timeline, rng);
    filter_pads(layer, s);
    dry.mix_from(layer, kPadDry);
    wet.mix_from(layer, kPadWet);

    clear(layer);
    render_basses(layer, s, timeline);
    dry.mix_from(layer, kBassDry);

    clear(layer);
    render_bells(layer, s, timeline, length_s, rng);
    render_plucks(layer, s, timeline, length_s, rng);
    dry.mix_from(layer, kSparkleDry);
    wet.mix_from(layer, kSparkleWet);
    PingPongDelay(3.0 * s.step_s, 0.42, 3200).process(layer);
    dry.mix_from(layer, kEchoDry);
    wet.mix_from(layer, kEchoWet);

    clear(layer);
    render_air(layer, s, rng);
    dry.mix_from(layer, kAirDry);
    wet.mix_from(layer, kAirWet);

    ReverbSettings rs;
    rs.decay_s = s.reverb_s;
    rs.damping_hz = 4500;
    rs.predelay_ms = 24;
    Reverb(rs).process(wet);
    dry.mix_from(wet, kReverb);

    master(dry, s);
    return dry;
}

}  // namespace gen::audio
