/*
 * Turns queued jobs into the few screen rectangles that changed and repaints those. Queuing a job
 * also files its pointer in the grid cells it overlaps; effects may then alter it in place, recalc
 * compares each cell's list with the previous frame's, exec replays the queue, and end_frame makes
 * this frame the next reference. Cells only borrow pointers; jobs and old_jobs own the objects.
 */
#include "engine/gfx/BlitJobManager.h"

#include <algorithm>

#include "engine/gfx/BlitJobEffect.h"
#include "engine/gfx/SdlRect.h"

BlitJobManager::~BlitJobManager() {
    release(jobs);
    release(old_jobs);
    delete_effects();
}

BlitJobManager& BlitJobManager::instance() {
    static BlitJobManager manager;
    return manager;
}

void BlitJobManager::add(const BlitJob& job) { add(new BlitJob(job)); }

// The job is deleted by release later, so the same pointer must not be queued twice. Its cells
// follow from the rectangle it has now; moving it afterwards does not refile it.
void BlitJobManager::add(BlitJob* job) {
    if (!job) return;
    jobs.push_back(job);
    enter(job);
}

void BlitJobManager::cell_span(int64_t from, int64_t size, bool columns, unsigned& first,
                               unsigned& end) const {
    // Cells are equal but for the last, which also takes the remainder, so
    // the indices follow by division.
    first = end = 0;
    const int64_t cell = columns ? cell_w : cell_h;
    const int64_t total = columns ? grid_w : grid_h;
    // Summed in 64 bits, so a job near the int limit cannot wrap back onto the grid.
    const int64_t to = from + size;  // exclusive
    if (cells_per_side == 0 || cell <= 0 || size <= 0 || to <= 0 || from >= total) return;
    const int64_t last = cells_per_side - 1;
    first = unsigned(from <= 0 ? 0 : std::min(last, from / cell));
    // With 3 cells over 100 pixels a cell is 33 wide, and pixel 99 divides to 3, hence the cap at
    // 2. A span from 60 of size 40 gives first 1, end 3.
    end = unsigned(std::min(last, (std::min(to, total) - 1) / cell) + 1);
}

void BlitJobManager::enter(const BlitJob* job) {
    // An empty job stays queued but enters no cell, so it makes none dirty.
    if (job->r.w <= 0 || job->r.h <= 0) return;
    unsigned col0, col1, row0, row1;
    cell_span(job->r.x, job->r.w, true, col0, col1);
    cell_span(job->r.y, job->r.h, false, row0, row1);
    for (unsigned row = row0; row < row1; ++row) {
        for (unsigned col = col0; col < col1; ++col) {
            grid[row * cells_per_side + col].cur.push_back(job);
        }
    }
}

void BlitJobManager::recalc() {
    runs.clear();
    for (unsigned row = 0; row < cells_per_side; ++row) {
        // Starts afresh on each row, so that a run never continues from the end of the row above.
        bool left_dirty = false;
        for (unsigned col = 0; col < cells_per_side; ++col) {
            DRect& cell = grid[row * cells_per_side + col];
            cell.dirty = cell.unchanged() ? 0 : 1;
            if (!cell.dirty) {
                left_dirty = false;
                continue;
            }
            if (left_dirty)
                runs.back().w += cell.rect.w;
            else
                runs.push_back(cell.rect);
            left_dirty = true;
        }
    }

    // A run extends the first rectangle that ends just above it with the
    // same columns; otherwise it starts a rectangle of its own.
    merged.clear();
    for (const E2::Rect<int>& run : runs) {
        auto above = std::find_if(merged.begin(), merged.end(), [&run](const E2::Rect<int>& m) {
            return m.x == run.x && m.w == run.w && m.y + m.h == run.y;
        });
        if (above != merged.end())
            above->h += run.h;
        else
            merged.push_back(run);
    }

    update_rects.clear();
    for (const E2::Rect<int>& m : merged) update_rects.push_back(E2::to_sdl(m));
    // Appended, so rectangles already in the list are repainted as well.
    dirty_rects.insert(dirty_rects.end(), merged.begin(), merged.end());
}

void BlitJobManager::exec(SDL_Surface* screen) {
    if (!screen) return;
    for (const E2::Rect<int>& area : dirty_rects) {
        SDL_Rect clip = E2::to_sdl(area);
        SDL_SetClipRect(screen, &clip);
        for (const BlitJob* job : jobs) {
            // Before any narrowing to SDL's 16-bit rectangles.
            if (job->intersects(area)) job->exec(screen);
        }
    }
}

void BlitJobManager::end_frame() {
    // The cells drop their pointers into old_jobs before those jobs are freed. This frame's jobs
    // live on as old_jobs, because prev still refers to them.
    for (DRect& cell : grid) {
        cell.prev.swap(cell.cur);
        cell.cur.clear();
    }
    update_rects.clear();
    release(old_jobs);
    old_jobs.swap(jobs);
    dirty_rects.clear();
}

void BlitJobManager::release(std::vector<BlitJob*>& list) {
    for (BlitJob* job : list) delete job;
    list.clear();
}

void BlitJobManager::invalidate() {
    update_rects.clear();
    for (DRect& cell : grid) {
        cell.prev.clear();
        cell.cur.clear();
    }
    release(jobs);
    release(old_jobs);
    dirty_rects.clear();
}

void BlitJobManager::resize(const E2::Vec2<int>& screen_size, unsigned n) {
    invalidate();
    const int shorter = std::max(1, std::min(screen_size.x, screen_size.y));
    n = std::max(1u, std::min(n, static_cast<unsigned>(shorter)));
    grid.resize(static_cast<std::size_t>(n) * n);
    cells_per_side = n;
    const int w = std::max(0, screen_size.x) / static_cast<int>(n);
    const int h = std::max(0, screen_size.y) / static_cast<int>(n);
    // For 640 pixels in 7 columns, w is 91 and the last column takes 640 - 6 x 91 = 94.
    const int last_w = std::max(0, screen_size.x) - w * static_cast<int>(n - 1);
    const int last_h = std::max(0, screen_size.y) - h * static_cast<int>(n - 1);
    cell_w = w;
    cell_h = h;
    grid_w = std::max(0, screen_size.x);
    grid_h = std::max(0, screen_size.y);
    for (unsigned row = 0; row < n; ++row) {
        for (unsigned col = 0; col < n; ++col) {
            DRect& cell = grid[row * n + col];
            cell.rect = E2::Rect<int>(static_cast<int>(col) * w, static_cast<int>(row) * h,
                                      col + 1 == n ? last_w : w, row + 1 == n ? last_h : h);
            cell.dirty = 1;
        }
    }
}

void BlitJobManager::add_effect(BlitJobEffect* effect) {
    if (effect) effects.push_back(effect);
}

// Survivors move down in place, in order. Liveness is tested before the tick, so an effect that
// expires during it stays listed until the next call.
void BlitJobManager::tick(uint32_t now, uint32_t elapsed) {
    auto keep = effects.begin();
    for (BlitJobEffect* effect : effects) {
        if (effect->is_alive()) {
            effect->tick(now, elapsed);
            *keep++ = effect;
        } else {
            delete effect;
        }
    }
    effects.erase(keep, effects.end());
}

// Effects compound in list order: two opacity fades at 128 take a job from 255 to 128, then to 128
// x 128 / 256 = 64. Calling this twice in a frame compounds them again.
void BlitJobManager::apply_effects() {
    for (BlitJobEffect* effect : effects) apply_effect(*effect);
}

void BlitJobManager::apply_effect(BlitJobEffect& effect) {
    for (BlitJob* job : jobs) effect.apply(*job);
}

void BlitJobManager::delete_effects() {
    for (BlitJobEffect* effect : effects) delete effect;
    effects.clear();
}
