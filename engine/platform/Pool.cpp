/*
 * Hands out small blocks from free lists, one list per size class, and turns to operator new when
 * the list is empty. pool_free pushes and pool_alloc pops at the head, so the block freed last is
 * reused first. Lists and counters are shared without locking, so calls from different threads
 * must not overlap.
 */
#include "engine/platform/Pool.h"

#include <new>

namespace E2 {

namespace {

// Sizes 1 to 8 fall into class 0, 9 to 16 into class 1.
std::size_t size_class(std::size_t size) { return size == 0 ? 0 : (size - 1) / pool_granule; }

std::size_t heap_blocks = 0;
std::size_t heap_bytes = 0;

}  // namespace

std::vector<_mbuf*>& pool_instance() {
    // Never destroyed: objects freed during static destruction still find
    // their list.
    static auto* heads = new std::vector<_mbuf*>();
    return *heads;
}

void* pool_alloc(std::size_t size) {
    const std::size_t k = size_class(size);
    std::vector<_mbuf*>& heads = pool_instance();
    if (k < heads.size() && heads[k] != nullptr) {
        _mbuf* block = heads[k];
        heads[k] = block->next;
        return block;
    }
    ++heap_blocks;
    heap_bytes += (k + 1) * pool_granule;
    return ::operator new((k + 1) * pool_granule);
}

void pool_free(void* p, std::size_t size) {
    if (p == nullptr || size == 0) return;
    const std::size_t k = size_class(size);
    std::vector<_mbuf*>& heads = pool_instance();
    if (k >= heads.size()) heads.resize(k + 1, nullptr);
    _mbuf* block = static_cast<_mbuf*>(p);
    // The link overwrites the start of the block, so the object in it must already be finished.
    block->next = heads[k];
    heads[k] = block;
}

std::size_t pool_heap_blocks() { return heap_blocks; }

std::size_t pool_heap_bytes() { return heap_bytes; }

}  // namespace E2
