/*
 * Exercises the size-class free lists behind E2::pool_alloc and E2::pool_free, whose list heads
 * pool_instance() exposes as a vector. Requests are grouped in steps of 8 bytes, and a freed block
 * waits at the head of its class until a request of the same class takes it. The pool is shared by
 * all these tests, so each has to leave its lists in a state the next can work with.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/platform/Pool.h"

namespace {

TEST(Pool, FreedBlockIsReusedWithinItsSizeClassOnly) {
    // The class index is (size - 1) / 8: 32 and 25 both give 3, while 33 gives 4, 24 gives 2 and 1
    // gives 0.
    const struct {
        std::size_t alloc_size;
        bool reused;
    } cases[] = {{32, true}, {25, true}, {33, false}, {24, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alloc_size);
        void* p = E2::pool_alloc(32);
        E2::pool_free(p, 32);
        void* q = E2::pool_alloc(c.alloc_size);
        EXPECT_EQ(q == p, c.reused);
        E2::pool_free(q, c.alloc_size);
        if (q != p) {
            // Take p back out of its list so the next case starts clean.
            void* again = E2::pool_alloc(32);
            EXPECT_EQ(again, p);
            ::operator delete(again);
        }
    }
}

TEST(Pool, FreeingBeyondTheKnownClassesGrowsTheHeads) {
    // With 10 heads, size is 120 and k is 119 / 8 = 14, past the last index 9, so the free has to
    // extend the vector.
    const std::size_t size = 8 * (E2::pool_instance().size() + 5);
    const std::size_t k = (size - 1) / 8;
    void* p = ::operator new(size);
    E2::pool_free(p, size);
    ASSERT_GT(E2::pool_instance().size(), k);
    EXPECT_EQ(E2::pool_instance()[k], p);
    EXPECT_EQ(E2::pool_alloc(size), p);
    EXPECT_EQ(E2::pool_instance()[k], nullptr);
    E2::pool_free(p, size);
}

TEST(Pool, ReusesFreedBlocksLastInFirstOut) {
    void* a = E2::pool_alloc(40);
    void* b = E2::pool_alloc(40);
    ASSERT_NE(a, b);
    E2::pool_free(a, 40);
    E2::pool_free(b, 40);
    EXPECT_EQ(E2::pool_alloc(40), b);
    EXPECT_EQ(E2::pool_alloc(40), a);
    E2::pool_free(a, 40);
    E2::pool_free(b, 40);
}

TEST(Pool, NullOrZeroSizedFreeChangesNothing) {
    void* p = E2::pool_alloc(16);
    // A copy, taken after the allocation because that call may itself move a head.
    const std::vector<E2::_mbuf*> before = E2::pool_instance();
    E2::pool_free(nullptr, 16);
    E2::pool_free(p, 0);
    EXPECT_EQ(E2::pool_instance(), before);
    E2::pool_free(p, 16);
}

TEST(Pool, EveryBlockHoldsItsWholeRequestedSize) {
    // Under AddressSanitizer an undersized block fails here.
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::set<void*> live;
    for (std::size_t size = 0; size <= 130; ++size) {
        void* p = E2::pool_alloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(live.insert(p).second) << "block handed out twice";
        std::memset(p, 0xAB, size == 0 ? 1 : size);
        blocks.emplace_back(p, size);
    }
    // Size 0 goes back as 1, since a free of size 0 is ignored and the block would not return to
    // its list.
    for (const auto& [p, size] : blocks) E2::pool_free(p, size == 0 ? 1 : size);
}

TEST(Pool, CountsOnlyTheBlocksItTakesFromTheHeap) {
    // A size class of its own, so that no other test's freed blocks serve it.
    const std::size_t size = 8 * (E2::pool_instance().size() + 7);
    const std::size_t blocks = E2::pool_heap_blocks(), bytes = E2::pool_heap_bytes();
    void* a = E2::pool_alloc(size);
    // size - 3 falls in the same class and is charged the full class size, hence 2 * size below.
    void* b = E2::pool_alloc(size - 3);
    EXPECT_EQ(E2::pool_heap_blocks(), blocks + 2);
    EXPECT_EQ(E2::pool_heap_bytes(), bytes + 2 * size);
    // Reused blocks cost the heap nothing: the count is a high-water mark.
    E2::pool_free(a, size);
    E2::pool_free(b, size);
    for (int i = 0; i < 10; ++i) {
        void* c = E2::pool_alloc(size);
        void* d = E2::pool_alloc(size);
        E2::pool_free(c, size);
        E2::pool_free(d, size);
    }
    EXPECT_EQ(E2::pool_heap_blocks(), blocks + 2);
    EXPECT_EQ(E2::pool_heap_bytes(), bytes + 2 * size);
}

}  // namespace
