/*
 * Reads the input as an options file from a memory stream, with the heap use metered, into options
 * preset to sentinel values. A file not accepted must leave those values alone. An accepted one
 * must be long enough, have a flag of 0 or 1 and percentages that survive the trip to a slider
 * level and back, and read back the same after a save. The first broken promise is returned as
 * text.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/menus/OptionsFile.h"
#include "tests/fuzz/AllocationMeter.h"
#include "tests/fuzz/FuzzChecks.h"

namespace {

// The stream's own buffer; the reader itself needs nothing.
constexpr std::size_t fixed_allowance = 16 * 1024;

// An empty input gets an empty temporary file, because fmemopen may refuse a size of zero.
std::FILE* open_bytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return std::tmpfile();
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

// Four different values, none of them 0, so a field that was cleared, overwritten or swapped with
// another is noticed.
const SavedOptions sentinel{7, 11, 22, 33};

bool same_options(const SavedOptions& a, const SavedOptions& b) {
    return a.fullscreen == b.fullscreen && a.sound_percent == b.sound_percent &&
           a.music_percent == b.music_percent && a.effects_percent == b.effects_percent;
}

// The levels the options screen places its sliders at, and what it stores
// again on leaving: a level within 0..1, and a stored percentage that one
// visit clamps to 100 and no later visit changes.
std::string level_fault(std::uint32_t percent) {
    const float level = percent_to_level(percent);
    // Written as a negation so that NaN fails too, since every comparison with it is false.
    if (!(level >= 0.0f && level <= 1.0f)) return "a level outside 0..1";
    const std::uint32_t once = level_to_percent(level);
    // A stored 250 must come back as 100, while 40 must stay 40.
    if (once != (percent > 100 ? 100u : percent)) return "a visit changes a percentage";
    if (level_to_percent(percent_to_level(once)) != once) return "a second visit changes it again";
    return "";
}

// What the next save writes must read back to the same options.
std::string save_round_trip(const SavedOptions& o) {
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    if (out == nullptr) return "no memory stream";
    const bool written = write_options_file(out, o);
    // Closing settles the buffer and length, which are read from here on.
    std::fclose(out);
    // Starting from the sentinel exposes a reader that reports success without filling every
    // field.
    SavedOptions back = sentinel;
    std::FILE* in = open_bytes(reinterpret_cast<const std::uint8_t*>(buffer), length);
    const bool read = in != nullptr && read_options_file(in, back);
    if (in) std::fclose(in);
    // The input stream reads from this memory, so it is closed first.
    std::free(buffer);
    if (!written) return "the options could not be written";
    if (length != static_cast<std::size_t>(options_file_size))
        return "its saved file has another size";
    if (!read) return "its saved file is not accepted";
    if (!same_options(back, o)) return "its saved file reads back differently";
    return "";
}

}  // namespace

std::string check_options_file(const std::uint8_t* data, std::size_t size) {
    SavedOptions o = sentinel;
    std::FILE* f = open_bytes(data, size);
    if (f == nullptr) return "";
    bool accepted = false;
    std::size_t held = 0;
    {
        AllocationMeter meter;
        accepted = read_options_file(f, o);
        held = meter.peak_bytes();
    }
    std::fclose(f);
    // The limit for a 20-byte file is 2 * 20 + 16384 = 16424 bytes.
    if (held > 2 * size + fixed_allowance) {
        return "reading a " + std::to_string(size) + "-byte file held " + std::to_string(held) +
               " bytes";
    }
    if (!accepted) {
        return same_options(o, sentinel) ? "" : "a file not accepted changed the options";
    }
    // Only a short file is ruled out here; extra bytes at the end are no fault to this check.
    if (size < static_cast<std::size_t>(options_file_size)) return "a cut file was accepted";
    if (o.fullscreen != 0 && o.fullscreen != 1) return "a full-screen flag other than 0 or 1";
    for (std::uint32_t percent : {o.sound_percent, o.music_percent, o.effects_percent}) {
        const std::string bad = level_fault(percent);
        if (!bad.empty()) return "an accepted file: " + bad;
    }
    const std::string trip = save_round_trip(o);
    return trip.empty() ? "" : "accepted options: " + trip;
}
