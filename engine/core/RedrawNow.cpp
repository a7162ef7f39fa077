/*
 * Holds the shared redraw flag, which starts at 0, not requested.
 */
#include "engine/core/RedrawNow.h"

int redraw_now = 0;
