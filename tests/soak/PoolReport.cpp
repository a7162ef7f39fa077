// Linked into the soak's copy of the game and nowhere else: once the game
// has shut down and its static objects go, the small-object pool's
// high-water mark and the process's peak resident memory on stderr, where
// the soak reads them.
#include <cstdio>
#include <cstring>

#include "engine/platform/Pool.h"

namespace {

// VmHWM of /proc/self/status, in kB; 0 when it cannot be read.
long peak_resident_kb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%ld", &kb);
    std::fclose(f);
    return kb;
}

struct PoolReport {
    ~PoolReport() {
        std::fprintf(stderr, "pool high-water: %zu blocks, %zu bytes; peak resident: %ld kB\n",
                     E2::pool_heap_blocks(), E2::pool_heap_bytes(), peak_resident_kb());
    }
} pool_report;

}  // namespace
