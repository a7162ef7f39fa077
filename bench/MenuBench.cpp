// The menus on the real screens and images, headless: how long the title's
// preloading takes for every queued image and then every sound, and what
// the main menu costs while nothing happens but its music (it should sleep
// between frames, not spin). Prints wall and processor time; run from the build
// folder (it finds the bundle beside itself) with a throwaway HOME.
#include <SDL/SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "bench/HeapCount.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/MusicCtl.h"
#include "engine/audio/Snd.h"
#include "engine/audio/SoundHandles.h"
#include "engine/core/AppState.h"
#include "engine/frame/FrameLoop.h"
#include "engine/frame/ScreenStack.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/SurfCache.h"
#include "engine/platform/VideoMode.h"
#include "engine/sprites/MenuFont.h"
#include "engine/sprites/PointerSprite.h"
#include "game/Screens.h"
#include "game/menus/MainMenuScreen.h"
#include "game/players/Player.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Ends the loop after the given time from a thread that wakes only once
// (an SDL timer would wake every 10 ms and be counted as the menu's).
void end_idle_after(int seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace

int main(int argc, char** argv) {
    const int idle_seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (chdir("Lumivane Tarsel.app/Contents") != 0) {
        std::fprintf(stderr, "run from the build folder\n");
        return 1;
    }
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    open_audio_mixer();
    VideoMode window;
    window.w = 1024;
    window.h = 768;
    window.bpp = 32;
    if (!VideoMode::instance()->set(window)) return 1;

    init_screens(SurfCache::instance());
    build_menu_font();
    pointer_sprite.load();
    load_sounds();
    SDL_Surface* screen = SDL_GetVideoSurface();
    BlitJobManager::instance().resize(E2::Vec2<int>(screen->w, screen->h), 8);

    SurfCache& cache = SurfCache::instance();
    int images = 0;
    Clock::time_point t = Clock::now();
    for (; cache.has_pending(); ++images) cache.load_next_pending();
    const double image_ms = ms_since(t);
    t = Clock::now();
    int sounds = 0;
    for (; Snd::has_pending(); ++sounds) Snd::load_next_pending();
    const double sound_ms = ms_since(t);
    std::printf("preload: %d images in %.0f ms, %d sounds in %.0f ms, together %.0f ms\n", images,
                image_ms, sounds, sound_ms, image_ms + sound_ms);

    current_player->name = "vega";
    current_player->is_empty = 0;
    main_menu_screen.set_welcome_text();
    pointer_sprite.show();
    push_screen(screen_stack, &main_menu_screen);
    // As after the splash: the menu music plays, decoded on the audio thread.
    MusicCtl::instance().play_looped(mus_menu, 500);
    AppState state;
    state.refresh();
    FrameLoop loop(state, false);
    // The frame's own work, without the sleeps between frames.
    constexpr int frames = 2000;
    Uint32 now = SDL_GetTicks();
    for (int i = 0; i < 100; ++i) loop.run_frame(now += 10, 10);
    const double frame_cpu_before = cpu_seconds();
    const long allocations_before = heap_allocations;
    t = Clock::now();
    for (int i = 0; i < frames; ++i) loop.run_frame(now += 10, 10);
    const double frame_us = ms_since(t) * 1000.0 / frames;
    const double frame_cpu_us = (cpu_seconds() - frame_cpu_before) * 1e6 / frames;
    const double allocations = static_cast<double>(heap_allocations - allocations_before) / frames;
    std::printf("idle main menu frame: %.1f us wall, %.1f us processor, %.2f allocations\n",
                frame_us, frame_cpu_us, allocations);

    std::thread stopper(end_idle_after, idle_seconds);
    const double cpu_before = cpu_seconds();
    t = Clock::now();
    loop.run();
    const double wall = ms_since(t) / 1000.0;
    const double cpu = cpu_seconds() - cpu_before;
    stopper.join();
    std::printf("idle main menu: %.1f s, %.3f s of processor time, %.2f %% of one core\n", wall,
                cpu, 100.0 * cpu / wall);
    SDL_Quit();
    return 0;
}
