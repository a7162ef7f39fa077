// The play screen's part of the frame benchmark.
#pragma once

// Prints the play screen's frame costs; `heap_allocations` is the count
// the benchmark keeps of every allocation.
void report_play_screen_frames(long& heap_allocations);
