/*
 * Supplies default handlers so that a subclass overrides only what it needs. They do nothing,
 * except that proc_event refuses Escape, Command-q and SDL_QUIT.
 */
#include "engine/core/TDE.h"

#include "engine/core/EventPredicates.h"

void TDE::tick(Uint32, Uint32) {}
void TDE::display(SDL_Surface*) {}
bool TDE::proc_event(const SDL_Event& event) { return !is_quit_event(&event); }
void TDE::init(SurfCache&) {}
void TDE::on_input_focus_lost(const AppState&) {}
void TDE::on_input_focus_gained(const AppState&) {}
void TDE::on_activated(const AppState&) {}
void TDE::on_deactivated(const AppState&) {}
void TDE::on_enter() {}
void TDE::on_leave() {}
