/*
 * Scales one rand() value to an index below n: 1073741824 gives r = 0.5, so n = 6 yields 3.
 */
#include "game/players/RandomIndex.h"

#include <cstdlib>

std::uint32_t random_index_from(int rand_value, std::uint32_t n) {
    if (n == 0) return 0;
    const float r = static_cast<float>(rand_value) * (1.0f / 2147483648.0f);
    const float scaled = r * static_cast<float>(n);
    const std::uint32_t index = static_cast<std::uint32_t>(scaled);
    return index < n ? index : n - 1;
}

std::uint32_t random_index(std::uint32_t n) { return random_index_from(std::rand(), n); }
