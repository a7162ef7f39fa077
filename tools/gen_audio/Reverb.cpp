/*
 * Passes each side through a predelay and four allpasses, then into eight looping delay lines.
 * Every frame, the lines' damped outputs are tapped for the stereo result, mixed with one another
 * and written back with the new input. All this state lasts as long as the object, so a second
 * buffer would begin with the remains of the first.
 */
#include "tools/gen_audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace gen::audio {

namespace {

// Mutually prime lengths in milliseconds keep the lines' echoes from
// lining up into audible repeats.
constexpr std::array<double, 8> kLineMs = {43.1, 51.7, 61.3, 71.9, 83.3, 97.1, 109.7, 127.3};
constexpr std::array<double, 4> kDiffuseMs = {3.1, 4.7, 7.9, 11.3};
constexpr double kDiffuseGain = 0.6;

// The extra frame keeps a line from being empty even at 0 ms, as the read and write positions need
// at least one slot.
std::size_t frames_of_ms(double ms) { return static_cast<std::size_t>(ms * kRate / 1000.0) + 1; }

// In-place fast Walsh-Hadamard transform of eight values, scaled to keep
// the energy: the lossless mixing matrix of the network.
void hadamard8(std::array<double, 8>& v) {
    for (int len = 1; len < 8; len <<= 1) {
        for (int i = 0; i < 8; i += len << 1) {
            for (int j = i; j < i + len; ++j) {
                double a = v[j], b = v[j + len];
                v[j] = a + b;
                v[j + len] = a - b;
            }
        }
    }
    // A lone 1 comes out as eight values of about 0.354, whose squares again add up to 1.
    const double scale = 1.0 / std::sqrt(8.0);
    for (double& x : v) x *= scale;
}

}  // namespace

// Smears a click without colouring the spectrum: an input of 1 comes out as -0.6, then 0.64 and
// 0.384, one delay apart.
double Reverb::Allpass::process(double x) {
    double delayed = data[pos];
    double v = x + kDiffuseGain * delayed;
    data[pos] = static_cast<float>(v);
    if (++pos == data.size()) pos = 0;
    return delayed - kDiffuseGain * v;
}

Reverb::Reverb(const ReverbSettings& s) {
    for (int i = 0; i < kLines; ++i) {
        Line& line = lines_[i];
        line.data.assign(frames_of_ms(kLineMs[i] * s.size), 0.0f);
        // Gain per pass so that the tail falls 60 dB in decay_s.
        double seconds = static_cast<double>(line.data.size()) / kRate;
        // Longer lines lose more per pass, so all fade at the same rate: with a 5 s decay, 43.1 ms
        // gives about 0.942 and 127.3 ms about 0.839.
        line.gain = std::pow(10.0, -3.0 * seconds / s.decay_s);
        line.damp.set(s.damping_hz, kRate);
    }
    for (int i = 0; i < 4; ++i) {
        diffuse_l_[i].data.assign(frames_of_ms(kDiffuseMs[i] * s.size), 0.0f);
        // Slightly longer delays than on the left keep the two sides from smearing alike.
        diffuse_r_[i].data.assign(frames_of_ms(kDiffuseMs[i] * s.size * 1.13), 0.0f);
    }
    pre_l_.assign(frames_of_ms(s.predelay_ms), 0.0f);
    pre_r_.assign(pre_l_.size(), 0.0f);
    warmup_s_ = s.decay_s * 3.0 + 1.0;
}

void Reverb::step(double in_l, double in_r, double& out_l, double& out_r) {
    double l = pre_l_[pre_pos_];
    double r = pre_r_[pre_pos_];
    pre_l_[pre_pos_] = static_cast<float>(in_l);
    pre_r_[pre_pos_] = static_cast<float>(in_r);
    if (++pre_pos_ == pre_l_.size()) pre_pos_ = 0;
    for (auto& a : diffuse_l_) l = a.process(l);
    for (auto& a : diffuse_r_) r = a.process(r);

    std::array<double, kLines> v;
    for (int i = 0; i < kLines; ++i) {
        Line& line = lines_[i];
        v[i] = line.damp.process(line.data[line.pos]) * line.gain;
    }
    out_l = v[0] + v[2] - v[4] + v[6];
    out_r = v[1] + v[3] - v[5] + v[7];
    // Needs all eight outputs of this frame, hence separate loops for reading and writing.
    hadamard8(v);
    for (int i = 0; i < kLines; ++i) {
        Line& line = lines_[i];
        double in = (i & 1) ? r : l;
        line.data[line.pos] = static_cast<float>(v[i] + ((i & 2) ? -in : in) * 0.5);
        if (++line.pos == line.data.size()) line.pos = 0;
    }
}

void Reverb::process(Stereo& buffer) {
    run_circular(buffer, warmup_s_,
                 [this](double il, double ir, double& ol, double& orr) { step(il, ir, ol, orr); });
}

}  // namespace gen::audio
