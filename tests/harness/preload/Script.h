// The test's script: start settings, input events at virtual times and the
// frames to save as images. The format is described in tests/harness/README.md.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2h {

struct ScriptEvent {
    uint64_t at_ms = 0;  // virtual milliseconds since the program started
    int line = 0;
    SDL_Event event{};
    bool default_unicode = false;  // unicode not given: derived from sym and mod
};

struct ShotRequest {
    bool by_frame = true;  // else by time
    uint64_t value = 0;    // frame number (from 1) or virtual milliseconds
    std::string name;
    bool done = false;
};

struct Script {
    uint32_t start_ticks = 0;
    uint32_t frame_ms = 0;
    // The depth a mode request for "the display's depth" (bpp 0) gets: the
    // dummy driver alone would give 8 bits, where a desktop gives 32.
    uint32_t display_bpp = 32;
    // The desktop size SDL reports before the first video mode; 0 x 0, as
    // the dummy driver reports, unless the script says otherwise.
    uint16_t desktop_w = 0, desktop_h = 0;
    // Every video mode is refused, as by a display that cannot show it.
    bool refuse_video_mode = false;
    bool has_epoch = false;
    int64_t epoch = 0;
    bool has_appstate = false;
    Uint8 appstate = 0;
    std::vector<ScriptEvent> events;  // in script order; times never decrease
    std::vector<ShotRequest> shots;
};

// Parses the whole text. On a fault returns false and says where in `error`.
bool parse_script(const std::string& text, Script& script, std::string& error);

}  // namespace e2h
