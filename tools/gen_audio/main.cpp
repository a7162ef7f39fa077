// gen_audio: synthesizes the game's sound effects and music into the
// bundle's ".a/" folder and writes the list of the files it made.
//   gen_audio <output folder> <list file>
// Each music track renders and encodes on its own thread, the effects on
// one more; every file comes from fixed seeds, so each run writes the same
// bytes.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/gen_audio/AudioList.h"
#include "tools/gen_audio/MusicRenderer.h"
#include "tools/gen_audio/MusicScore.h"
#include "tools/gen_audio/OggFile.h"
#include "tools/gen_audio/SoundEffects.h"
#include "tools/gen_audio/WavFile.h"

namespace {

using namespace gen::audio;

// VBR quality of the music: about 60 kbit/s for stereo at 22,050 Hz, which
// keeps the soft pads free of artefacts at under two megabytes per track.
constexpr float kMusicQuality = 0.4f;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool make_music(const AudioFile& file, const std::string& dir, uint32_t serial) {
    MusicScore score = music_score(file.name);
    if (score.length_ms != file.length_ms) {
        std::fprintf(stderr, "gen_audio: %s: score lasts %u ms, list says %u\n", file.name,
                     score.length_ms, file.length_ms);
        return false;
    }
    Stereo mix = render_music(score);
    return write_ogg(dir + "/" + file.name, mix, kMusicQuality, serial);
}

bool make_effects(const std::string& dir) {
    bool ok = true;
    for (const AudioFile& file : audio_files()) {
        if (file.kind != AudioKind::Effect) continue;
        Stereo sound(0);
        if (!render_effect(file.name, file.length_ms, sound)) {
            std::fprintf(stderr, "gen_audio: no recipe for %s\n", file.name);
            ok = false;
        } else if (!write_wav(dir + "/" + file.name, sound)) {
            std::fprintf(stderr, "gen_audio: cannot write %s\n", file.name);
            ok = false;
        }
    }
    return ok;
}

bool write_list(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    for (const AudioFile& file : audio_files()) std::fprintf(f, ".a/%s\n", file.name);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_audio <output folder> <list file>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string list = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::create_directories(std::filesystem::path(list).parent_path(), ec);

    const auto t0 = std::chrono::steady_clock::now();
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    uint32_t serial = 0x4c540000;
    for (const AudioFile& file : audio_files()) {
        ++serial;
        if (file.kind != AudioKind::Music) continue;
        workers.emplace_back([&ok, &file, &dir, serial, t0] {
            if (!make_music(file, dir, serial)) {
                std::fprintf(stderr, "gen_audio: cannot make %s\n", file.name);
                ok = false;
            } else {
                std::printf("gen_audio: %s done after %.1f s\n", file.name, seconds_since(t0));
            }
        });
    }
    workers.emplace_back([&ok, &dir] {
        if (!make_effects(dir)) ok = false;
    });
    for (std::thread& w : workers) w.join();

    if (!write_list(list)) {
        std::fprintf(stderr, "gen_audio: cannot write %s\n", list.c_str());
        ok = false;
    }
    std::printf("gen_audio: %zu files in %.1f s\n", audio_files().size(), seconds_since(t0));
    return ok ? 0 : 1;
}
