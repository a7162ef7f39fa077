// The small-object pool: the blit jobs and particles made every frame are
// recycled by size class so that a warmed-up frame costs no heap
// allocation. Freed blocks are kept for reuse and never given back.
#pragma once

#include <cstddef>
#include <vector>

namespace E2 {

// A free block; its first word links to the next free block of its class.
struct _mbuf {
    _mbuf* next;
};

// Size class k holds blocks of (k + 1) * 8 bytes.
constexpr std::size_t pool_granule = 8;

// The free-list heads, indexed by size class; created empty on first use.
std::vector<_mbuf*>& pool_instance();

// A block of at least `size` bytes, uninitialised; reuses a freed block of
// the same class when there is one. A size of 0 is served as size 1.
void* pool_alloc(std::size_t size);

// Returns a block to the free list of its class; nothing for a null
// pointer or size 0. `size` must be the size it was allocated with.
void pool_free(void* p, std::size_t size);

// What the pool has taken from the heap so far, in blocks and in bytes.
// Blocks are reused before new ones are taken and never given back, so
// this is the pool's high-water mark: the most it ever held at once.
std::size_t pool_heap_blocks();
std::size_t pool_heap_bytes();

}  // namespace E2
