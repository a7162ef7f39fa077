/*
 * Routes global new and delete through malloc and free, counting each new.
 */
#include "bench/HeapCount.h"

#include <cstdlib>
#include <new>

long heap_allocations = 0;

void* operator new(std::size_t size) {
    ++heap_allocations;
    // malloc(0) may return null, which would throw here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
