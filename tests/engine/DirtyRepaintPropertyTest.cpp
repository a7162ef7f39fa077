// The promise of the dirty-rectangle redraw: after every frame, the screen
// repainted only where cells changed holds exactly the pixels that painting
// the whole queue afresh would give. Random queues evolve over many frames
// (jobs moved, resized, recoloured, faded, added, removed, reordered) and
// the two screens are compared pixel for pixel after each one.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/Surf.h"

namespace {

using R = E2::Rect<int>;

SDL_Surface* make_surface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                0xFF000000);
}

class Painter {
public:
    Painter(int w, int h, unsigned cells, unsigned seed)
        : w(w), h(h), cell_w(w / int(cells)), cell_h(h / int(cells)), rng(seed) {
        manager.resize(E2::Vec2<int>(w, h), cells);
        incremental = make_surface(w, h);
        full = make_surface(w, h);
        // Whatever the screen held before must not matter.
        SDL_FillRect(incremental, nullptr, 0x5A17C3E9u);
        for (int i = 0; i < 6; ++i) images.push_back(make_image());
    }
    ~Painter() {
        SDL_FreeSurface(incremental);
        SDL_FreeSurface(full);
    }

    int w, h;
    int cell_w, cell_h;
    std::mt19937 rng;
    int partial_frames = 0;  // frames that repainted some cells but not all
    BlitJobManager manager;
    SDL_Surface* incremental;
    SDL_Surface* full;
    std::vector<std::unique_ptr<Surf>> images;
    BlitJob background;
    std::vector<BlitJob> queue;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    std::unique_ptr<Surf> make_image() {
        const int iw = uniform(1, 40), ih = uniform(1, 40);
        SDL_Surface* s = make_surface(iw, ih);
        for (int y = 0; y < ih; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < iw; ++x) {
                Uint32 v = static_cast<Uint32>(rng());
                // Plenty of fully clear and fully opaque pixels.
                const int a = uniform(0, 3);
                if (a == 0) v &= 0x00FFFFFFu;
                if (a == 1) v |= 0xFF000000u;
                row[x] = v;
            }
        }
        return std::make_unique<Surf>("random", s);
    }

    int opacity() {
        static const int values[] = {0, 1, 128, 254, 255};
        return chance(50) ? values[uniform(0, 4)] : uniform(0, 255);
    }

    // Edges on and next to cell borders are where stale pixels hide.
    int coordinate(int lo, int hi, int cell) {
        if (chance(40)) return cell * uniform(lo / cell, hi / cell) + uniform(-1, 1);
        return uniform(lo, hi);
    }
    int extent(int cell) {
        if (chance(40)) return cell * uniform(0, 2) + uniform(-1, 1);
        return chance(80) ? uniform(-2, 40) : uniform(40, 170);
    }

    R random_rect() {
        if (chance(3)) {
            // Far off, or wide enough to wrap when narrowed to 16 bits.
            const int big = 65536 + uniform(-40, 40);
            return R(chance(50) ? big : -big, uniform(-20, h), uniform(1, 2 * big), uniform(1, 60));
        }
        return R(coordinate(-60, w + 20, cell_w), coordinate(-60, h + 20, cell_h), extent(cell_w),
                 extent(cell_h));
    }
    R scaled_rect() {
        R r = random_rect();
        r.w = std::max(1, r.w);
        r.h = std::max(1, r.h);
        return r;
    }

    BlitJob random_job() {
        static const uint32_t modes[] = {BlitJob::matte, BlitJob::alpha, BlitJob::additive,
                                         BlitJob::multiply, BlitJob::dodge};
        const uint32_t mode = modes[uniform(0, 4)];
        const E2::Colour cl(static_cast<uint32_t>(rng()));
        Surf* img = images[uniform(0, int(images.size()) - 1)].get();
        switch (uniform(0, 3)) {
            case 0:
                return BlitJob(BlitJob::rect, mode, nullptr, random_rect(), cl, opacity());
            case 1: {
                // Unscaled: the image's own size.
                return BlitJob(
                    BlitJob::surf, mode, img,
                    E2::Vec2<int>(coordinate(-40, w, cell_w), coordinate(-40, h, cell_h)), cl,
                    opacity());
            }
            case 2: {
                // Scaled, from strong minification to magnifications past 4.
                return BlitJob(BlitJob::surf, mode, img, scaled_rect(), cl, opacity());
            }
            default: {
                R r = scaled_rect();
                if (chance(50)) {
                    r.w = img->width();
                    r.h = img->height();
                }
                return BlitJob(BlitJob::im, mode, img, r, cl, opacity());
            }
        }
    }

    void mutate() {
        const int changes = chance(25) ? 0 : uniform(1, 2);
        for (int i = 0; i < changes; ++i) {
            const int what = uniform(0, 7);
            if (queue.empty() || what == 0) {
                queue.insert(queue.begin() + uniform(0, int(queue.size())), random_job());
                continue;
            }
            BlitJob& j = queue[uniform(0, int(queue.size()) - 1)];
            switch (what) {
                case 1:
                    j.r.x += uniform(-30, 30);
                    break;
                case 2:
                    j.r.y += uniform(-30, 30);
                    break;
                case 3:
                    j.ai = static_cast<uint8_t>(opacity());
                    break;
                case 4:
                    j.cl = E2::Colour(static_cast<uint32_t>(rng()));
                    break;
                case 5:
                    if (j.flags & BlitJob::surf) break;  // unscaled images keep their size
                    j.r.w += uniform(-20, 20);
                    j.r.h += uniform(-20, 20);
                    break;
                case 6:
                    queue.erase(queue.begin() + uniform(0, int(queue.size()) - 1));
                    break;
                default:
                    std::swap(j, queue[uniform(0, int(queue.size()) - 1)]);
                    break;
            }
        }
        if (chance(5)) background.cl = E2::Colour(static_cast<uint32_t>(rng()) | 0xFF);
    }

    // Every screen of the game starts its queue with a background that
    // covers the screen; without one a vanished job would leave its pixels.
    void queue_frame() {
        manager.add(background);
        for (const BlitJob& j : queue) manager.add(j);
    }

    void paint_full() {
        SDL_SetClipRect(full, nullptr);
        SDL_FillRect(full, nullptr, 0x0u);
        background.exec(full);
        for (const BlitJob& j : queue) j.exec(full);
    }

    // Index of the first differing pixel, or -1.
    int first_difference() const {
        for (int y = 0; y < h; ++y) {
            const Uint32* a = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(incremental->pixels) + y * incremental->pitch);
            const Uint32* b = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(full->pixels) + y * full->pitch);
            for (int x = 0; x < w; ++x)
                if (a[x] != b[x]) return y * w + x;
        }
        return -1;
    }

    void run(int frames) {
        background =
            BlitJob(BlitJob::rect, BlitJob::matte, nullptr, R(0, 0, w, h), 0x203040FF, 255);
        for (int i = 0; i < 20; ++i) queue.push_back(random_job());
        for (int frame = 0; frame < frames; ++frame) {
            if (frame > 0) mutate();
            queue_frame();
            manager.recalc();
            long area = 0;
            for (const SDL_Rect& r : manager.update_rects) area += long(r.w) * r.h;
            if (area > 0 && area < long(w) * h) ++partial_frames;
            manager.exec(incremental);
            manager.end_frame();
            paint_full();
            const int diff = first_difference();
            ASSERT_EQ(diff, -1) << "frame " << frame << " pixel (" << diff % w << ", " << diff / w
                                << ") of " << queue.size() << " jobs";
        }
    }
};

TEST(DirtyRepaint, IncrementalFramesEqualAFullRepaint) {
    struct Case {
        int w, h;
        unsigned cells;
    } cases[] = {
        {256, 192, 8},  // the play screen's 8 x 8 grid, scaled down
        {250, 190, 7},  // a grid that does not divide the screen
        {128, 96, 1},
        {256, 192, 16},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << c.w << "x" << c.h << " grid " << c.cells << " seed " << seed);
            Painter p(c.w, c.h, c.cells, seed);
            p.run(60);
            if (HasFatalFailure()) return;
            // The property says nothing unless frames repaint only in part.
            if (c.cells > 1) {
                EXPECT_GE(p.partial_frames, 20);
            }
        }
    }
}

}  // namespace
