/*
 * Compares a cell's jobs by value and in order, so swapping two different jobs counts as a change.
 */
#include "engine/gfx/DRect.h"

#include "engine/gfx/BlitJob.h"

bool DRect::unchanged() const {
    if (prev.size() != cur.size()) return false;
    for (std::size_t i = 0; i < cur.size(); ++i) {
        if (*prev[i] != *cur[i]) return false;
    }
    return true;
}
