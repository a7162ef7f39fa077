// A small application of test screens run by the real start-up and frame
// loop. Each screen fills the window with its colour and writes every call
// it gets to stdout, so a test can follow the loop frame by frame.
//   s  switch to the other screen (with the current effects level)
//   0  effects level 0, then switch
//   x  pop the last screen (ends the program)
// FRAME_PROBE_MODE=missing asks for an image file that does not exist;
// FRAME_PROBE_MODE=busy makes every tick take 3 ms and draws a marker that
// moves every frame, so that every frame is presented.
// FRAME_PROBE_MODE=saved-fullscreen reads a saved choice of full screen.
// At the end the probe says the full-screen choice and the window's mode,
// what audio it opened and whether SDL's signal handlers are in place.
#include <SDL/SDL_mixer.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/EffectsLevel.h"
#include "engine/core/EventPredicates.h"
#include "engine/core/TDE.h"
#include "engine/frame/Application.h"
#include "engine/frame/ScreenStack.h"
#include "engine/frame/Startup.h"
#include "engine/gfx/BlitJob.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/SurfCache.h"

namespace {

bool mode_is(const char* name) {
    const char* mode = std::getenv("FRAME_PROBE_MODE");
    return mode && std::strcmp(mode, name) == 0;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class ColourScreen : public TDE {
public:
    ColourScreen(const char* name, E2::Colour colour) : name(name), colour(colour) {}
    TDE* other = nullptr;

    void tick(Uint32 now, Uint32 dt) override {
        say("tick " + name + " " + std::to_string(now) + " " + std::to_string(dt));
        if (mode_is("busy")) {
            usleep(3000);
            ++frames;
        }
    }
    void display(SDL_Surface* screen) override {
        BlitJobManager::instance().add(BlitJob(BlitJob::rect, BlitJob::matte, nullptr,
                                               E2::Rect<int>(0, 0, screen->w, screen->h), colour,
                                               255));
        if (mode_is("busy"))
            BlitJobManager::instance().add(BlitJob(BlitJob::rect, BlitJob::matte, nullptr,
                                                   E2::Rect<int>(frames % 64, 0, 4, 4), 0xFFFFFFFF,
                                                   255));
    }
    bool proc_event(const SDL_Event& e) override {
        if (e.type != SDL_KEYDOWN) {
            say("event " + name + " " + std::to_string(e.type));
            return true;
        }
        const int sym = e.key.keysym.sym;
        say("key " + name + " " + std::string(1, static_cast<char>(sym)));
        if (sym == '0') effects_level = 0.0f;
        if (sym == 's' || sym == '0') switch_to(other);
        if (sym == 'x') pop_screen(screen_stack);
        return true;
    }
    void on_enter() override { say("enter " + name); }
    void on_leave() override { say("leave " + name); }
    void on_activated(const AppState&) override { say("activated " + name); }
    void on_deactivated(const AppState&) override { say("deactivated " + name); }

private:
    std::string name;
    E2::Colour colour;
    int frames = 0;
};

ColourScreen red("red", 0xFF0000FF);
ColourScreen blue("blue", 0x0000FFFF);
int fullscreen = 0;

class Probe : public Application {
public:
    const char* name() const override { return "frame probe"; }
    const char* bundle_contents() const override {
        return mode_is("no-bundle") ? "no such bundle/Contents" : ".";
    }
    const char* caption() const override { return "frame probe"; }
    void read_saved_files() override {
        say("read");
        if (mode_is("saved-fullscreen")) fullscreen = 1;
    }
    int& fullscreen_option() override { return fullscreen; }
    void init_screens(SurfCache& cache) override {
        if (mode_is("missing")) cache.get_loaded(".i/no/such/image.png");
        red.other = &blue;
        blue.other = &red;
    }
    TDE* first_screen() override { return &red; }
    void save_saved_files() override {
        say("window option " + std::to_string(fullscreen) + " fullscreen " +
            std::to_string(is_fullscreen() ? 1 : 0));
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        say("audio " + std::to_string(SDL_WasInit(SDL_INIT_AUDIO) ? 1 : 0) + " mixer " +
            std::to_string(rate) + " " + std::to_string(format) + " " + std::to_string(channels));
        // SDL's parachute takes over SIGQUIT, which nothing else here handles.
        struct sigaction quit_action;
        sigaction(SIGQUIT, nullptr, &quit_action);
        say(std::string("parachute ") + (quit_action.sa_handler != SIG_DFL ? "1" : "0"));
        say("saved");
    }
};

}  // namespace

int main(int argc, char** argv) {
    Probe probe;
    const int status = run_main(argc, argv, probe);
    say("exit " + std::to_string(status));
    return status;
}
