/*
 * Converts levels to whole percentages and back, and writes and reads the saved options in one
 * fixed field order, which the writer and the reader must share.
 */
#include "game/menus/OptionsFile.h"

#include <cmath>

#include "engine/platform/BigEndianFile.h"
#include "engine/platform/OS.h"
#include "game/players/AppDataFolder.h"

namespace {

constexpr std::uint32_t max_percent = 100;

}  // namespace

std::uint32_t level_to_percent(float level) {
    // Written as a negated test so that NaN, which fails every comparison, gives 0 just as
    // negative levels do.
    if (!(level >= 0.0f)) return 0;
    if (level >= 1.0f) return max_percent;
    // For example, 0.746 becomes 74.6 and is stored as 75.
    return static_cast<std::uint32_t>(std::lround(level * 100.0f));
}

float percent_to_level(std::uint32_t percent) {
    if (percent > max_percent) percent = max_percent;
    return static_cast<float>(percent) / 100.0f;
}

std::string options_path() {
    const std::string folder = app_data_folder();
    if (folder.empty()) return std::string();
    return E2::OS::instance()->join_path(folder, options_file_name);
}

bool write_options_file(std::FILE* f, const SavedOptions& o) {
    write_u32(f, options_file_magic);
    write_u8(f, static_cast<std::uint8_t>(o.fullscreen & 0xFF));
    write_u32(f, o.sound_percent);
    write_u32(f, o.music_percent);
    write_u32(f, o.effects_percent);
    return file_write_ok(f);
}

bool read_options_file(std::FILE* f, SavedOptions& o) {
    if (read_u32(f) != options_file_magic || !file_read_ok(f)) return false;
    // Filled in place of o, so a failed read leaves the caller's values alone.
    SavedOptions v;
    v.fullscreen = read_u8(f) != 0 ? 1 : 0;
    v.sound_percent = read_u32(f);
    v.music_percent = read_u32(f);
    v.effects_percent = read_u32(f);
    // A cut file would give silent zeros past its end: none of it is used.
    if (!file_read_ok(f)) return false;
    o = v;
    return true;
}
