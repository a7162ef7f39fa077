// The random derangement: one cycle through the whole range, so that for
// two or more elements none keeps its place, drawn with n - 1 rand() calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/platform/RandomDerangement.h"

namespace {

// How many rand() calls the seed's generator has made, found by comparing
// its next value with a fresh run of the same seed.
int calls_made(unsigned seed) {
    const int next = std::rand();
    std::srand(seed);
    for (int n = 0; n < 64; ++n) {
        if (std::rand() == next) return n;
    }
    return -1;
}

std::vector<int> deranged(int n, unsigned seed) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    std::srand(seed);
    E2::util::random_derangement(v.begin(), v.end());
    return v;
}

// The rule written out on the draws themselves: walk from position 0, each
// step to the drawn position or the next unvisited one after it.
std::vector<int> walked(int n, const std::vector<int>& draws) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    std::vector<bool> visited(static_cast<std::size_t>(n), false);
    visited[0] = true;
    int cur = 0;
    for (int k = 1; k < n; ++k) {
        int e = static_cast<int>(static_cast<unsigned>(draws[k - 1]) % unsigned(n));
        while (visited[e]) e = (e + 1) % n;
        std::swap(v[cur], v[e]);
        visited[e] = true;
        cur = e;
    }
    return v;
}

TEST(RandomDerangement, EmptyAndSingleRangesStayAndDrawNothing) {
    std::vector<int> none;
    std::srand(7);
    E2::util::random_derangement(none.begin(), none.end());
    EXPECT_EQ(calls_made(7), 0);
    EXPECT_EQ(deranged(1, 7), std::vector<int>{0});
    EXPECT_EQ(calls_made(7), 0);
}

TEST(RandomDerangement, TwoElementsAlwaysSwapOnOneDraw) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        EXPECT_EQ(deranged(2, seed), (std::vector<int>{1, 0})) << seed;
        EXPECT_EQ(calls_made(seed), 1) << seed;
    }
}

TEST(RandomDerangement, EveryElementMovesAlongOneCycle) {
    for (int n : {3, 5, 8, 16}) {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            const std::vector<int> v = deranged(n, seed);
            ASSERT_EQ(calls_made(seed), n - 1) << n;
            // Following "where did the element here come from" from 0 must
            // pass through all n positions before it comes back.
            std::vector<int> from(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) from[static_cast<std::size_t>(v[i])] = i;
            int at = 0, length = 0;
            do {
                ASSERT_NE(v[static_cast<std::size_t>(at)], at) << "n " << n << " seed " << seed;
                at = from[static_cast<std::size_t>(at)];
                ++length;
            } while (at != 0 && length <= n);
            EXPECT_EQ(length, n) << "n " << n << " seed " << seed;
        }
    }
}

TEST(RandomDerangement, EightSlotsFollowTheWalkOfTheDraws) {
    for (unsigned seed : {1u, 42u, 2024u, 99999u}) {
        std::srand(seed);
        std::vector<int> draws;
        for (int k = 0; k < 7; ++k) draws.push_back(std::rand());
        EXPECT_EQ(deranged(8, seed), walked(8, draws)) << seed;
    }
}

TEST(RandomDerangement, ItWorksOnPointerSlotsWithEmptyOnes) {
    int a = 1, b = 2, c = 3;
    int* slots[8] = {&a, nullptr, &b, nullptr, nullptr, &c, nullptr, nullptr};
    int* before[8];
    std::copy(std::begin(slots), std::end(slots), before);
    std::srand(5);
    E2::util::random_derangement(std::begin(slots), std::end(slots));
    for (int i = 0; i < 8; ++i) {
        if (before[i]) {
            EXPECT_NE(slots[i], before[i]) << i;
        }
    }
    EXPECT_EQ(std::count(std::begin(slots), std::end(slots), nullptr), 5);
}

}  // namespace
