// BlitJobManager: the frame's queue of blit jobs and the dirty-rectangle
// tracker. A fixed grid of cells remembers which jobs touched each cell in
// the previous frame; only cells whose jobs changed are repainted, merged
// into a few rectangles that also go to the window update. The repaint of
// a rectangle replays the whole queue clipped to it, so an incremental
// frame shows exactly the pixels of a full repaint.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/gfx/BlitJob.h"
#include "engine/gfx/DRect.h"
#include "engine/platform/Rect.h"
#include "engine/platform/Vec2.h"

class BlitJobEffect;

class BlitJobManager {
public:
    BlitJobManager() = default;
    ~BlitJobManager();
    BlitJobManager(const BlitJobManager&) = delete;
    BlitJobManager& operator=(const BlitJobManager&) = delete;

    // The one manager that every display queues into.
    static BlitJobManager& instance();

    // Queues a pooled copy of the job.
    void add(const BlitJob& job);
    // Takes over a job made with new (from the pool); null is ignored.
    void add(BlitJob* job);

    // Finds the changed cells and merges them into update_rects / dirty_rects.
    void recalc();
    // Repaints every dirty rectangle, replaying the queue clipped to it.
    void exec(SDL_Surface* screen);
    // This frame's jobs become the previous frame's.
    void end_frame();
    // Forgets every job, so that each cell with a job next frame repaints.
    void invalidate();
    // An n x n grid over the screen. n is kept within 1 .. the smaller
    // screen side, and the last column and row take the remainder of a
    // size that n does not divide, so that every screen pixel lies in a cell.
    void resize(const E2::Vec2<int>& screen_size, unsigned n);

    void add_effect(BlitJobEffect* effect);
    void tick(uint32_t now, uint32_t elapsed);
    void apply_effects();
    void apply_effect(BlitJobEffect& effect);
    void delete_effects();

    // Rows top to bottom, each left to right.
    std::vector<DRect> grid;
    unsigned cells_per_side = 0;
    std::vector<BlitJob*> jobs;
    std::vector<BlitJob*> old_jobs;
    std::vector<SDL_Rect> update_rects;
    std::vector<E2::Rect<int>> dirty_rects;
    std::vector<BlitJobEffect*> effects;

private:
    void enter(const BlitJob* job);
    void release(std::vector<BlitJob*>& list);
    // The cell columns (rows) a span [from, from + size) overlaps strictly,
    // as a half-open index range; empty when none.
    void cell_span(int64_t from, int64_t size, bool columns, unsigned& first, unsigned& end) const;

    int cell_w = 0, cell_h = 0;  // all cells but the last column / row
    int grid_w = 0, grid_h = 0;
    std::vector<E2::Rect<int>> runs;  // kept between frames for its capacity
    std::vector<E2::Rect<int>> merged;
};
