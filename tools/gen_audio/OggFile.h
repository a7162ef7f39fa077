// Encodes a stereo buffer as Ogg Vorbis with libvorbis' encoder, in its
// variable-bitrate mode at a chosen quality.
#pragma once

#include <cstdint>
#include <string>

#include "tools/gen_audio/Buffers.h"

namespace gen::audio {

// `serial` names the logical stream; fixed per file so that every build
// writes the same bytes. The file holds exactly the buffer's frames.
bool write_ogg(const std::string& path, const Stereo& music, float quality, uint32_t serial);

}  // namespace gen::audio
