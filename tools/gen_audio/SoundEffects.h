// The sixteen sound effects: one recipe each, rendered to a stereo buffer of
// the file's length, with a touch of room and clean edges.
#pragma once

#include <string>

#include "tools/gen_audio/Buffers.h"

namespace gen::audio {

// Renders the effect of the given file name ("button_over.wav") at the given
// length. Returns false when no recipe has that name.
bool render_effect(const std::string& name, unsigned length_ms, Stereo& out);

}  // namespace gen::audio
