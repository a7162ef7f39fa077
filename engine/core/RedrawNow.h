// Set by a button whose state changed, so that the frame loop stops
// draining events and redraws at once. Only the frame loop clears it.
#pragma once

extern int redraw_now;
