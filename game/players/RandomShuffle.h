// The game's shuffle: one draw of the C library's rand() for each place
// from the second on, which swaps that place with one at or before it. The
// generator is the one seeded at start-up, so a run seeded with srand
// replays the same order, and the draws stay in the order a saved game's
// puzzle order and a round's letters depend on.
#pragma once

#include <algorithm>
#include <cstdlib>

template <typename RandomIt>
void shuffle_by_rand(RandomIt first, RandomIt last) {
    const int n = static_cast<int>(last - first);
    for (int k = 1; k < n; ++k) {
        const int j = std::rand() % (k + 1);
        std::iter_swap(first + k, first + j);
    }
}
