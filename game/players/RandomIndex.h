// The game's draw of a random index below n, computed exactly as the
// original single-precision formula so that rounds replay identically.
#pragma once

#include <cstdint>

// trunc(r * n) with r = rand_value * 2^-31 in single precision, capped at
// n - 1: r rounds up to 1.0 for the largest rand() values, so without the
// cap the result could be n. Gives 0 for n = 0.
std::uint32_t random_index_from(int rand_value, std::uint32_t n);

// random_index_from(rand(), n).
std::uint32_t random_index(std::uint32_t n);
