/*
 * Brings the process up in a fixed order, runs the frame loop until it returns, then tears
 * everything down. The command line, the application's fullscreen option and the desktop's shape
 * together decide a single video mode request. Every early return comes before the loop and
 * bypasses shut_down, the one place that saves. Once the window is open there is a single way out,
 * through shut_down and exit_status.
 */
#include "engine/frame/Startup.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "engine/audio/AudioSwitch.h"
#include "engine/audio/SoundHandles.h"
#include "engine/frame/CommandLine.h"
#include "engine/frame/FadeOverlays.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/MissingImageFile.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/ErrorReport.h"
#include "engine/platform/OS.h"
#include "engine/platform/ProfileTimer.h"
#include "engine/platform/VideoMode.h"
#include "engine/sprites/MenuFont.h"
#include "engine/sprites/PointerSprite.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

// Changes the application's own option through the reference. With both flags set the second
// assignment wins and the option becomes 1, while the window itself still follows windowed_forced
// in open_window.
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

// The eight frame-loop timers, in the order the loop's report lists them.
struct StartupTimers {
    ProfileTimer loop{"loop", false};
    ProfileTimer display{"display", false};
    ProfileTimer display_tde{"display-tde", false};
    ProfileTimer display_recalc{"display-recalc", false};
    ProfileTimer display_exec{"display-exec", false};
    ProfileTimer flip{"flip", false};
    ProfileTimer tick{"tick", false};
    ProfileTimer proc_event{"proc_event", false};

    // The initialisers are matched by position and all have the same type, so a swapped pair would
    // compile and time the wrong phase. The pointers lead into this object, which must outlive the
    // loop that uses them.
    FrameTimers view() {
        return FrameTimers{&loop,         &display, &display_tde, &display_recalc,
                           &display_exec, &flip,    &tick,        &proc_event};
    }
};

// -w and a wide desktop force a window, even over -f.
bool open_window(const CommandLine& cl, int fullscreen_option, bool windowed_forced) {
    VideoMode request;
    request.w = kScreenW;
    request.h = kScreenH;
    request.is_fullscreen = fullscreen_option;
    if (cl.fullscreen) request.is_fullscreen = 1;
    if (windowed_forced) request.is_fullscreen = 0;
    // The surface is tested too because run_main reads its width and height without a further
    // check.
    return VideoMode::instance()->set(request) && SDL_GetVideoSurface() != nullptr;
}

// The stack holds plain pointers, so it is emptied before the fade overlays that may be on it are
// released. Clearing it calls no on_leave. The surface cache is unloaded while SDL is still
// running.
void shut_down(Application& app, E2::OS& os) {
    screen_stack.clear();
    release_fade_overlays();
    app.save_saved_files();
    SurfCache::instance().unload_all();
    SDL_Quit();
    os.hang_up_as_terminate();  // SDL has let go of its handlers
}

// A missing image file was reported on stderr; the process says so too.
int exit_status() { return E2::image_file_missing() ? 1 : 0; }

}  // namespace

int run_main(int argc, char** argv, Application& app) {
    E2::set_program_name(app.name());
    E2::OS* os = E2::OS::instance();
    // A save that would pass a file-size limit fails and says so; the
    // files already there stay as they are.
    os->ignore_file_size_signal();
    // SDL reads this variable when it creates the window, so it has to be set before the first
    // video mode.
    os->set_env("SDL_VIDEO_CENTERED", "1");
    if (chdir(app.bundle_contents()) != 0) {
        E2::report_error(std::string("cannot enter its resource folder \"") +
                         app.bundle_contents() + "\": " + std::strerror(errno));
        return 1;
    }
    const CommandLine cl = parse_command_line(argc, argv, std::cerr, kScreenW, kScreenH);
    push_profile_enabled(cl.profiling);
    auto timers = std::make_unique<StartupTimers>();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    if (!app.claim_saved_files()) return 1;
    app.read_saved_files();
    apply_window_choice(cl, app.fullscreen_option());

    // Must precede both sdl_init_flags and the mixer test below, which read this switch.
    if (cl.no_audio) set_audio_enabled(false);
    if (SDL_Init(sdl_init_flags(cl)) != 0) {
        E2::report_error(std::string("SDL could not start: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // SDL turns a termination request into a quit, which saves; closing
    // the terminal must not lose more.
    os->hang_up_as_terminate();
    if (is_audio_enabled()) open_audio_mixer();

    VideoMode::instance();  // reads the desktop size before the first mode
    bool windowed_forced = cl.windowed;
    if (is_wide_desktop()) {
        // The option and the flag are both needed: the first keeps the application's setting in
        // step with the window, the second overrules -f. With -f on a wide desktop, open_window
        // sets the request to 0, then 1, then 0 again.
        app.fullscreen_option() = 0;
        windowed_forced = true;
    }
    SDL_WM_SetCaption(app.caption(), nullptr);
    os->set_window_icon("IDI_ICON1", 101);
    if (!open_window(cl, app.fullscreen_option(), windowed_forced)) {
        E2::report_error("the " + std::to_string(kScreenW) + " x " + std::to_string(kScreenH) +
                         " window could not be opened: " + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_ShowCursor(0);

    app.init_screens(SurfCache::instance());
    build_menu_font();
    pointer_sprite.load();
    load_sounds();
    SDL_Surface* screen = SDL_GetVideoSurface();
    BlitJobManager::instance().resize(E2::Vec2<int>(screen->w, screen->h), cl.grid_cells);

    // With an image missing the stack stays empty, so the loop ends by itself and the normal
    // shut-down follows.
    if (!E2::image_file_missing()) push_screen(screen_stack, app.first_screen());
    AppState state;
    state.refresh();

    FrameLoop loop(state, cl.mark_dirty_rects, timers->view());
    loop.run();
    shut_down(app, *os);
    return exit_status();
}
