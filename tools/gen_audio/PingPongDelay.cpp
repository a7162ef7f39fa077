/*
 * Sends the mono sum of the input into the left of two crossed delay lines; each line feeds the
 * other, so the echoes alternate left, right, left.
 */
#include "tools/gen_audio/PingPongDelay.h"

#include <cmath>

namespace gen::audio {

PingPongDelay::PingPongDelay(double delay_s, double feedback, double damping_hz)
    : left_(seconds_to_frames(delay_s)), right_(seconds_to_frames(delay_s)), feedback_(feedback) {
    damp_l_.set(damping_hz, kRate);
    damp_r_.set(damping_hz, kRate);
    // Echoes below -60 dB no longer matter.
    warmup_s_ = delay_s * (3.0 / -std::log10(feedback)) + 1.0;
}

double PingPongDelay::step(double in, double& out_r) {
    double out_l = left_[pos_];
    out_r = right_[pos_];
    left_[pos_] = static_cast<float>(damp_l_.process(in + out_r * feedback_));
    right_[pos_] = static_cast<float>(damp_r_.process(out_l * feedback_));
    if (++pos_ == left_.size()) pos_ = 0;
    return out_l;
}

void PingPongDelay::process(Stereo& buffer) {
    run_circular(buffer, warmup_s_, [this](double il, double ir, double& ol, double& orr) {
        ol = step(0.5 * (il + ir), orr);
    });
}

}  // namespace gen::audio
