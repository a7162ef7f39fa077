// The nearest-neighbour walk of the scaled blitters along one axis.
//
// The walk steps with integer error terms taken from the unclipped source and
// destination lengths. A clipped blit does not restart the walk at the clip
// edge: it starts at the state the unclipped walk has at that destination
// offset, so an image cut across several dirty rectangles is sampled exactly
// as if drawn whole. The source position is held inside the source rectangle
// (and the surface): at magnifications of 4 and more the walk's last steps
// would otherwise reach one past it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace E2 {

class ScaledWalk {
public:
    // src_start/src_len: the unclipped source rectangle along this axis;
    // dst_len: the unclipped destination length (> 0); [lo, hi]: the source
    // positions that may be read; offset: the first drawn destination pixel's
    // distance from the unclipped destination start.
    ScaledWalk(int src_start, int src_len, int dst_len, int lo, int hi, int offset)
        : q_(src_len / dst_len),
          e2_(2 * (src_len - q_ * dst_len)),
          two_d_(2 * dst_len),
          d_(dst_len),
          lo_(lo),
          hi_(hi) {
        // The walk's carry lags one step behind the exact position, so after j
        // steps it has carried floor((2 (j - 1) r + D) / 2D) times (0 at j = 0).
        const int64_t r = src_len - int64_t(q_) * dst_len;
        const int64_t j = offset;
        const int64_t carries = j == 0 ? 0 : (2 * (j - 1) * r + dst_len) / (2 * int64_t(dst_len));
        pos_ = static_cast<int>(src_start + j * q_ + carries);
        err_ = static_cast<int>(2 * j * r - 2 * int64_t(dst_len) * carries);
        start_pos_ = pos_;
        start_err_ = err_;
    }

    // Back to the first drawn pixel (the column walk restarts every row).
    void restart() {
        pos_ = start_pos_;
        err_ = start_err_;
    }

    int pos() const { return std::min(std::max(pos_, lo_), hi_); }

    void step() {
        if (err_ >= d_) {
            pos_ += 1;
            err_ += e2_ - two_d_;
        } else {
            err_ += e2_;
        }
        pos_ += q_;
    }

private:
    int q_, e2_, two_d_, d_, lo_, hi_;
    int pos_ = 0, err_ = 0, start_pos_ = 0, start_err_ = 0;
};

}  // namespace E2
