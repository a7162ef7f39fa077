// The window or full-screen display: one record that always describes the
// mode in force, how a requested mode is completed and applied, the
// desktop size read once before the first mode, and the wide-desktop rule
// that keeps play windowed.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

// Four words kept with a mode on request; nothing in the engine fills them.
struct VideoModeExtra {
    std::uint32_t words[4] = {};
};

struct VideoMode {
    std::uint16_t w = 0;
    std::uint16_t h = 0;
    std::uint8_t bpp = 0;  // 0 asks for the display's depth
    std::uint32_t flags = 0;
    int is_fullscreen = 0;
    int is_resizable = 0;
    float v_gamma_r = 0.0f;  // 0: not set
    float v_gamma_g = 0.0f;
    float v_gamma_b = 0.0f;

    VideoMode() = default;
    VideoMode(const VideoMode& other);
    VideoMode& operator=(const VideoMode& other);
    ~VideoMode() = default;

    // The mode in force; the first call also reads the desktop size, so it
    // belongs after SDL_Init and before the first mode is set.
    static VideoMode* instance();
    const VideoMode& current() const { return *this; }

    // The request with its size filled in (1024 x 768, or 800 x 600 when
    // one side says 800 or 600), only the full-screen or resizable flag,
    // and no gamma.
    static VideoMode completed(const VideoMode& request);
    // Applies completed(request); false leaves this mode as it was.
    bool set(const VideoMode& request);
    bool apply(const VideoMode& request);

    void print(std::ostream& out) const;
    VideoModeExtra* extra();

private:
    std::unique_ptr<VideoModeExtra> extra_;
};

const VideoMode& get_desktop_size();
void read_desktop_size();
// A desktop at least 1.4 times as wide as high; a 0 x 0 desktop is not.
bool is_wide_desktop();
bool is_wide_desktop(const VideoMode& desktop);
// Switches the current mode between window and full screen at its size.
bool toggle_fullscreen();
