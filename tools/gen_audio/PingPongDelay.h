// A ping-pong echo: the bells and plucks answer themselves from side to
// side, each echo a little darker than the one before.
#pragma once

#include <vector>

#include "tools/gen_audio/Buffers.h"
#include "tools/gen_audio/Dsp.h"

namespace gen::audio {

class PingPongDelay {
public:
    PingPongDelay(double delay_s, double feedback, double damping_hz);

    // Replaces the buffer with the echoes alone. A circular buffer first runs
    // its own last seconds through the line, so the echoes of its end sound
    // at its start.
    void process(Stereo& buffer);

private:
    double step(double in, double& out_r);

    std::vector<float> left_, right_;
    std::size_t pos_ = 0;
    double feedback_;
    OnePole damp_l_, damp_r_;
    double warmup_s_;
};

}  // namespace gen::audio
