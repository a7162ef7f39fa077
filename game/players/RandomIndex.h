// The game's draw of a random index below n, in the single precision the
// whole program draws in, so that a seeded run replays identically.
#pragma once

#include <cstdint>

// trunc(r * n) with r = rand_value * 2^-31 in single precision, capped at
// n - 1: r rounds up to 1.0 for the largest rand() values, so without the
// cap the result could be n. Gives 0 for n = 0.
std::uint32_t random_index_from(int rand_value, std::uint32_t n);

// random_index_from(rand(), n).
std::uint32_t random_index(std::uint32_t n);
