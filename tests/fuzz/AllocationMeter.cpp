#include "tests/fuzz/AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define E2_METER_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2_METER_SANITIZER_HOOKS 1
#endif
#endif

namespace {

// Bytes held now and the most held since the last meter started.
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void note_allocated(std::size_t bytes) {
    const long long now =
        live.fetch_add(static_cast<long long>(bytes)) + static_cast<long long>(bytes);
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void note_freed(std::size_t bytes) { live.fetch_sub(static_cast<long long>(bytes)); }

}  // namespace

#ifdef E2_METER_SANITIZER_HOOKS

// Declared here because not every compiler ships the header that has them.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void on_malloc(const volatile void*, std::size_t size) { note_allocated(size); }

void on_free(const volatile void* p) {
    if (p != nullptr) note_freed(__sanitizer_get_allocated_size(p));
}

void install_hooks() {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
    if (!installed) std::abort();
}

}  // namespace

#else

#include <malloc.h>

namespace {

void install_hooks() {}

}  // namespace

// Every C++ allocation of the program passes here; the block's usable size
// is what is counted, so a free subtracts exactly what its allocation added.
void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    note_allocated(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    note_freed(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

#endif

AllocationMeter::AllocationMeter() {
    install_hooks();
    baseline_ = live.load();
    peak.store(baseline_);
}

std::size_t AllocationMeter::peak_bytes() const {
    const long long most = peak.load() - baseline_;
    return most > 0 ? static_cast<std::size_t>(most) : 0;
}
