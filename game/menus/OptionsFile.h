// "options.dat": the options screen's saved choices, 17 bytes big-endian:
// the magic, the full-screen flag as one byte, then the sound, music and
// effects levels as whole percentages (u32 each).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr std::uint32_t options_file_magic = 0xB17690AE;
constexpr const char* options_file_name = "options.dat";
constexpr long options_file_size = 17;

struct SavedOptions {
    int fullscreen = 1;
    std::uint32_t sound_percent = 100;
    std::uint32_t music_percent = 100;
    std::uint32_t effects_percent = 75;
};

inline bool operator==(const SavedOptions& a, const SavedOptions& b) {
    return a.fullscreen == b.fullscreen && a.sound_percent == b.sound_percent &&
           a.music_percent == b.music_percent && a.effects_percent == b.effects_percent;
}

// A level 0..1 as the percentage stored. Rounded to nearest: a slider
// placed from a stored percentage lands on a whole pixel at or just below
// it, so truncating would lose a percent on every visit.
std::uint32_t level_to_percent(float level);
// A stored percentage as a level; numbers above 100 count as 100.
float percent_to_level(std::uint32_t percent);

// "options.dat" in the per-user folder of the saved games; empty when
// there is no home folder to keep it in.
std::string options_path();

// True when every byte was handed to the stream without error.
bool write_options_file(std::FILE* f, const SavedOptions& o);
// True, with o filled, for a file with the magic and all 17 bytes; false
// leaves o untouched.
bool read_options_file(std::FILE* f, SavedOptions& o);
