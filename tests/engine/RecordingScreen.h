// A screen that writes every call it gets into a shared log, for tests of
// the screen stack and the frame loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TDE.h"

using CallLog = std::vector<std::string>;

// Each override appends one entry, the screen's name and the call, so screens sharing a log show
// the order of calls between them. Surface and AppState arguments are not recorded, and display()
// draws nothing.
class RecordingScreen : public TDE {
public:
    RecordingScreen(std::string name, CallLog& log) : name(std::move(name)), log(log) {}

    void tick(Uint32 now, Uint32 elapsed) override {
        log.push_back(name + ".tick " + std::to_string(now) + " " + std::to_string(elapsed));
    }
    void display(SDL_Surface*) override { log.push_back(name + ".display"); }
    bool proc_event(const SDL_Event& e) override {
        log.push_back(name + ".event " + std::to_string(e.type));
        // The entry is logged before the hook runs, so whatever the hook triggers shows up after
        // it. An unset hook is skipped because calling an empty std::function throws.
        if (on_event) on_event(e);
        return true;
    }
    void on_enter() override {
        log.push_back(name + ".enter");
        if (after_enter) after_enter();
    }
    void on_leave() override {
        log.push_back(name + ".leave");
        if (after_leave) after_leave();
    }
    void on_activated(const AppState&) override { log.push_back(name + ".activated"); }
    void on_deactivated(const AppState&) override { log.push_back(name + ".deactivated"); }
    void on_input_focus_gained(const AppState&) override { log.push_back(name + ".focus+"); }
    void on_input_focus_lost(const AppState&) override { log.push_back(name + ".focus-"); }

    std::function<void(const SDL_Event&)> on_event;
    std::function<void()> after_enter;
    std::function<void()> after_leave;

private:
    std::string name;
    // Held by reference, so the log must outlive the screen.
    CallLog& log;
};
