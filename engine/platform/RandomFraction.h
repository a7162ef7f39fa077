// The one way the program draws a random fraction: rand() x 2^-31 in single
// precision, so 0 <= r <= 1 (the largest rand() values round up to 1).
// The generator is the C library's, seeded once at start-up, so that a
// test can replay a run with srand.
#pragma once

#include <cstdlib>

namespace E2 {

inline float random_fraction() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }

}  // namespace E2
