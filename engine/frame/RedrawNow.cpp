/*
 * Once this is nonzero, FrameLoop::dispatch resets it and stops draining events.
 */
#include "engine/frame/RedrawNow.h"

int redraw_now = 0;
