// Building blocks of the synthesizer: oscillators, filters and envelope
// shapes. All of them are plain values updated one sample at a time, so a
// voice or a bus owns its own state and threads never share any.
#pragma once

#include <cmath>

namespace gen::audio {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double cents(double c) { return std::pow(2.0, c / 1200.0); }
inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// Raised-cosine ramp from 0 at x <= 0 to 1 at x >= 1: smooth at both ends,
// so fades never start or stop with a corner.
inline double smooth_step(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Sawtooth with polyBLEP edges: the corrections keep the harmonics that
// would fold back below half the sample rate small.
class BlepSaw {
public:
    explicit BlepSaw(double phase = 0.0) : phase_(phase) {}

    double next(double increment) {
        double y = 2.0 * phase_ - 1.0 - blep(phase_, increment);
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return y;
    }

private:
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_;
};

// Topology-preserving state-variable filter: stable under fast cutoff
// changes, which the slowly sweeping pad and noise filters rely on.
class Svf {
public:
    void set(double cutoff_hz, double q, double rate) {
        double g = std::tan(kPi * std::fmin(cutoff_hz, 0.45 * rate) / rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    void process(double x) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = x - k_ * v1 - v2;
    }

    double low() const { return low_; }
    double band() const { return band_; }
    double high() const { return high_; }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// One-pole low-pass: the damping inside the reverb and delay loops.
class OnePole {
public:
    void set(double cutoff_hz, double rate) { a_ = std::exp(-kTwoPi * cutoff_hz / rate); }
    double process(double x) { return y_ = x + a_ * (y_ - x); }

private:
    double a_ = 0.0;
    double y_ = 0.0;
};

}  // namespace gen::audio
