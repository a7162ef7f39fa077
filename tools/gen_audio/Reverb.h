// A stereo feedback-delay-network reverb: the "space" around the music and
// the larger effects. Eight damped delay lines mixed by a Hadamard matrix
// give a dense, smooth tail without metallic ringing.
#pragma once

#include <array>
#include <vector>

#include "tools/gen_audio/Buffers.h"
#include "tools/gen_audio/Dsp.h"

namespace gen::audio {

struct ReverbSettings {
    double decay_s = 5.0;      // time for the tail to fall by 60 dB
    double damping_hz = 4000;  // the tail darkens above this
    double predelay_ms = 20;
    double size = 1.0;  // scales every delay length
};

class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings);

    // Replaces the buffer with the reverb's wet output. A circular buffer
    // first runs its own last seconds through the network, so the tail that
    // rings past the end is already present at the start.
    void process(Stereo& buffer);

private:
    void step(double in_l, double in_r, double& out_l, double& out_r);

    static constexpr int kLines = 8;
    struct Line {
        std::vector<float> data;
        std::size_t pos = 0;
        double gain = 0;
        OnePole damp;
    };
    struct Allpass {
        std::vector<float> data;
        std::size_t pos = 0;
        double process(double x);
    };

    std::array<Line, kLines> lines_;
    std::array<Allpass, 4> diffuse_l_, diffuse_r_;
    std::vector<float> pre_l_, pre_r_;
    std::size_t pre_pos_ = 0;
    double warmup_s_;
};

}  // namespace gen::audio
