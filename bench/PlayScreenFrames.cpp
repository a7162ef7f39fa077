// The real play screen through the frame loop's steps, over the generated
// bundle on a 1024 x 768 x 32 screen: tick, display (queueing the jobs),
// recalc, exec and end_frame, timed apart, for a round in play with
// nothing changing, while a letter slides, while a found word's particles
// fly, and with every cell repainted. Nothing changing means the clock
// stopped and the distant stars held at full brightness, so that no
// pixel of the frame changes; the work of the tick and the display is
// the same as in play.
#include "bench/PlayScreenFrames.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/audio/SoundHandles.h"
#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/SurfCache.h"
#include "engine/sprites/MenuFont.h"
#include "engine/sprites/ParticleImages.h"
#include "game/play/Letter.h"
#include "game/play/PlayField.h"
#include "game/play/PlayScreen.h"
#include "game/players/Player.h"
#include "game/players/PlayerGame.h"
#include "game/words/WordList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr Uint32 frame_ms = 10;

double us_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

struct FrameTimes {
    double tick = 0, display = 0, recalc = 0, exec = 0, end = 0, rects = 0, allocations = 0;
    int frames = 0;

    void add(const FrameTimes& f) {
        tick += f.tick;
        display += f.display;
        recalc += f.recalc;
        exec += f.exec;
        end += f.end;
        rects += f.rects;
        allocations += f.allocations;
        ++frames;
    }
};

class PlayScreenBench {
public:
    explicit PlayScreenBench(long& heap_allocations) : heap_allocations(heap_allocations) {}

    bool open() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        screen = SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE);
        if (!screen || chdir(E2_BUNDLE_CONTENTS) != 0) return false;
        SurfCache& cache = SurfCache::instance();
        load_particle_images();
        play_screen.init(cache);
        build_menu_font();
        load_sounds();
        while (cache.has_pending()) cache.load_next_pending();
        BlitJobManager::instance().resize(E2::Vec2<int>(1024, 768), 8);

        std::srand(3);
        current_player = &players[0];
        new_game(*current_player);
        // A round with an eight-letter word, for the fullest particle burst.
        while (puzzle_longest_length(current_puzzle(*current_player)) != 8)
            ++current_player->puzzle_position;
        play_screen.start();
        play_screen.go_dialog.hide();
        hold_still();
        for (int i = 0; i < 50; ++i) frame(false);  // the planet settles, the pool warms
        return true;
    }

    void close() { SDL_Quit(); }

    // The clock stopped and every distant star shining steadily.
    void hold_still() {
        play_screen.clock.running = 0;
        for (DistantStar& star : distant_stars) {
            star.elapsed = star.fade_in;
            star.hold = 1u << 30;
        }
    }

    FrameTimes frame(bool full_repaint) {
        BlitJobManager& jobs = BlitJobManager::instance();
        if (full_repaint) jobs.invalidate();
        FrameTimes t;
        const long allocations_before = heap_allocations;
        now += frame_ms;
        auto t0 = Clock::now();
        play_screen.tick(now, frame_ms);
        t.tick = us_since(t0);
        t0 = Clock::now();
        play_screen.display(screen);
        t.display = us_since(t0);
        t0 = Clock::now();
        jobs.recalc();
        t.recalc = us_since(t0);
        t0 = Clock::now();
        jobs.exec(screen);
        t.exec = us_since(t0);
        t.rects = static_cast<double>(jobs.dirty_rects.size());
        t0 = Clock::now();
        jobs.end_frame();
        t.end = us_since(t0);
        t.allocations = static_cast<double>(heap_allocations - allocations_before);
        return t;
    }

    FrameTimes frames(int n, bool full_repaint, const std::function<void(int)>& before = nullptr) {
        FrameTimes sum;
        for (int i = 0; i < n; ++i) {
            if (before) before(i);
            sum.add(frame(full_repaint));
        }
        return sum;
    }

    // A letter moves to the word and back again, each slide 200 ms.
    void slide_a_letter(int i) {
        if (i % 25 != 0) return;
        Player& p = *current_player;
        if (p.word_slots[0]) {
            p.word_slots[0]->move_to_pool(1.0f);
        } else {
            for (Letter* l : p.pool)
                if (l) {
                    l->move_to_word(1.0f);
                    break;
                }
        }
    }

    // The round's longest word found again and again: 8 flashes and 8 word
    // particles per letter at the default effects level.
    void find_longest_word() {
        Player& p = *current_player;
        const Puzzle& puzzle = current_puzzle(p);
        const int w = puzzle_word_count(puzzle) - 1;
        p.found[w] = 0;
        for (auto& a : found_letter_alpha[w]) a = 0;
        play_screen.clear_word();
        const StoredWord word = puzzle_word_out(puzzle, w);
        for (int j = 0; j < stored_word_length(word); ++j) {
            for (Letter* l : p.pool)
                if (l && l->character == stored_word_letter(word, j)) {
                    l->move_to_word(1.0f);
                    break;
                }
        }
        for (int i = 0; i < 30; ++i) frame(false);  // the letters arrive
        play_screen.submit_word();
    }

private:
    long& heap_allocations;
    SDL_Surface* screen = nullptr;
    Uint32 now = 1000;
};

void report(const char* name, const FrameTimes& t) {
    const double n = t.frames;
    const double work = t.tick + t.display + t.recalc + t.exec + t.end;
    std::printf("%-26s %6d %7.1f %8.1f %8.1f %8.1f %9.1f %7.1f %9.1f %7.1f\n", name, t.frames,
                t.rects / n, t.tick / n, t.display / n, t.recalc / n, t.exec / n, t.end / n,
                work / n, t.allocations / n);
}

}  // namespace

void report_play_screen_frames(long& heap_allocations) {
    PlayScreenBench bench(heap_allocations);
    if (!bench.open()) {
        std::printf("play screen: no screen or no bundle at %s\n", E2_BUNDLE_CONTENTS);
        return;
    }
    std::printf("\nThe play screen, a round in play on 1024 x 768 x 32; us per frame (of %u ms)\n",
                frame_ms);
    std::printf("%-26s %6s %7s %8s %8s %8s %9s %7s %9s %7s\n", "frame", "frames", "rects", "tick",
                "display", "recalc", "exec", "end", "all work", "allocs");
    report("nothing changing", bench.frames(300, false));
    report("a letter sliding", bench.frames(300, false, [&](int i) { bench.slide_a_letter(i); }));
    FrameTimes flying;
    for (int round = 0; round < 3; ++round) {
        bench.find_longest_word();
        while (!word_particles.is_empty()) flying.add(bench.frame(false));
    }
    report("word particles flying", flying);
    bench.hold_still();
    report("full repaint", bench.frames(100, true));
    bench.close();
}
