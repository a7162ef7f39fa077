// The stack of screens whose front is the active one. The frame loop
// drives only the front; screens navigate with switch_to, which fades
// through black when the effects level allows.
#pragma once

#include <list>

#include "engine/core/TDE.h"

using ScreenList = std::list<TDE*>;

// The global stack; it never owns its screens.
extern ScreenList screen_stack;

// Inserts at the front, then enters the new front.
void push_screen(ScreenList& list, TDE* screen);
// Removes the front, then tells it that it was left. Empty: nothing.
void pop_screen(ScreenList& list);
// Replaces the front of screen_stack by next. Asked for while another
// switch is under way (during a fade, or from a screen's on_enter or
// on_leave), it takes that switch's place: every screen that was entered
// leaves exactly once, and only next stays.
void switch_to(TDE* next);

// Length of each half of a faded switch.
constexpr unsigned kFadeMs = 500;
