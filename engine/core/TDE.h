// TDE: the one interface of everything that is ticked, displayed and given
// events (screens, dialogs, sprites, fade overlays). The frame loop drives
// only the front screen; each screen passes the calls on to its children.
#pragma once

#include <SDL/SDL.h>

#include "engine/core/AppState.h"

class SurfCache;

class TDE {
public:
    virtual ~TDE() = default;
    virtual void tick(Uint32 now, Uint32 elapsed);
    virtual void display(SDL_Surface* screen);
    // Returns whether the event was used. The default swallows everything
    // except a quit event, so that a screen without handlers still lets
    // its owner see "back".
    virtual bool proc_event(const SDL_Event& event);
    virtual void init(SurfCache& cache);
    virtual void on_input_focus_lost(const AppState& state);
    virtual void on_input_focus_gained(const AppState& state);
    virtual void on_activated(const AppState& state);
    virtual void on_deactivated(const AppState& state);
    virtual void on_enter();
    virtual void on_leave();
};
