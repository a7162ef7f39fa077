// The libFuzzer entry point for one check, chosen by E2_FUZZ_CHECK when the
// target is built: a broken promise ends the run as a crash would, so the
// fuzzer keeps the input that showed it.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = E2_FUZZ_CHECK(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken promise: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
