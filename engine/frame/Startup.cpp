#include "engine/frame/Startup.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/audio/AudioSwitch.h"
#include "engine/audio/SoundHandles.h"
#include "engine/frame/CommandLine.h"
#include "engine/frame/FadeOverlays.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/ScreenStack.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

void apply_window_choice(const CommandLine& cl, int& fullscreen_option) {
    if (cl.windowed) fullscreen_option = 0;
    if (cl.fullscreen) fullscreen_option = 1;
}

Uint32 sdl_init_flags(const CommandLine& cl) {
    Uint32 flags = SDL_INIT_VIDEO;
    if (is_audio_enabled()) flags |= SDL_INIT_AUDIO;
    if (cl.no_parachute) flags |= SDL_INIT_NOPARACHUTE;
    return flags;
}

bool open_window(const CommandLine& cl, int fullscreen_option) {
    bool fullscreen = fullscreen_option != 0 || cl.fullscreen;
    if (cl.windowed) fullscreen = false;
    const Uint32 flags = fullscreen ? SDL_FULLSCREEN : 0;
    return SDL_SetVideoMode(kScreenW, kScreenH, 0, flags) != nullptr &&
           SDL_GetVideoSurface() != nullptr;
}

void shut_down(Application& app) {
    screen_stack.clear();
    release_fade_overlays();
    app.save_saved_files();
    SDL_Quit();
}

}  // namespace

int run_main(int argc, char** argv, Application& app) {
    setenv("SDL_VIDEO_CENTERED", "1", 1);
    if (chdir(app.bundle_contents()) != 0) {
        // Resources then fail to open one by one, each with its own outcome.
    }
    const CommandLine cl = parse_command_line(argc, argv, std::cerr, kScreenW, kScreenH);
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    app.read_saved_files();
    apply_window_choice(cl, app.fullscreen_option());

    if (cl.no_audio) set_audio_enabled(false);
    SDL_Init(sdl_init_flags(cl));
    if (is_audio_enabled()) open_audio_mixer();

    SDL_WM_SetCaption(app.caption(), nullptr);
    if (!open_window(cl, app.fullscreen_option())) {
        SDL_Quit();
        return 0;
    }
    SDL_ShowCursor(0);
    load_sounds();

    push_screen(screen_stack, app.first_screen());
    AppState state;
    state.refresh();

    FrameLoop loop(state, cl.mark_dirty_rects);
    loop.run();
    shut_down(app);
    return 0;
}
