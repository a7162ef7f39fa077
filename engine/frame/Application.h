// What the engine's start-up needs from the program it runs: the names of
// its bundle and window, its saved files and its screens. The engine calls
// these hooks at their places in the start-up and shut-down sequence.
#pragma once

class SurfCache;
class TDE;

class Application {
public:
    virtual ~Application() = default;

    // The name the engine's messages begin with.
    virtual const char* name() const = 0;
    // The resource folder, relative to the folder that holds the bundle.
    virtual const char* bundle_contents() const = 0;
    virtual const char* caption() const = 0;

    // Makes the saved files this run's own, before anything reads them;
    // false (said on stderr) ends the program at once with status 1. By
    // default there is nothing to claim.
    virtual bool claim_saved_files() { return true; }
    // Reads the options and the saved games, before the window opens.
    virtual void read_saved_files() = 0;
    // The saved full-screen choice (1 full screen, 0 windowed), which the
    // command line and a wide desktop may override.
    virtual int& fullscreen_option() = 0;
    // Calls init on every screen, in the order they rely on.
    virtual void init_screens(SurfCache& cache) = 0;
    // The screen pushed when the loop starts.
    virtual TDE* first_screen() = 0;
    // Writes what must survive the run; called once at shut-down.
    virtual void save_saved_files() = 0;
};
