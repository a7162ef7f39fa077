// A tiny SDL program for the harness's own tests: a 10 ms frame loop that
// sleeps the way the game does, reports every event and every change of the
// mouse and application state with the time it saw it, draws what keys and
// clicks ask for, reports the environment's home and per-user folders, and
// keeps a file in the home folder from the password database.
#include <SDL/SDL.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The defaults describe a program that runs frames until it is told to quit and then exits with 0.
struct Settings {
    std::string sleep = "delay";
    unsigned frames = 0;  // 0: until quit or Escape
    bool wait = false;
    bool ignore_motion = false;
    bool unicode = false;
    bool audio = false;
    // A negative warp_x means no warp.
    int warp_x = -1, warp_y = -1;
    unsigned long long long_sleep_ms = 0;
    int exit_code = 0;
    std::string chdir_to;  // changed into just before the end
};

// Unknown arguments are ignored, and the last of a repeated option wins. A number option without
// digits throws from the std::sto functions.
Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* key) {
            return a.rfind(key, 0) == 0 ? a.substr(std::strlen(key)) : std::string();
        };
        if (a.rfind("--sleep=", 0) == 0) s.sleep = value("--sleep=");
        if (a.rfind("--frames=", 0) == 0) s.frames = std::stoul(value("--frames="));
        if (a.rfind("--long-sleep=", 0) == 0) s.long_sleep_ms = std::stoull(value("--long-sleep="));
        if (a.rfind("--exit=", 0) == 0) s.exit_code = std::stoi(value("--exit="));
        if (a.rfind("--warp=", 0) == 0)
            std::sscanf(a.c_str(), "--warp=%d,%d", &s.warp_x, &s.warp_y);
        if (a.rfind("--chdir=", 0) == 0) s.chdir_to = value("--chdir=");
        if (a == "--wait") s.wait = true;
        if (a == "--ignore-motion") s.ignore_motion = true;
        if (a == "--unicode") s.unicode = true;
        if (a == "--audio") s.audio = true;
    }
    return s;
}

// A sleep name other than the two tested here falls through to SDL_Delay.
void sleep_ms(const Settings& s, unsigned long long ms) {
    if (s.sleep == "usleep") {
        // An hour is 3,600,000,000 microseconds, which still fits the 32 bits of useconds_t.
        usleep(static_cast<useconds_t>(ms * 1000));
    } else if (s.sleep == "nanosleep") {
        // The part below a second must go into the nanoseconds: 2500 ms becomes 2 s and
        // 500,000,000 ns.
        timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
        nanosleep(&t, nullptr);
    } else {
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

// The clock is read around a stretch of real work: under the harness both
// readings are the same.
void report_clock_standing() {
    const Uint32 before = SDL_GetTicks();
    timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    // Spins for 20 ms of CLOCK_MONOTONIC, which has to keep running in real time for the loop to
    // end. It must not sleep, since a sleep would move the clock being tested.
    do {
        clock_gettime(CLOCK_MONOTONIC, &now);
    } while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) < 20000000L);
    std::printf("ticks %u %u\n", before, SDL_GetTicks());
}

// Incremented on SDL's audio thread and read on the main thread, hence atomic.
std::atomic<int> audio_callbacks{0};

void count_callback(void*, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<size_t>(len));
    ++audio_callbacks;
}

// Plays silence and lets SDL's audio thread run for a while in real time:
// that thread sleeps between buffers, which must not move the clock.
void run_audio() {
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 512 samples at 22050 Hz are about 23 ms of sound, so five callbacks take a little over a
    // tenth of a second.
    want.samples = 512;
    want.callback = count_callback;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || SDL_OpenAudio(&want, nullptr) != 0) {
        std::printf("audio none\n");
        return;
    }
    SDL_PauseAudio(0);
    timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    do {
        // Yields instead of sleeping: a sleep on this thread would count as virtual time and spoil
        // the result. The loop ends after five callbacks or about ten real seconds.
        sched_yield();
        clock_gettime(CLOCK_MONOTONIC, &now);
    } while (audio_callbacks < 5 && now.tv_sec - start.tv_sec < 10);
    SDL_CloseAudio();
    std::printf("audio %s %u\n", audio_callbacks >= 5 ? "played" : "silent", SDL_GetTicks());
}

void report_wall_clock() {
    // Prints the time from both time() and gettimeofday(), so that a test can see that the two
    // agree.
    timeval tv;
    gettimeofday(&tv, nullptr);
    std::printf("wall %lld %lld %lld\n", static_cast<long long>(time(nullptr)),
                static_cast<long long>(tv.tv_sec), static_cast<long long>(tv.tv_usec));
}

void report_environment() {
    for (const char* name :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const char* value = std::getenv(name);
        // An unset variable prints "(unset)", while one set to nothing prints nothing after its
        // name.
        std::printf("env %s %s\n", name, value ? value : "(unset)");
    }
}

void visit_home() {
    // Takes the folder from the password database and not from HOME, so it shows whether that
    // route leads to the run's home as well.
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir) {
        std::printf("home none\n");
        return;
    }
    std::printf("home %s %s\n", pw->pw_dir, pw->pw_name);
    const std::string folder = std::string(pw->pw_dir) + "/probe";
    std::ifstream seed(folder + "/seed.txt");
    std::string text;
    // Without a seed file there is simply no "seed" line.
    if (std::getline(seed, text)) std::printf("seed %s\n", text.c_str());
    // The result is ignored because the folder already exists when a seed file was placed in it.
    mkdir(folder.c_str(), 0755);
    // Appends, so a home folder used by two runs would show two visits.
    std::ofstream(folder + "/visits.txt", std::ios::app) << "visit by " << pw->pw_name << "\n";
}

void print_event(const SDL_Event& e) {
    // This is the time at which the program sees the event, which may be later than the time it
    // was scripted for.
    const Uint32 t = SDL_GetTicks();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            std::printf("event %u %s %d %d %d\n", t, e.type == SDL_KEYDOWN ? "keydown" : "keyup",
                        e.key.keysym.sym, e.key.keysym.mod, e.key.keysym.unicode);
            break;
        case SDL_MOUSEMOTION:
            std::printf("event %u motion %d %d %d %d %d\n", t, e.motion.x, e.motion.y,
                        e.motion.xrel, e.motion.yrel, e.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            std::printf("event %u %s %d %d %d\n", t,
                        e.type == SDL_MOUSEBUTTONDOWN ? "buttondown" : "buttonup", e.button.button,
                        e.button.x, e.button.y);
            break;
        case SDL_ACTIVEEVENT:
            std::printf("event %u active %d %d\n", t, e.active.gain, e.active.state);
            break;
        case SDL_VIDEOEXPOSE:
            std::printf("event %u expose\n", t);
            break;
        case SDL_QUIT:
            std::printf("event %u quit\n", t);
            break;
        default:
            std::printf("event %u type %d\n", t, e.type);
            break;
    }
}

// Holds a reference to the settings and a borrowed screen pointer; both must outlive it. Keys and
// clicks draw at once through fill(), and the changed areas wait in dirty_ until present() hands
// them to SDL.
class Probe {
public:
    Probe(const Settings& s, SDL_Surface* screen) : s_(s), screen_(screen) {}

    // Returns false when the program should end.
    bool handle(const SDL_Event& e) {
        // Printed before the tests below, so the quit or Escape that ends the program is in the
        // output too.
        print_event(e);
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_KEYDOWN) {
            const int sym = e.key.keysym.sym;
            if (sym == SDLK_ESCAPE) return false;
            if (sym == SDLK_r) fill({8, 8, 16, 16}, 255, 0, 0);
            if (sym == SDLK_g) fill({8, 8, 16, 16}, 0, 255, 0);
        }
        if (e.type == SDL_MOUSEBUTTONDOWN)
            fill({Sint16(e.button.x), Sint16(e.button.y), 4, 4}, 255, 255, 255);
        return true;
    }

    void report_state() {
        int x, y;
        const Uint8 buttons = SDL_GetMouseState(&x, &y);
        // The remembered values start at -1, which no button mask equals, so the first call
        // reports the starting state and later calls report changes.
        if (x != mouse_x_ || y != mouse_y_ || buttons != buttons_)
            std::printf("mouse %u %d %d %d\n", SDL_GetTicks(), x, y, buttons);
        mouse_x_ = x;
        mouse_y_ = y;
        buttons_ = buttons;
        const Uint8 app = SDL_GetAppState();
        if (app != app_) std::printf("app %u %d\n", SDL_GetTicks(), app);
        app_ = app;
    }

    void present() {
        if (first_) {
            // The first frame paints the whole screen, covering anything drawn before it, and so
            // needs no list of areas.
            SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0x20, 0x30, 0x40));
            SDL_Flip(screen_);
            first_ = false;
        } else {
            // Called even when nothing changed, so a frame without drawing still counts as a
            // presentation, with no rectangles.
            SDL_UpdateRects(screen_, static_cast<int>(dirty_.size()), dirty_.data());
        }
        dirty_.clear();
    }

    bool run_frames() {
        Uint32 last = SDL_GetTicks();
        for (unsigned frame = 0; s_.frames == 0 || frame < s_.frames;) {
            const Uint32 now = SDL_GetTicks();
            // Unsigned subtraction survives the wrap of the tick count: from 4294967290 to 4 gives
            // 10.
            const Uint32 dt = now - last;
            if (dt <= 9) {
                // Sleeps for what is left of the 10 ms and reads the clock again; if presenting
                // took 3 ms, it sleeps for 7. A sleep is not counted as a frame.
                sleep_ms(s_, 10 - dt);
                continue;
            }
            // Set to the present time and not to last + 10, so a late frame is not followed by a
            // burst to catch up.
            last = now;
            ++frame;
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (!handle(e)) return true;
            report_state();
            present();
        }
        return true;
    }

    // Blocks between events and never presents, so time passes only in SDL_WaitEvent.
    void run_waiting() {
        SDL_Event e;
        while (SDL_WaitEvent(&e)) {
            if (!handle(e)) return;
            report_state();
        }
    }

private:
    void fill(SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
        // SDL_FillRect cuts r down to the part inside the screen, and that part is what gets
        // stored, since SDL_UpdateRects does no clipping itself. A click at 62,46 on the 64x48
        // screen stores a 2x2 area.
        SDL_FillRect(screen_, &r, SDL_MapRGB(screen_->format, red, green, blue));
        dirty_.push_back(r);
    }

    const Settings& s_;
    SDL_Surface* screen_;
    std::vector<SDL_Rect> dirty_;
    bool first_ = true;
    int mouse_x_ = -1, mouse_y_ = -1;
    int buttons_ = -1, app_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    const Settings s = parse(argc, argv);
    // With stdout going to a file the default is full buffering, and a killed program would lose
    // its last lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
    // Before the first SDL_SetVideoMode the current size is that of the desktop; afterwards it is
    // that of the mode, which is why it is asked for twice.
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    std::printf("desktop %d %d\n", desktop->current_w, desktop->current_h);
    SDL_Surface* screen = SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE);
    if (!screen) return 3;
    const SDL_VideoInfo* video = SDL_GetVideoInfo();
    std::printf("video %d %d\n", video->current_w, video->current_h);
    if (s.ignore_motion) SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    if (s.unicode) SDL_EnableUNICODE(1);
    if (s.warp_x >= 0) SDL_WarpMouse(static_cast<Uint16>(s.warp_x), static_cast<Uint16>(s.warp_y));
    // Runs before the clock report, so that report also shows whether the audio thread moved the
    // time.
    if (s.audio) run_audio();
    report_clock_standing();
    report_wall_clock();
    report_environment();
    visit_home();
    if (s.long_sleep_ms) {
        sleep_ms(s, s.long_sleep_ms);
        std::printf("slept %u\n", SDL_GetTicks());
        report_wall_clock();
    }
    Probe probe(s, screen);
    // Records the mouse and application state before any event is taken from the queue.
    probe.report_state();
    if (s.wait)
        probe.run_waiting();
    else
        probe.run_frames();
    std::printf("end %u\n", SDL_GetTicks());
    SDL_Quit();
    // Comes after SDL_Quit and just before the return, so a relative path starts from the folder
    // the program was started in.
    if (!s.chdir_to.empty() && chdir(s.chdir_to.c_str()) != 0) return 4;
    // Writes to stderr only for a nonzero code, so a successful run leaves it empty.
    if (s.exit_code) std::fprintf(stderr, "probe: exit %d\n", s.exit_code);
    return s.exit_code;
}
