// Turns a music score into a finished stereo mix: pad, bass, bells, plucks
// and air, with echo and reverb, levelled to a common loudness. A track that
// ends fades to silence; a looping track is rendered circularly.
#pragma once

#include "tools/gen_audio/Buffers.h"
#include "tools/gen_audio/MusicScore.h"

namespace gen::audio {

Stereo render_music(const MusicScore& score);

}  // namespace gen::audio
