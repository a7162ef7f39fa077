// "options.dat": its 17 bytes, percentages that survive any number of
// visits to the options screen, and files that cannot be trusted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/sprites/HSliderSprite.h"
#include "game/menus/OptionsFile.h"

namespace {

// Writes and reads the saved options through real C streams and checks the exact bytes, the values
// that come back and the conversion between percentages and slider levels. One helper turns
// options into the file's bytes by way of a temporary file, and its counterpart feeds bytes to the
// reader from memory. Tests can therefore change or cut a well-formed file and read the result.
// The slider tests share the layout of the options screen, because the pixel span decides whether
// a percentage survives.
std::string be32(std::uint32_t v) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

std::string file_bytes(const SavedOptions& o) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(write_options_file(f, o));
    // The length comes from the stream position, so it has to be taken after the write and before
    // the rewind.
    std::string bytes(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(&bytes[0], 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
}

bool read_bytes(const std::string& bytes, SavedOptions& o) {
    // An empty temporary file stands in for no bytes, because fmemopen with a size of 0 may fail
    // on some systems.
    std::FILE* f = bytes.empty() ? std::tmpfile()
                                 : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    EXPECT_NE(f, nullptr);
    const bool ok = read_options_file(f, o);
    std::fclose(f);
    return ok;
}

// A slider as the options screen lays each one out.
void lay_out_as_options(HSliderSprite& s) {
    // The knob travels 279 pixels, about 2.8 for each percent. A knob cut to whole pixels is off
    // by less than 0.36 percent, which rounding to nearest absorbs.
    s.min_x = 361;
    s.max_x = 640;
}

TEST(OptionsFile, IsMagicFlagAndThreePercentagesBigEndian) {
    SavedOptions o;
    o.fullscreen = 0;
    o.sound_percent = 57;
    o.music_percent = 100;
    o.effects_percent = 3;
    const std::string expected =
        be32(0xB17690AE) + std::string(1, '\0') + be32(57) + be32(100) + be32(3);
    EXPECT_EQ(file_bytes(o), expected);
    o.fullscreen = 1;
    EXPECT_EQ(file_bytes(o)[4], '\x01');
    EXPECT_EQ(file_bytes(o).size(), static_cast<std::size_t>(options_file_size));
}

TEST(OptionsFile, ReadsBackWhatItWrote) {
    SavedOptions o;
    o.fullscreen = 0;
    o.sound_percent = 12;
    o.music_percent = 0;
    o.effects_percent = 99;
    SavedOptions back;
    ASSERT_TRUE(read_bytes(file_bytes(o), back));
    EXPECT_EQ(back.fullscreen, 0);
    EXPECT_EQ(back.sound_percent, 12u);
    EXPECT_EQ(back.music_percent, 0u);
    EXPECT_EQ(back.effects_percent, 99u);
}

TEST(OptionsFile, AnyNonZeroFlagByteMeansFullScreen) {
    std::string bytes = file_bytes(SavedOptions());
    // Byte 4 follows the four magic bytes. 0x80 has its lowest bit clear and is negative as a
    // signed char, so neither a test of bit 0 nor one for values above 0 would do; the result must
    // still be exactly 1.
    bytes[4] = '\x80';
    SavedOptions back;
    back.fullscreen = 0;
    ASSERT_TRUE(read_bytes(bytes, back));
    EXPECT_EQ(back.fullscreen, 1);
}

// Every percentage placed on a slider and read off it again gives itself,
// so entering and leaving the screen never moves a stored level.
TEST(OptionsFile, EveryPercentageSurvivesAnyNumberOfVisits) {
    HSliderSprite slider;
    lay_out_as_options(slider);
    for (std::uint32_t p = 0; p <= 100; ++p) {
        std::uint32_t stored = p;
        for (int visit = 0; visit < 20; ++visit) {
            slider.set_value(percent_to_level(stored));
            stored = level_to_percent(slider.get_value());
        }
        EXPECT_EQ(stored, p);
    }
}

TEST(OptionsFile, PercentagesAreRoundedToNearest) {
    const struct {
        float level;
        std::uint32_t percent;
    } cases[] = {{0.0f, 0},     {0.004f, 0}, {0.006f, 1}, {0.749f, 75},
                 {0.999f, 100}, {1.0f, 100}, {-0.5f, 0},  {7.0f, 100}};
    for (const auto& c : cases) EXPECT_EQ(level_to_percent(c.level), c.percent) << c.level;
}

TEST(OptionsFile, StoredPercentagesAreClampedOnReading) {
    const struct {
        std::uint32_t percent;
        float level;
    } cases[] = {{0, 0.0f},   {57, 0.57f},         {100, 1.0f},
                 {101, 1.0f}, {4000000000u, 1.0f}, {0xFFFFFFFFu, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(percent_to_level(c.percent), c.level) << c.percent;
}

TEST(OptionsFile, AFileThatCannotBeTrustedIsNotUsed) {
    const std::string good = file_bytes(SavedOptions());
    std::string wrong_magic = good;
    wrong_magic[0] = '\x00';
    // The cuts fall at 0 bytes, inside the magic, just after the flag and one byte short of the
    // full 17.
    const std::string cases[] = {"", good.substr(0, 3), good.substr(0, 5), good.substr(0, 16),
                                 wrong_magic};
    for (const std::string& bytes : cases) {
        SavedOptions back;
        // These values are set beforehand to show that a failed read leaves the caller's options
        // untouched, even when the flag had already been read.
        back.fullscreen = 0;
        back.sound_percent = 33;
        EXPECT_FALSE(read_bytes(bytes, back)) << bytes.size();
        EXPECT_EQ(back.fullscreen, 0);
        EXPECT_EQ(back.sound_percent, 33u);
    }
}

}  // namespace
