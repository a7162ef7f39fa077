#include "tools/gen_audio/AudioList.h"

namespace gen::audio {

// In the order the game registers them. Every length is a whole number of
// samples at 22,050 Hz. The two warnings last exactly 2 s: the game plays
// them five times back to back over the last ten seconds.
const std::vector<AudioFile>& audio_files() {
    static const std::vector<AudioFile> files = {
        {"button_over.wav", AudioKind::Effect, 80},
        {"button_down.wav", AudioKind::Effect, 100},
        {"scatter.wav", AudioKind::Effect, 440},
        {"slide.wav", AudioKind::Effect, 220},
        {"clear.wav", AudioKind::Effect, 300},
        {"previous.wav", AudioKind::Effect, 320},
        {"qualified.wav", AudioKind::Effect, 1600},
        {"game_over.wav", AudioKind::Effect, 2400},
        {"not_in_dict.wav", AudioKind::Effect, 360},
        {"already_used.wav", AudioKind::Effect, 300},
        {"word_is_good.wav", AudioKind::Effect, 640},
        {"word_is_star.wav", AudioKind::Effect, 1000},
        {"word_is_longest.wav", AudioKind::Effect, 1300},
        {"times_up.wav", AudioKind::Effect, 1000},
        {"10_seconds_left.wav", AudioKind::Effect, 2000},
        {"10_seconds_left_ok.wav", AudioKind::Effect, 2000},
        {"menu.ogg", AudioKind::Music, 139000},
        {"game-0.ogg", AudioKind::Music, 180000},
        {"game-1.ogg", AudioKind::Music, 229000},
        {"game-2.ogg", AudioKind::Music, 198000},
    };
    return files;
}

}  // namespace gen::audio
