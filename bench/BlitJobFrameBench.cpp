// The cost of a play-screen-sized frame in the blit-job manager: about 300
// queued jobs on 1024 x 768 with 1, 8 or all 64 cells dirty. Prints, per
// frame, the time to queue the jobs, to find and merge the changed cells
// (recalc), to repaint (exec), and to hand the frame over (end_frame); the
// part of exec that is not drawing (setting clips, skipping jobs that miss
// a rectangle); their sum, the work beyond the frame's own pixels; and the
// heap allocations per frame.
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/PlayScreenFrames.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"

namespace {

using Clock = std::chrono::steady_clock;
using R = E2::Rect<int>;

constexpr int kW = 1024, kH = 768, kCells = 8, kCellW = kW / kCells, kCellH = kH / kCells;

SDL_Surface* make_image(int w, int h, std::mt19937& rng) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00,
                                          0x000000FF, 0xFF000000);
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<Uint32>(rng());
    }
    return s;
}

struct Scene {
    std::mt19937 rng{7};
    Surf background{"bg", nullptr};
    Surf letter{"letter", nullptr};
    Surf glyph{"glyph", nullptr};
    Surf particle{"particle", nullptr};
    std::vector<BlitJob> jobs;

    Scene() {
        background.surface = make_image(kW, kH, rng);
        letter.surface = make_image(64, 64, rng);
        glyph.surface = make_image(18, 26, rng);
        particle.surface = make_image(16, 16, rng);
        jobs.emplace_back(BlitJob::surf, BlitJob::alpha, &background, E2::Vec2<int>(0, 0), 0, 255);
        // Letter moons, word boxes, text and a cloud of particles: the mix
        // of a round in play. Particles sit away from cell borders so that
        // the scenarios below control exactly which cells change.
        for (int i = 0; i < 16; ++i)
            jobs.emplace_back(BlitJob::surf, BlitJob::alpha, &letter,
                              E2::Vec2<int>(40 + (i % 8) * 120, 520 + (i / 8) * 90), 0, 255);
        for (int i = 0; i < 60; ++i)
            jobs.emplace_back(BlitJob::surf, BlitJob::alpha, &glyph,
                              E2::Vec2<int>(20 + (i % 30) * 32, 30 + (i / 30) * 40), 0, 255);
        for (int i = 0; i < 40; ++i)
            jobs.emplace_back(BlitJob::rect, BlitJob::alpha, nullptr,
                              R(600 + (i % 4) * 100, 60 + (i / 4) * 40, 80, 24), 0x30507080, 96);
        // One particle in every cell, then more at random.
        for (int n = 0; jobs.size() < 300; ++n) {
            const int cell = n < kCells * kCells ? n : int(rng() % (kCells * kCells));
            const int x = (cell % kCells) * kCellW + 20 + int(rng() % (kCellW - 56));
            const int y = (cell / kCells) * kCellH + 20 + int(rng() % (kCellH - 56));
            jobs.emplace_back(BlitJob::surf, BlitJob::additive, &particle, E2::Vec2<int>(x, y), 0,
                              int(64 + rng() % 190));
        }
    }
    ~Scene() {
        for (Surf* s : {&background, &letter, &glyph, &particle}) {
            SDL_FreeSurface(s->surface);
            s->surface = nullptr;
        }
    }

    // A particle job lying wholly inside the given cell.
    BlitJob* particle_in(int cell) {
        for (BlitJob& j : jobs) {
            if (j.sp != &particle) continue;
            if (j.r.x / kCellW + (j.r.y / kCellH) * kCells == cell &&
                (j.r.x + j.r.w - 1) / kCellW == j.r.x / kCellW &&
                (j.r.y + j.r.h - 1) / kCellH == j.r.y / kCellH)
                return &j;
        }
        return nullptr;
    }
};

struct Times {
    double queue = 0, recalc = 0, exec = 0, end = 0, scan = 0;
    int rects = 0;
    double allocations = 0;
};

// Keeps the scan below from being optimised away.
volatile long reached = 0;

double us_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Runs `frames` frames; before each, `change` flips what must be dirty.
template <typename Change>
Times measure(Scene& scene, SDL_Surface* screen, int frames, Change change) {
    BlitJobManager m;
    m.resize(E2::Vec2<int>(kW, kH), kCells);
    Times t;
    for (int frame = -3; frame < frames; ++frame) {  // three frames to warm the pool
        change(frame);
        const long allocations_before = heap_allocations;
        auto t0 = Clock::now();
        for (const BlitJob& j : scene.jobs) m.add(j);
        const double queue = us_since(t0);
        t0 = Clock::now();
        m.recalc();
        const double recalc = us_since(t0);
        t0 = Clock::now();
        m.exec(screen);
        const double exec = us_since(t0);

        // exec without the drawing: setting each clip rectangle and
        // walking the queue past the jobs that miss it. This is what exec
        // costs beyond the pixels of the jobs it draws.
        t0 = Clock::now();
        for (const E2::Rect<int>& d : m.dirty_rects) {
            SDL_Rect clip{Sint16(d.x), Sint16(d.y), Uint16(d.w), Uint16(d.h)};
            SDL_SetClipRect(screen, &clip);
            for (const BlitJob* j : m.jobs) reached += j->intersects(d) ? 1 : 0;
        }
        const double scan = us_since(t0);
        const int rects = int(m.dirty_rects.size());

        t0 = Clock::now();
        m.end_frame();
        const double end = us_since(t0);
        if (frame < 0) continue;
        t.allocations += double(heap_allocations - allocations_before);
        t.queue += queue;
        t.recalc += recalc;
        t.exec += exec;
        t.scan += scan;
        t.end += end;
        t.rects = rects;
    }
    for (double* v : {&t.queue, &t.recalc, &t.exec, &t.end, &t.scan, &t.allocations}) *v /= frames;
    return t;
}

void report(const char* name, const Times& t) {
    const double overhead = t.queue + t.recalc + t.end + t.scan;
    std::printf("%-24s %5d %8.2f %8.2f %10.2f %9.2f %9.2f %13.2f %7.1f\n", name, t.rects, t.queue,
                t.recalc, t.exec, t.end, t.scan, overhead, t.allocations);
}

}  // namespace

int main() {
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, 32, 0x00FF0000, 0x0000FF00,
                                               0x000000FF, 0xFF000000);
    Scene scene;
    std::printf(
        "Blit-job frame on %d x %d, %d x %d cells, %zu queued jobs; times in us per frame\n", kW,
        kH, kCells, kCells, scene.jobs.size());
    std::printf("%-24s %5s %8s %8s %10s %9s %9s %13s %7s\n", "dirty", "rects", "queue", "recalc",
                "exec", "end_frame", "exec scan", "beyond pixels", "allocs");

    const int frames = 200;
    report("0 cells (idle)", measure(scene, screen, frames, [](int) {}));

    BlitJob* one = scene.particle_in(3 * kCells + 4);
    report("1 cell",
           measure(scene, screen, frames, [&](int f) { one->ai = Uint8(100 + (f & 1)); }));

    // Eight cells no two of which touch, so that none merge: eight rectangles.
    std::vector<BlitJob*> eight;
    for (int cell : {0, 2, 4, 6, 17, 19, 21, 23}) eight.push_back(scene.particle_in(cell));
    report("8 cells (8 rectangles)", measure(scene, screen, frames, [&](int f) {
               for (BlitJob* j : eight) j->ai = Uint8(100 + (f & 1));
           }));

    std::vector<BlitJob*> row;
    for (int col = 0; col < kCells; ++col) row.push_back(scene.particle_in(5 * kCells + col));
    report("8 cells (one row)", measure(scene, screen, frames, [&](int f) {
               for (BlitJob* j : row) j->ai = Uint8(100 + (f & 1));
           }));

    BlitJob& background = scene.jobs.front();
    report("64 cells", measure(scene, screen, frames / 4,
                               [&](int f) { background.ai = Uint8(253 + (f & 1)); }));

    SDL_FreeSurface(screen);

    report_play_screen_frames(heap_allocations);
    return 0;
}
