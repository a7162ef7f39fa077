// Prints what a frame of short-lived blocks (blit-job and particle sized)
// costs through the pool and through the general heap.
#include <chrono>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/platform/Pool.h"

namespace {

// Times one pattern of allocating, touching and releasing blocks through two allocators passed in
// as callables, then prints the mean cost for each. Sizes, order and counts are the same in both
// runs, so the figures can be compared.
constexpr int kBlocksPerFrame = 600;
constexpr int kFrames = 20000;
const std::size_t kSizes[] = {48, 64, 72};

template <typename Alloc, typename Free>
double ns_per_block(Alloc alloc, Free release) {
    // Allocated before the clock starts, so its own cost stays out of the result.
    std::vector<void*> live(kBlocksPerFrame);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int i = 0; i < kBlocksPerFrame; ++i) {
            // Sizes repeat 48, 64, 72, giving 200 blocks of each a frame; the release loop must
            // use the same i % 3, as pool_free is passed the size.
            live[i] = alloc(kSizes[i % 3]);
            *static_cast<volatile char*>(live[i]) = 1;
        }
        for (int i = 0; i < kBlocksPerFrame; ++i) release(live[i], kSizes[i % 3]);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    // Divides by 20000 * 600 = 12,000,000 alloc and free pairs.
    return took.count() / (double(kFrames) * kBlocksPerFrame);
}

}  // namespace

int main() {
    const double pool = ns_per_block([](std::size_t n) { return E2::pool_alloc(n); },
                                     [](void* p, std::size_t n) { E2::pool_free(p, n); });
    const double heap = ns_per_block([](std::size_t n) { return ::operator new(n); },
                                     [](void* p, std::size_t) { ::operator delete(p); });
    std::printf("%d frames of %d blocks\n", kFrames, kBlocksPerFrame);
    std::printf("pool: %.2f ns per alloc+free\n", pool);
    std::printf("heap: %.2f ns per alloc+free\n", heap);
    std::printf("size classes in use: %zu\n", E2::pool_instance().size());
    return 0;
}
