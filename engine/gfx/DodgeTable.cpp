/*
 * Computes the dodge quotients; w stops at 254, so the divisor stays above zero.
 */
#include "engine/gfx/DodgeTable.h"

namespace E2 {

namespace {

constexpr DodgeTable build() {
    DodgeTable t{};
    for (unsigned w = 0; w < 255; ++w)
        for (unsigned d = 0; d < 256; ++d) {
            // For w = 155, d = 50 gives 12800 / 100 = 128, while d = 100 gives 256, held to 255.
            const unsigned q = d * 256 / (255 - w);
            t.q[w][d] = Uint8(q > 255 ? 255 : q);
        }
    return t;
}

}  // namespace

constexpr DodgeTable dodge_table = build();

}  // namespace E2
