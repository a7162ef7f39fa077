// The functions the preload library stands in for are still reached, when
// it passes a call on, through the next definition in the lookup order.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace e2h {

inline void* next_symbol(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "e2 harness: no next definition of %s\n", name);
        std::abort();
    }
    return f;
}

}  // namespace e2h

// The next definition of a function, looked up once per call site.
#define E2H_REAL(fn)                                                                   \
    ([] {                                                                              \
        static auto* const f = reinterpret_cast<decltype(&fn)>(e2h::next_symbol(#fn)); \
        return f;                                                                      \
    }())
