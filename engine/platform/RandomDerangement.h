// A random single cycle through a range: every element leaves its place
// (for two or more), so a shuffle never looks as if nothing happened. The
// draws come from the C library's rand(), n - 1 of them, so that a seeded
// run repeats.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace E2 {
namespace util {

template <typename RandomIt>
void random_derangement(RandomIt first, RandomIt last) {
    const auto n = static_cast<unsigned>(last - first);
    if (n == 0) return;
    // A walk from position 0 that visits every position once; each swap
    // carries the first element one step further along it.
    std::vector<bool> unvisited(n, true);
    unvisited[0] = false;
    unsigned cur = 0;
    for (unsigned k = 1; k < n; ++k) {
        unsigned e = static_cast<unsigned>(std::rand()) % n;
        while (!unvisited[e]) e = (e + 1) % n;
        std::iter_swap(first + cur, first + e);
        unvisited[e] = false;
        cur = e;
    }
}

}  // namespace util
}  // namespace E2
