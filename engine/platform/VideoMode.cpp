/*
 * Turns a requested display mode into one SDL can set and records what SDL actually gave. A
 * request passes through set, which completes its size and flags, to apply, which calls SDL and
 * copies the resulting surface's values back into the object. The shared instance is made on first
 * use and reads the desktop size at that point.
 */
#include "engine/platform/VideoMode.h"

#include <SDL/SDL.h>

namespace {

VideoMode desktop_mode;
int desktop_size_read = 0;

}  // namespace

VideoMode::VideoMode(const VideoMode& other) { *this = other; }

VideoMode& VideoMode::operator=(const VideoMode& other) {
    if (this == &other) return *this;
    w = other.w;
    h = other.h;
    bpp = other.bpp;
    flags = other.flags;
    is_fullscreen = other.is_fullscreen;
    is_resizable = other.is_resizable;
    v_gamma_r = other.v_gamma_r;
    v_gamma_g = other.v_gamma_g;
    v_gamma_b = other.v_gamma_b;
    // Copied deeply, so that two modes never share one extra record; a source without one clears
    // ours.
    extra_ = other.extra_ ? std::make_unique<VideoModeExtra>(*other.extra_) : nullptr;
    return *this;
}

VideoMode* VideoMode::instance() {
    static VideoMode* mode = [] {
        auto* m = new VideoMode();
        // SDL reports the desktop's size here only until a mode is set; afterwards it gives the
        // current mode's size.
        read_desktop_size();
        return m;
    }();
    return mode;
}

VideoMode VideoMode::completed(const VideoMode& request) {
    VideoMode m(request);
    // Only zero sides are filled in: 800 x 0 becomes 800 x 600, 1280 x 0 becomes 1280 x 768, and a
    // request with both sides set keeps them.
    if (m.w == 0 && m.h == 0) {
        m.w = 1024;
        m.h = 768;
    } else if (m.h == 0) {
        m.h = m.w == 800 ? 600 : 768;
    } else if (m.w == 0) {
        m.w = m.h == 600 ? 800 : 1024;
    }
    m.flags = 0;
    if (m.is_fullscreen) m.flags |= SDL_FULLSCREEN;
    // Full screen wins when both are asked for.
    if (m.is_resizable && !m.is_fullscreen) m.flags |= SDL_RESIZABLE;
    m.v_gamma_r = m.v_gamma_g = m.v_gamma_b = 0.0f;
    return m;
}

bool VideoMode::set(const VideoMode& request) { return apply(completed(request)); }

bool VideoMode::apply(const VideoMode& request) {
    if (SDL_SetVideoMode(request.w, request.h, request.bpp, request.flags) == nullptr) {
        return false;
    }
    // A zero in any channel means no gamma is set. Requests that come through set always have
    // zeros here, so only a direct call to apply can change it.
    const bool gamma_set =
        request.v_gamma_r != 0.0f && request.v_gamma_g != 0.0f && request.v_gamma_b != 0.0f &&
        SDL_SetGamma(request.v_gamma_r, request.v_gamma_g, request.v_gamma_b) == 0;
    // Read back from the surface because SDL may give another mode than the one requested.
    if (const SDL_Surface* screen = SDL_GetVideoSurface()) {
        w = static_cast<std::uint16_t>(screen->w);
        h = static_cast<std::uint16_t>(screen->h);
        bpp = screen->format->BitsPerPixel;
        flags = screen->flags;
        is_fullscreen = (screen->flags & SDL_FULLSCREEN) ? 1 : 0;
        is_resizable = (screen->flags & SDL_RESIZABLE) ? 1 : 0;
    }
    v_gamma_r = gamma_set ? request.v_gamma_r : 0.0f;
    v_gamma_g = gamma_set ? request.v_gamma_g : 0.0f;
    v_gamma_b = gamma_set ? request.v_gamma_b : 0.0f;
    return true;
}

void VideoMode::print(std::ostream& out) const {
    out << "VideoMode {\n"
        << "\tw: " << w << '\n'
        << "\th: " << h << '\n'
        << "\tbpp: " << static_cast<unsigned>(bpp) << '\n'
        << "\tflags: " << flags << '\n'
        << "\tis_fullscreen: " << (is_fullscreen ? 1 : 0) << '\n'
        << "\tis_resizable: " << (is_resizable ? 1 : 0) << '\n'
        << "\tv_gamma_r: " << v_gamma_r << '\n'
        << "\tv_gamma_g: " << v_gamma_g << '\n'
        << "\tv_gamma_b: " << v_gamma_b << '\n'
        << "}\n";
}

VideoModeExtra* VideoMode::extra() {
    if (!extra_) extra_ = std::make_unique<VideoModeExtra>();
    return extra_.get();
}

const VideoMode& get_desktop_size() { return desktop_mode; }

void read_desktop_size() {
    if (desktop_size_read) return;
    // Marked before the query, so a failed one is not repeated and the desktop stays 0 x 0.
    desktop_size_read = 1;
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        desktop_mode.w = static_cast<std::uint16_t>(info->current_w);
        desktop_mode.h = static_cast<std::uint16_t>(info->current_h);
        desktop_mode.is_fullscreen = 0;
    }
}

bool is_wide_desktop() { return is_wide_desktop(desktop_mode); }

bool is_wide_desktop(const VideoMode& desktop) {
    if (desktop.w == 0 || desktop.h == 0) return false;
    // 1280 x 800 gives 1.6 and is wide; 1024 x 768 gives about 1.33 and is not.
    return static_cast<float>(desktop.w) / static_cast<float>(desktop.h) >= 1.4f;
}

bool toggle_fullscreen() {
    VideoMode* current = VideoMode::instance();
    VideoMode request;
    request.w = current->w;
    request.h = current->h;
    request.is_fullscreen = 1 - current->is_fullscreen;
    return current->set(request);
}
