// Writes plain RIFF/WAVE files: 16-bit PCM (format tag 1, never the
// extensible header, which SDL 1.2 refuses) at the buffer's rate.
#pragma once

#include <string>

#include "tools/gen_audio/Buffers.h"

namespace gen::audio {

// Stereo, 16-bit, kRate Hz. Samples are rounded and clamped to 16 bits.
bool write_wav(const std::string& path, const Stereo& sound);

}  // namespace gen::audio
