// The most heap memory held at once while a meter lives, beyond what was
// held when it started. A reader of a saved file must never take more than
// a small multiple of the file's own size, whatever its counts claim.
//
// Under AddressSanitizer every allocation of the process is seen, through
// the sanitizer's allocator hooks; otherwise only C++ allocations, which
// is how the game's readers hold anything sized by a file.
#pragma once

#include <cstddef>

class AllocationMeter {
public:
    AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t peak_bytes() const;

private:
    long long baseline_;
};
