// DRect: one cell of the blit-job manager's grid, with the jobs that
// touched it in the previous frame and in the frame being built.
#pragma once

#include <vector>

#include "engine/platform/Rect.h"

class BlitJob;

struct DRect {
    E2::Rect<int> rect;
    // Queue order. The vectors are swapped, never rebuilt, so a warmed-up
    // frame allocates nothing here.
    std::vector<const BlitJob*> prev;
    std::vector<const BlitJob*> cur;
    int dirty = 1;

    // Same length and pairwise equal contents: the cell shows the same.
    bool unchanged() const;
};
