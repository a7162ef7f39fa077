/*
 * Turns note descriptions into samples and adds them to a stereo bus, so overlapping notes simply
 * sum. Each renderer converts its times to frames, sets up its oscillators or filters, then runs
 * one loop that makes a sample, shapes it with an envelope and adds it at the start frame plus the
 * loop index. Nothing is kept between calls except the bus and the caller's Rng. The pad and the
 * swoosh draw from that generator, so the order of those calls changes the sound.
 */
#include "tools/gen_audio/Voices.h"

#include <algorithm>
#include <cmath>

#include "tools/gen_audio/Dsp.h"

namespace gen::audio {

namespace {

// A sine by rotating a unit phasor: one multiply-add per sample instead of
// a call to sin, renormalised now and then against rounding drift.
class SineOsc {
public:
    SineOsc(double hz, double phase)
        : c_(std::cos(phase)),
          s_(std::sin(phase)),
          cr_(std::cos(kTwoPi * hz / kRate)),
          sr_(std::sin(kTwoPi * hz / kRate)) {}

    // Returns the sine before turning the phasor, so the first call gives the sine of the starting
    // phase. The new cosine waits in nc because the sine update still needs the old one.
    double next() {
        double y = s_;
        double nc = c_ * cr_ - s_ * sr_;
        s_ = s_ * cr_ + c_ * sr_;
        c_ = nc;
        if (++count_ == 2048) {
            count_ = 0;
            double m = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= m;
            s_ *= m;
        }
        return y;
    }

private:
    double c_, s_, cr_, sr_;
    int count_ = 0;
};

// Attack, hold and release envelope with raised-cosine edges.
double swell(double t, double attack, double hold, double release) {
    // Hold counts from the start of the note, not from the end of the attack, and the two factors
    // may overlap. With attack 2, hold 1 and release 3, the fade begins at 1 s, halfway through
    // the attack time, and reaches zero at 4 s.
    double e = attack > 0 ? smooth_step(t / attack) : 1.0;
    if (t > hold) e *= 1.0 - smooth_step((t - hold) / release);
    return e;
}

// A negative start moves the whole note to frame 0 instead of cutting off its beginning.
std::size_t start_frame(double s) { return seconds_to_frames(std::max(0.0, s)); }

}  // namespace

void pan_gains(double pan, double& left, double& right) {
    // The pan becomes an angle from 0 to a quarter turn, so the squared gains sum to 1; at the
    // centre both are about 0.707.
    double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    left = std::cos(a);
    right = std::sin(a);
}

void render_pad(Stereo& bus, const PadNote& n, Rng& rng) {
    const double hz = midi_to_hz(n.note);
    const double spread = rng.range(5.0, 9.0);
    struct Saw {
        BlepSaw osc;
        double hz, gl, gr, vib_rate, vib_phase;
    };
    // The braces evaluate their draws from left to right, so inserting or moving one changes the
    // values that later draws receive.
    Saw saws[3] = {
        {BlepSaw(rng.uniform()), hz * cents(-spread), 0, 0, rng.range(0.11, 0.23),
         rng.range(0, kTwoPi)},
        {BlepSaw(rng.uniform()), hz * cents(rng.range(-1.5, 1.5)), 0, 0, rng.range(0.13, 0.29),
         rng.range(0, kTwoPi)},
        {BlepSaw(rng.uniform()), hz * cents(spread), 0, 0, rng.range(0.17, 0.31),
         rng.range(0, kTwoPi)},
    };
    pan_gains(-0.75, saws[0].gl, saws[0].gr);
    pan_gains(0.0, saws[1].gl, saws[1].gr);
    pan_gains(0.75, saws[2].gl, saws[2].gr);
    SineOsc body(hz, rng.range(0, kTwoPi));

    const std::size_t first = start_frame(n.start_s);
    const std::size_t frames = seconds_to_frames(n.hold_s + n.release_s);
    // With saws that peak at 1, one channel could reach 0.98 + 0.71 + 0.20 + 0.9 = 2.79; the
    // quarter brings that down to about 0.7 of the note's gain.
    const double gain = n.gain * 0.25;
    double inc[3] = {};
    for (std::size_t i = 0; i < frames; ++i) {
        // The drift moves slowly, so it is recomputed every 32 samples.
        if ((i & 31) == 0) {
            double t = static_cast<double>(i) / kRate;
            for (int k = 0; k < 3; ++k) {
                // A depth of 0.0011 bends the pitch by about 2 cents either way. The block also
                // runs at i = 0, which sets inc before its first use.
                double vib =
                    1.0 + 0.0011 * std::sin(saws[k].vib_phase + kTwoPi * saws[k].vib_rate * t);
                inc[k] = saws[k].hz * vib / kRate;
            }
        }
        double t = static_cast<double>(i) / kRate;
        double e = gain * swell(t, n.attack_s, n.hold_s, n.release_s);
        double l = 0, r = 0;
        for (int k = 0; k < 3; ++k) {
            double y = saws[k].osc.next(inc[k]);
            l += y * saws[k].gl;
            r += y * saws[k].gr;
        }
        double b = 0.9 * body.next();
        bus.add(first + i, e * (l + b), e * (r + b));
    }
}

void render_bell(Stereo& bus, const BellNote& n) {
    const double hz = midi_to_hz(n.note);
    const std::size_t first = start_frame(n.start_s);
    // Seven decay times bring the level down to e^-7, about 0.0009 of the strike.
    const std::size_t frames = seconds_to_frames(n.decay_s * 7.0);
    double gl, gr;
    pan_gains(n.pan, gl, gr);
    const double car = kTwoPi * hz / kRate;
    const double mod = car * n.ratio;
    const double level_fall = std::exp(-1.0 / (n.decay_s * kRate));
    // The index falls four times as fast as the level: after one decay_s the level is at 0.37 of
    // its start, the index at 0.018.
    const double index_fall = std::exp(-1.0 / (n.decay_s * 0.25 * kRate));
    // A faint partial a little above the octave gives the glassy shimmer of
    // a struck bar; it dies away first.
    const double shimmer = car * 2.76;
    const double shimmer_fall = std::exp(-1.0 / (n.decay_s * 0.35 * kRate));
    double level = n.gain, index = n.index, sh = 0.18 * n.gain;
    const std::size_t attack = seconds_to_frames(0.004);
    for (std::size_t i = 0; i < frames; ++i) {
        double x = static_cast<double>(i);
        double y =
            std::sin(car * x + index * std::sin(mod * x)) * level + std::sin(shimmer * x) * sh;
        if (i < attack) y *= smooth_step(x / attack);
        // The last tenth of the note eases to zero so that it ends silently.
        if (i > frames * 9 / 10) y *= 1.0 - smooth_step((x - frames * 0.9) / (frames * 0.1));
        bus.add(first + i, y * gl, y * gr);
        level *= level_fall;
        index *= index_fall;
        sh *= shimmer_fall;
    }
}

void render_pluck(Stereo& bus, const PluckNote& n) {
    const double hz = midi_to_hz(n.note);
    const std::size_t first = start_frame(n.start_s);
    const std::size_t frames = seconds_to_frames(n.decay_s * 7.0);
    double gl, gr;
    pan_gains(n.pan, gl, gr);
    const double w = kTwoPi * hz / kRate;
    const double level_fall = std::exp(-1.0 / (n.decay_s * kRate));
    // This time is fixed, so long and short plucks lose their bright onset equally fast: the index
    // drops from 1.1 to about 0.4 in 0.09 s.
    const double index_fall = std::exp(-1.0 / (0.09 * kRate));
    double level = n.gain, index = 1.1;
    const std::size_t attack = seconds_to_frames(0.006);
    for (std::size_t i = 0; i < frames; ++i) {
        double x = static_cast<double>(i);
        double y = std::sin(w * x + index * std::sin(w * x)) * level;
        if (i < attack) y *= smooth_step(x / attack);
        if (i > frames * 9 / 10) y *= 1.0 - smooth_step((x - frames * 0.9) / (frames * 0.1));
        bus.add(first + i, y * gl, y * gr);
        level *= level_fall;
        index *= index_fall;
    }
}

void render_bass(Stereo& bus, const BassNote& n) {
    const double hz = midi_to_hz(n.note);
    SineOsc fundamental(hz, 0.0);
    SineOsc octave(hz * 2.0, 0.0);
    const std::size_t first = start_frame(n.start_s);
    const std::size_t frames = seconds_to_frames(n.hold_s + n.release_s);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        double e = n.gain * swell(t, n.attack_s, n.hold_s, n.release_s);
        double y = e * (fundamental.next() + 0.18 * octave.next());
        // Both channels get the full value, whereas a voice sent through pan_gains at the centre
        // gets 0.707 of it in each.
        bus.add(first + i, y, y);
    }
}

void render_tone(Stereo& bus, const ToneNote& n) {
    const std::size_t first = start_frame(n.start_s);
    const std::size_t frames = seconds_to_frames(n.length_s);
    double gl, gr;
    pan_gains(n.pan, gl, gr);
    // At least one frame, so a zero glide does not divide by zero; it reaches hz_to on the second
    // sample.
    const double glide_frames = std::max(1.0, n.glide_s * kRate);
    // Both frequencies must be above zero for the logarithm; equal ones give 0 and a steady pitch.
    const double ratio = std::log(n.hz_to / n.hz_from);
    const double fall = std::exp(-1.0 / (n.decay_s * kRate));
    double phase = 0, level = n.gain;
    const double attack = std::max(1.0, n.attack_s * kRate);
    const double tail = frames * 0.15;
    for (std::size_t i = 0; i < frames; ++i) {
        double x = static_cast<double>(i);
        double g = std::min(1.0, x / glide_frames);
        // The glide slows as it nears its target. From 400 to 100 Hz, g = 0.5 has covered 0.75 of
        // the logarithmic distance, which gives about 141 Hz.
        double hz = n.hz_from * std::exp(ratio * (1.0 - (1.0 - g) * (1.0 - g)));
        // Summing the steps keeps the wave continuous while hz changes; computing hz times x
        // afresh would make the phase jump.
        phase += kTwoPi * hz / kRate;
        double y =
            std::sin(phase) + n.second * std::sin(2.0 * phase) + n.third * std::sin(3.0 * phase);
        y *= level * smooth_step(x / attack);
        if (x > frames - tail) y *= 1.0 - smooth_step((x - (frames - tail)) / tail);
        bus.add(first + i, y * gl, y * gr);
        // The decay waits for the attack to finish, so the tone reaches its full gain first.
        if (x >= attack) level *= fall;
    }
}

void render_swoosh(Stereo& bus, const SwooshNote& n, Rng& rng) {
    const std::size_t first = start_frame(n.start_s);
    const std::size_t frames = seconds_to_frames(n.length_s);
    // A band-pass and then a low-pass an octave above it: the noise keeps
    // its body and loses the hiss that would make it harsh.
    Svf band_l, band_r, soft_l, soft_r;
    const double ratio = std::log(n.hz_to / n.hz_from);
    for (std::size_t i = 0; i < frames; ++i) {
        double p = static_cast<double>(i) / frames;
        if ((i & 15) == 0) {
            double hz = n.hz_from * std::exp(ratio * p);
            band_l.set(hz, n.q, kRate);
            band_r.set(hz * 1.04, n.q, kRate);
            soft_l.set(hz * 2.0, 0.7, kRate);
            soft_r.set(hz * 2.08, 0.7, kRate);
        }
        // Rises smoothly to its peak, then falls smoothly to zero.
        double e = p < n.peak_at ? smooth_step(p / n.peak_at)
                                 : 1.0 - smooth_step((p - n.peak_at) / (1.0 - n.peak_at));
        band_l.process(rng.noise());
        band_r.process(rng.noise());
        // The low-pass filters read the band output of this same sample, so the band filters have
        // to run first.
        soft_l.process(band_l.band());
        soft_r.process(band_r.band());
        double gl, gr;
        pan_gains(n.pan_from + (n.pan_to - n.pan_from) * p, gl, gr);
        // The factor 1.41 offsets the 0.707 of a centred pan, giving a gain close to 1 there.
        bus.add(first + i, n.gain * e * soft_l.low() * gl * 1.41,
                n.gain * e * soft_r.low() * gr * 1.41);
    }
}

}  // namespace gen::audio
