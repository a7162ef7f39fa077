// Sample buffers the synthesizer renders into. A looping track's buffer is
// circular: whatever rings past its end is folded back onto its start, so
// the last sample leads straight into the first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gen::audio {

// Everything is made at the game mixer's own rate: SDL 1.2 converts other
// rates by dropping or repeating samples without filtering, which would
// add aliasing to the music and effects.
constexpr int kRate = 22050;

inline std::size_t ms_to_frames(unsigned ms) { return static_cast<std::size_t>(ms) * kRate / 1000; }
inline std::size_t seconds_to_frames(double s) { return static_cast<std::size_t>(s * kRate + 0.5); }

struct Stereo {
    explicit Stereo(std::size_t frames, bool is_circular = false)
        : l(frames), r(frames), circular(is_circular) {}

    std::size_t size() const { return l.size(); }

    // Adds one frame at index i, which may lie past the end: a circular
    // buffer wraps it, a plain one drops it.
    void add(std::size_t i, double left, double right) {
        const std::size_t n = l.size();
        if (i >= n) {
            if (!circular) return;
            i %= n;
        }
        l[i] += static_cast<float>(left);
        r[i] += static_cast<float>(right);
    }

    void mix_from(const Stereo& other, double gain) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            l[i] += static_cast<float>(other.l[i] * gain);
            r[i] += static_cast<float>(other.r[i] * gain);
        }
    }

    std::vector<float> l, r;
    bool circular;
};

// Runs a stateful processor `step` (in l, in r, out l, out r) over the
// buffer in place. A circular buffer first feeds it its own last seconds,
// output dropped, so the state at its start is the state its end leaves:
// the processed loop still joins up.
template <class Step>
void run_circular(Stereo& buffer, double warmup_s, Step step) {
    const std::size_t n = buffer.size();
    if (buffer.circular) {
        std::size_t warm = std::min(n, seconds_to_frames(warmup_s));
        double dl, dr;
        for (std::size_t i = n - warm; i < n; ++i) step(buffer.l[i], buffer.r[i], dl, dr);
    }
    for (std::size_t i = 0; i < n; ++i) {
        double ol, orr;
        step(buffer.l[i], buffer.r[i], ol, orr);
        buffer.l[i] = static_cast<float>(ol);
        buffer.r[i] = static_cast<float>(orr);
    }
}

}  // namespace gen::audio
