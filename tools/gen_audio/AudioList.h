// The project's own list of its sound files: every effect and music track
// the game registers, with the length each is made to last. The generator
// writes exactly these files and this list.
#pragma once

#include <vector>

namespace gen::audio {

enum class AudioKind { Effect, Music };

struct AudioFile {
    const char* name;  // file name under ".a/"
    AudioKind kind;
    unsigned length_ms;
};

const std::vector<AudioFile>& audio_files();

}  // namespace gen::audio
