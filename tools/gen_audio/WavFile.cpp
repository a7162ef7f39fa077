/*
 * Builds the complete file in memory, a 44-byte header followed by interleaved samples, and then
 * writes it in one call. The helpers append numbers low byte first, as the format requires. A
 * failure to open, write or close gives false.
 */
#include "tools/gen_audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace gen::audio {

namespace {

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void put_tag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Full scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767. Clamping comes before the
// cast so that louder samples flatten instead of wrapping round.
int16_t to_pcm(float x) {
    double v = std::lround(static_cast<double>(x) * 32767.0);
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    return static_cast<int16_t>(v);
}

}  // namespace

bool write_wav(const std::string& path, const Stereo& sound) {
    const uint32_t channels = 2, bits = 16;
    const uint32_t data_bytes = static_cast<uint32_t>(sound.size() * channels * bits / 8);
    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the 8 of the tag and the size
    // itself.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // plain PCM
    put16(out, channels);
    put32(out, kRate);
    put32(out, kRate * channels * bits / 8);
    put16(out, channels * bits / 8);
    put16(out, bits);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        put16(out, static_cast<uint16_t>(to_pcm(sound.l[i])));
        put16(out, static_cast<uint16_t>(to_pcm(sound.r[i])));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first in the expression so that it happens even after a short write; it can
    // also report buffered data that failed to reach the disk.
    return std::fclose(f) == 0 && ok;
}

}  // namespace gen::audio
