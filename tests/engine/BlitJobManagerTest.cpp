/*
 * Drives the job queue through whole frames and checks what gets repainted. A frame is a fixed
 * sequence: jobs are added, which files them under the grid cells they overlap; effects may then
 * alter them; recalc compares each cell's jobs with the previous frame's and merges the changed
 * cells into rectangles; exec draws within those; end_frame makes the current jobs the ones to
 * compare with next. Other tests draw single jobs straight onto small surfaces and read pixels
 * back, or step the tween effect alone.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <vector>

#include "engine/gfx/BlitJobManager.h"
#include "engine/gfx/BlitJobTweenAiEffect.h"
#include "engine/gfx/Surf.h"
#include "engine/platform/ProfileTimer.h"

namespace {

using R = E2::Rect<int>;

// Pixels read as 0xAARRGGBB, while job colours carry red in the top byte and so look rotated: the
// colour 0x0000FFFF shows up as pixel 0xFF0000FF.
SDL_Surface* make_screen(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                0xFF000000);
}

// Valid only for 32-bit surfaces such as those of make_screen. Rows are stepped by pitch, in
// bytes, which may exceed four times the width.
Uint32 pixel(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

BlitJob fill(const R& r, E2::Colour cl = 0x102030FF, int ai = 255) {
    return BlitJob(BlitJob::rect, BlitJob::matte, nullptr, r, cl, ai);
}

std::vector<R> dirty(const BlitJobManager& m) { return m.dirty_rects; }

// The play screen's grid: 8 x 8 cells of 128 x 96 on 1024 x 768.
class Manager : public ::testing::Test {
protected:
    BlitJobManager m;
    void SetUp() override { m.resize(E2::Vec2<int>(1024, 768), 8); }

    // One small job per cell, with the given cells' alpha changed.
    void queue_cells(const std::vector<std::pair<int, int>>& changed) {
        // Each job is 20 by 20 and starts 10 in from its cell's corner, so it touches that cell
        // alone, and changing its ai from 255 to 7 can dirty no other.
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                int ai = 255;
                for (auto c : changed)
                    if (c.first == col && c.second == row) ai = 7;
                m.add(fill(R(col * 128 + 10, row * 96 + 10, 20, 20), 0x102030FF, ai));
            }
        }
    }
    // Runs one unchanged frame to its end, which gives the next recalc something to compare with;
    // without it every cell holding a job would be dirty.
    void settle() {
        queue_cells({});
        m.recalc();
        m.end_frame();
    }
};

TEST(BlitJob, ConstructionTakesTheImageSizeWhenAsked) {
    Surf s("mem", make_screen(7, 5));
    BlitJob dflt;
    EXPECT_EQ(dflt.flags, 0u);
    EXPECT_EQ(dflt.sp, nullptr);
    EXPECT_EQ(dflt.r, R(0, 0, 0, 0));
    EXPECT_EQ(dflt.cl.value, 0x000000FFu);
    EXPECT_EQ(dflt.ai, 0);

    BlitJob sized(BlitJob::surf, BlitJob::alpha, &s, R(3, 4, 0, 0), 0x11223344, 300);
    EXPECT_EQ(sized.flags, BlitJob::surf | BlitJob::alpha);
    EXPECT_EQ(sized.r, R(3, 4, 7, 5));
    EXPECT_EQ(sized.ai, 300 & 0xFF);
    // Only both zero means "the image's size".
    BlitJob half(BlitJob::surf, BlitJob::alpha, &s, R(3, 4, 0, 9), 0, 1);
    EXPECT_EQ(half.r, R(3, 4, 0, 9));
    BlitJob at(BlitJob::im, BlitJob::matte, &s, E2::Vec2<int>(-2, 6), 0, 1);
    EXPECT_EQ(at.r, R(-2, 6, 7, 5));
    BlitJob none(BlitJob::surf, BlitJob::matte, nullptr, E2::Vec2<int>(1, 1), 0, 1);
    EXPECT_EQ(none.r, R(1, 1, 0, 0));
    s.unload();
    // The size is taken from the image at construction, so an unloaded one gives 0 by 0, like a
    // null one, instead of the earlier 7 by 5.
    BlitJob unloaded(BlitJob::surf, BlitJob::matte, &s, R(1, 1, 0, 0), 0, 1);
    EXPECT_EQ(unloaded.r, R(1, 1, 0, 0));
}

TEST(BlitJob, EqualityIsFieldByFieldAndPrintShowsTheFields) {
    const BlitJob a = fill(R(1, 2, 3, 4), 0xAABBCCDD, 9);
    BlitJob b = a;
    EXPECT_EQ(a, b);
    b.r.h = 5;
    EXPECT_NE(a, b);
    b = a;
    b.ai = 10;
    EXPECT_NE(a, b);
    std::ostringstream out;
    a.print(out);
    // How a null pointer prints depends on the library, so the expected text is made with the same
    // operator. The colour prints in decimal, 0xAABBCCDD being 2864434397.
    std::ostringstream sp;
    sp << static_cast<const void*>(nullptr);
    EXPECT_EQ(out.str(), "{flags=12 sp=" + sp.str() + " ai=9 cl=2864434397 r=(1,2,3,4)}");
}

TEST_F(Manager, ResizeTilesTheScreen) {
    ASSERT_EQ(m.grid.size(), 64u);
    EXPECT_EQ(m.grid[0].rect, R(0, 0, 128, 96));
    EXPECT_EQ(m.grid[8 * 2 + 3].rect, R(384, 192, 128, 96));
    EXPECT_EQ(m.grid[63].rect, R(896, 672, 128, 96));
}

TEST_F(Manager, ResizeForgetsThePreviousFrame) {
    settle();
    m.add(fill(R(0, 0, 8, 8)));
    m.resize(E2::Vec2<int>(1024, 768), 8);
    EXPECT_TRUE(m.jobs.empty());
    EXPECT_TRUE(m.old_jobs.empty());
    // The same queue as before the resize repaints every cell it touches.
    queue_cells({});
    m.recalc();
    EXPECT_EQ(dirty(m), std::vector<R>{R(0, 0, 1024, 768)});
}

TEST(BlitJobManagerGrid, SizesThatDoNotDivideGiveTheRemainderToTheLastCells) {
    // The cell size is the whole-number quotient, and the last column and row take what is left:
    // 1024 / 7 is 146, six of them end at 876, and 148 remain. A count of 0 acts as 1. A count of
    // 100 on a 10 by 6 screen is held to 6, the shorter side, as more cells would have no height.
    struct Case {
        int w, h;
        unsigned n;
        unsigned side;
        R first, last;
    } cases[] = {
        {1024, 768, 7, 7, R(0, 0, 146, 109), R(876, 654, 148, 114)},
        {1024, 768, 0, 1, R(0, 0, 1024, 768), R(0, 0, 1024, 768)},
        {10, 6, 100, 6, R(0, 0, 1, 1), R(5, 5, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        BlitJobManager m;
        m.resize(E2::Vec2<int>(c.w, c.h), c.n);
        EXPECT_EQ(m.cells_per_side, c.side);
        ASSERT_EQ(m.grid.size(), size_t(c.side) * c.side);
        EXPECT_EQ(m.grid.front().rect, c.first);
        EXPECT_EQ(m.grid.back().rect, c.last);
        // A job in the bottom-right corner pixel still reaches a cell.
        m.add(fill(R(c.w - 1, c.h - 1, 1, 1)));
        EXPECT_EQ(m.grid.back().cur.size(), 1u);
    }
}

TEST_F(Manager, JobsEnterTheCellsTheyOverlapStrictly) {
    // A touching edge is no overlap, and a job of zero or negative extent enters no cell. The last
    // row starts off screen at x -10 and runs far below the bottom, yet reaches just the
    // bottom-left cell, 7 * 8 = 56.
    struct Case {
        R r;
        std::vector<int> cells;
    } cases[] = {
        {R(0, 0, 128, 96), {0}},          {R(128, 0, 1, 1), {1}},  // starts on a cell edge
        {R(100, 0, 28, 96), {0}},  // ends on a cell edge: not cell 1
        {R(127, 95, 2, 2), {0, 1, 8, 9}}, {R(0, 0, 0, 50), {}},     {R(0, 0, 50, -1), {}},
        {R(-500, -500, 100, 100), {}},    {R(1024, 0, 10, 10), {}}, {R(-10, 700, 20, 1000), {56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << "," << c.r.w << "," << c.r.h);
        m.invalidate();
        m.add(fill(c.r));
        std::vector<int> got;
        for (int i = 0; i < 64; ++i)
            if (!m.grid[i].cur.empty()) got.push_back(i);
        EXPECT_EQ(got, c.cells);
    }
}

TEST_F(Manager, ChangedCellsMergeIntoRectangles) {
    // Dirty cells join along a row, and rows join only where their runs have equal start and
    // width. In the "wider second row" case the run of two above a run of three therefore stays
    // apart, though four of those cells would form a block.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // (column, row)
        std::vector<R> rects;
    } cases[] = {
        {"nothing changed", {}, {}},
        {"two by two", {{2, 0}, {3, 0}, {2, 1}, {3, 1}}, {R(256, 0, 256, 192)}},
        {"wider second row",
         {{2, 0}, {3, 0}, {2, 1}, {3, 1}, {4, 1}},
         {R(256, 0, 256, 96), R(256, 96, 384, 96)}},
        {"gap in a row", {{0, 0}, {2, 0}}, {R(0, 0, 128, 96), R(256, 0, 128, 96)}},
        {"clean cell between", {{3, 0}, {3, 2}}, {R(384, 0, 128, 96), R(384, 192, 128, 96)}},
        {"column", {{7, 5}, {7, 6}, {7, 7}}, {R(896, 480, 128, 288)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.invalidate();
        settle();
        queue_cells(c.cells);
        m.recalc();
        EXPECT_EQ(dirty(m), c.rects);
        // update_rects must match dirty_rects one for one and in order; the size is asserted first
        // because the loop indexes both.
        ASSERT_EQ(m.update_rects.size(), c.rects.size());
        for (size_t i = 0; i < c.rects.size(); ++i) {
            EXPECT_EQ(m.update_rects[i].x, c.rects[i].x);
            EXPECT_EQ(m.update_rects[i].y, c.rects[i].y);
            EXPECT_EQ(m.update_rects[i].w, c.rects[i].w);
            EXPECT_EQ(m.update_rects[i].h, c.rects[i].h);
        }
        for (int i = 0; i < 64; ++i) {
            bool expect_dirty = false;
            for (auto cell : c.cells) expect_dirty |= cell.first + cell.second * 8 == i;
            EXPECT_EQ(m.grid[i].dirty, expect_dirty ? 1 : 0) << i;
        }
        m.end_frame();
        EXPECT_TRUE(m.update_rects.empty());
        EXPECT_TRUE(m.dirty_rects.empty());
    }
}

TEST_F(Manager, FirstFrameRepaintsEveryCellWithAJobAndOnlyThose) {
    m.add(fill(R(0, 0, 300, 96)));
    m.recalc();
    // The job is 300 wide but whole cells are repainted, here three of 128, so the rectangle ends
    // at 384.
    EXPECT_EQ(dirty(m), std::vector<R>{R(0, 0, 384, 96)});
}

TEST_F(Manager, DisappearingMovedAndReorderedJobsDirtyTheirCells) {
    // a and b overlap inside cell 0, so their order matters to the picture: swapping them has to
    // repaint the cell though the set of jobs is the same. far lies in column 4; moved to x 700 it
    // leaves that cell and enters column 5, and both are dirty, giving 256 pixels from x 512.
    const BlitJob a = fill(R(10, 10, 20, 20), 0xFF0000FF);
    const BlitJob b = fill(R(15, 15, 20, 20), 0x00FF00FF);
    const BlitJob far = fill(R(600, 400, 10, 10));
    struct Case {
        const char* name;
        std::vector<BlitJob> next;
        std::vector<R> rects;
    } cases[] = {
        {"same again", {a, b, far}, {}},
        {"one gone", {a, far}, {R(0, 0, 128, 96)}},
        {"swapped", {b, a, far}, {R(0, 0, 128, 96)}},
        {"moved", {a, b, fill(R(700, 400, 10, 10))}, {R(512, 384, 256, 96)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.invalidate();
        for (const BlitJob& j : {a, b, far}) m.add(j);
        m.recalc();
        m.end_frame();
        for (const BlitJob& j : c.next) m.add(j);
        m.recalc();
        EXPECT_EQ(dirty(m), c.rects);
        m.end_frame();
    }
}

TEST_F(Manager, ReloadedImageBehindTheSameHandleIsNotAChange) {
    Surf s("mem", make_screen(8, 8));
    m.add(BlitJob(BlitJob::surf, BlitJob::alpha, &s, R(0, 0, 8, 8), 0, 128));
    m.recalc();
    m.end_frame();
    // Only the surface behind the handle is replaced; the new job holds the same pointer and equal
    // fields. The comparison does not look at pixels, so new content alone brings no repaint.
    SDL_FreeSurface(s.surface);
    s.surface = make_screen(8, 8);
    m.add(BlitJob(BlitJob::surf, BlitJob::alpha, &s, R(0, 0, 8, 8), 0, 128));
    m.recalc();
    EXPECT_TRUE(dirty(m).empty());
}

TEST_F(Manager, InvalidateRepaintsOnlyCellsThatGetAJob) {
    settle();
    m.invalidate();
    // settle had put a job in every cell, yet the 63 that are empty now do not become dirty, even
    // though their jobs are gone.
    m.add(fill(R(130, 100, 5, 5)));
    m.recalc();
    EXPECT_EQ(dirty(m), std::vector<R>{R(128, 96, 128, 96)});
}

TEST_F(Manager, ExecRepaintsOnlyDirtyRectanglesAndLeavesTheClipOnTheLast) {
    SDL_Surface* screen = make_screen(1024, 768);
    SDL_FillRect(screen, nullptr, 0);
    m.add(fill(R(0, 0, 1024, 768), 0x0000FFFF));
    m.recalc();
    m.exec(screen);
    EXPECT_EQ(pixel(screen, 1023, 767), 0xFF0000FFu);
    m.end_frame();

    // Same queue plus one change in one cell: only that cell is repainted.
    SDL_FillRect(screen, nullptr, 0);
    // The full-screen job is unchanged in each cell, but the cell at (256,192) gains a second one.
    // Both are drawn again there, clipped to the cell, which is why blue returns at its corner
    // while (255,192) keeps the cleared 0.
    m.add(fill(R(0, 0, 1024, 768), 0x0000FFFF));
    m.add(fill(R(300, 200, 4, 4), 0xFF0000FF));
    m.recalc();
    SDL_SetClipRect(screen, nullptr);
    m.exec(screen);
    EXPECT_EQ(pixel(screen, 301, 201), 0xFFFF0000u);
    EXPECT_EQ(pixel(screen, 256, 192), 0xFF0000FFu);  // inside the cell
    EXPECT_EQ(pixel(screen, 255, 192), 0u);           // outside: untouched
    EXPECT_EQ(screen->clip_rect.x, 256);
    EXPECT_EQ(screen->clip_rect.w, 128);
    m.end_frame();

    // Nothing changed: nothing drawn, clip not touched.
    SDL_SetClipRect(screen, nullptr);
    // SDL_FillRect obeys the clip rectangle, so the clip left by exec has to be lifted first, or
    // only that cell would be cleared.
    SDL_FillRect(screen, nullptr, 0);
    m.add(fill(R(0, 0, 1024, 768), 0x0000FFFF));
    m.add(fill(R(300, 200, 4, 4), 0xFF0000FF));
    m.recalc();
    m.exec(screen);
    EXPECT_TRUE(m.update_rects.empty());
    EXPECT_EQ(pixel(screen, 301, 201), 0u);
    EXPECT_EQ(screen->clip_rect.w, 1024);
    m.end_frame();
    SDL_FreeSurface(screen);
}

TEST_F(Manager, JobsLiveTwoFramesInThePool) {
    m.add(fill(R(0, 0, 8, 8)));
    // The raw pointer follows one block: it is in jobs for its own frame, in old_jobs for the
    // next, and free after that. A job pointer must not be used beyond the second end_frame.
    const BlitJob* first = m.jobs.front();
    m.recalc();
    m.end_frame();
    EXPECT_EQ(m.old_jobs.front(), first);  // still referenced by the cells
    m.add(fill(R(0, 0, 8, 8)));
    m.recalc();
    m.end_frame();
    // Its block went back to the pool at the end of the second frame.
    m.add(fill(R(0, 0, 8, 8)));
    EXPECT_EQ(m.jobs.front(), first);
    m.add(nullptr);
    EXPECT_EQ(m.jobs.size(), 1u);
}

TEST(BlitJobExec, RectFillsCoverExactlyTheirWidthAndHeight) {
    SDL_Surface* screen = make_screen(16, 16);
    struct Case {
        uint32_t mode;
        Uint32 inside;
    } cases[] = {
        // Matte replaces, alpha included; alpha blends 128/255 of red over black.
        {BlitJob::matte, 0x80FF0000u},
        {BlitJob::alpha, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SDL_SetClipRect(screen, nullptr);
        SDL_FillRect(screen, nullptr, 0xFF000000u);
        BlitJob(BlitJob::rect, c.mode, nullptr, R(2, 3, 4, 5), 0xFF0000FF, 128).exec(screen);
        // The rectangle covers x 2 to 5 and y 3 to 7, so (5,7) is its last pixel and (2,3) its
        // first, and the two must agree.
        const Uint32 in = pixel(screen, 5, 7);
        if (c.mode == BlitJob::matte) {
            EXPECT_EQ(in, c.inside);
        } else {
            EXPECT_EQ(in & 0x0000FFFFu, 0u);
            // A small range is accepted, so the test does not fix how the blend rounds.
            EXPECT_GE((in >> 16) & 0xFF, 126u);
            EXPECT_LE((in >> 16) & 0xFF, 129u);
        }
        EXPECT_EQ(pixel(screen, 2, 3), in);
        EXPECT_EQ(pixel(screen, 6, 7), 0xFF000000u);  // one past the right
        EXPECT_EQ(pixel(screen, 5, 8), 0xFF000000u);  // one past the bottom
        EXPECT_EQ(pixel(screen, 1, 3), 0xFF000000u);
    }
    SDL_FreeSurface(screen);
}

TEST(BlitJobExec, FarCoordinatesNeverWrapOntoTheScreen) {
    SDL_Surface* screen = make_screen(16, 16);
    struct Case {
        // These values are wider than SDL_Rect's 16-bit fields, so a fill has to be cut to the
        // screen before it is narrowed. In the third row -70000 + 70004 = 4, leaving columns 0 to
        // 3.
        R r;
        int covered_x_end;  // columns 0 .. end-1 of row 0 get the colour
    } cases[] = {
        {R(65536 + 2, 0, 4, 4), 0},   // would land at x 2 in 16 bits
        {R(2, -65536, 4, 65536), 0},  // ends just above row 0
        {R(-70000, 0, 70004, 4), 4},  // reaches x 0..3 only
        {R(3, 0, -4, 4), 0},
        {R(0, 0, 65536 + 8, 2), 16},  // its width alone would wrap to 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << "," << c.r.w << "," << c.r.h);
        for (uint32_t mode : {BlitJob::matte, BlitJob::alpha}) {
            SDL_SetClipRect(screen, nullptr);
            SDL_FillRect(screen, nullptr, 0xFF000000u);
            BlitJob(BlitJob::rect, mode, nullptr, c.r, 0xFFFFFFFF, 255).exec(screen);
            for (int x = 0; x < 16; ++x) {
                const bool lit = pixel(screen, x, 0) != 0xFF000000u;
                EXPECT_EQ(lit, x < c.covered_x_end) << "mode " << mode << " x " << x;
            }
        }
    }
    SDL_FreeSurface(screen);
}

TEST(BlitJobExec, KindAndModeChooseTheDrawing) {
    SDL_Surface* screen = make_screen(8, 8);
    Surf white("mem", make_screen(2, 2));
    SDL_FillRect(white.surface, nullptr, 0xFFFFFFFFu);
    const Uint32 black = 0xFF000000u;
    // The source is 2 by 2, so a 2 by 2 job is drawn unscaled and a 4 by 4 one scaled; 128 * 255
    // >> 8 is 127, or 0x7F. Two modes at once, a rectangle without a mode and an unknown kind draw
    // nothing. The last row shows that an additive fill adds the colour as it is: neither ai 0 nor
    // the low byte 0x01 weakens it.
    struct Case {
        const char* name;
        uint32_t flags;
        R r;
        E2::Colour cl;
        int ai;
        Uint32 at_1_1, at_3_3;
    } cases[] = {
        // The unscaled matte keeps the source alpha; the scaled one weights it.
        {"unscaled matte", BlitJob::surf | BlitJob::matte, R(0, 0, 2, 2), 0, 128, 0xFF7F7F7Fu,
         black},
        {"scaled matte", BlitJob::surf | BlitJob::matte, R(0, 0, 4, 4), 0, 128, 0x7F7F7F7Fu,
         0x7F7F7F7Fu},
        {"two modes at once", BlitJob::surf | BlitJob::matte | BlitJob::alpha, R(0, 0, 2, 2), 0,
         128, black, black},
        {"unknown kind", 3 | BlitJob::matte, R(0, 0, 2, 2), 0, 128, black, black},
        // The mask tint ignores the mode; full strength adds 253.
        {"mask", BlitJob::im, R(0, 0, 4, 4), 0xFF000000u, 255, 0xFFFD0000u, 0xFFFD0000u},
        {"rect without mode", BlitJob::rect, R(0, 0, 4, 4), 0xFFFFFFFFu, 255, black, black},
        {"additive rect", BlitJob::rect | BlitJob::additive, R(0, 0, 2, 2), 0x10203001u, 0,
         0xFF102030u, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetClipRect(screen, nullptr);
        SDL_FillRect(screen, nullptr, black);
        BlitJob job;
        job.flags = c.flags;
        job.sp = (c.flags & BlitJob::kind_mask) == BlitJob::rect ? nullptr : &white;
        job.r = c.r;
        job.cl = c.cl;
        job.ai = static_cast<uint8_t>(c.ai);
        job.exec(screen);
        EXPECT_EQ(pixel(screen, 1, 1), c.at_1_1);
        EXPECT_EQ(pixel(screen, 3, 3), c.at_3_3);
    }
    SDL_FreeSurface(screen);
}

TEST(BlitJobExec, ImagesThatDoNotFitSixteenBitsAreNotDrawn) {
    SDL_Surface* screen = make_screen(16, 16);
    Surf white("mem", make_screen(4, 4));
    SDL_FillRect(white.surface, nullptr, 0xFFFFFFFFu);
    struct Case {
        // Unlike fills, images are refused whole rather than cut: (-70000,0,70004,4) lights
        // columns 0 to 3 as a rectangle fill but nothing here. Equal bounds mean that no column is
        // lit.
        R r;
        int lit_from, lit_to;  // lit columns of row 0
    } cases[] = {
        {R(2, 0, 4, 4), 2, 6},  // the control: an ordinary image
        {R(65536 + 2, 0, 4, 4), 0, 0}, {R(-70000, 0, 70004, 4), 0, 0},
        {R(0, 0, 65536 + 8, 2), 0, 0}, {R(0, -65536, 4, 65540), 0, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t kind : {BlitJob::surf, BlitJob::im}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << c.r.x << "," << c.r.y
                                            << "," << c.r.w << "," << c.r.h);
            SDL_SetClipRect(screen, nullptr);
            SDL_FillRect(screen, nullptr, 0xFF000000u);
            BlitJob(kind, BlitJob::additive, &white, c.r, 0xFFFFFFFF, 255).exec(screen);
            for (int x = 0; x < 16; ++x) {
                const bool lit = pixel(screen, x, 0) != 0xFF000000u;
                EXPECT_EQ(lit, x >= c.lit_from && x < c.lit_to) << "x " << x;
            }
        }
    }
    SDL_FreeSurface(screen);
}

TEST(BlitJobTweenAiEffect, TweensAndScalesTheOpacity) {
    BlitJobTweenAiEffect e(0, 255, 1000);
    // A quarter of 255 is 63.75, cut to 63. apply then scales by the job's own ai over 255, 63 *
    // 128 / 255 giving 31; dividing by 256 would turn the full case into 62.
    const int full[] = {63, 127, 191};
    const int half[] = {31, 63, 95};
    for (int i = 0; i < 3; ++i) {
        e.tick(0, 250);
        EXPECT_EQ(e.current, full[i]);
        BlitJob a = fill(R(0, 0, 1, 1), 0, 255);
        BlitJob b = fill(R(0, 0, 1, 1), 0, 128);
        e.apply(a);
        e.apply(b);
        EXPECT_EQ(a.ai, full[i]);
        EXPECT_EQ(b.ai, half[i]);
    }
    e.tick(0, 250);
    EXPECT_FALSE(e.is_alive());
    // A finished effect no longer touches the job, so 200 stays 200 instead of being scaled by the
    // end value.
    BlitJob a = fill(R(0, 0, 1, 1), 0, 200);
    e.apply(a);
    EXPECT_EQ(a.ai, 200);

    BlitJobTweenAiEffect down(200, 100, 400);
    down.tick(0, 100);
    EXPECT_EQ(down.current, 175);
    BlitJobTweenAiEffect empty(1, 2, 0);
    EXPECT_FALSE(empty.is_alive());
}

TEST(BlitJobTweenAiEffect, AFadeOfHoursDoesNotWrap) {
    // 17,000,000 ms x 255 is past 32 bits; the share of the way is still 216 / 255.
    struct Case {
        uint8_t from, to;
        // The distance covered is truncated, not the resulting value: 0.85 * 255 is 216.75, cut to
        // 216, and downwards 255 - 216 leaves 39, where cutting 38.25 would give 38.
        int current;
    } cases[] = {{0, 255, 216}, {255, 0, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from));
        BlitJobTweenAiEffect e(c.from, c.to, 20000000);
        e.tick(0, 17000000);
        ASSERT_TRUE(e.is_alive());
        EXPECT_EQ(e.current, c.current);
    }
}

TEST(BlitJob, OneStoppedTimerPerDrawingPath) {
    // The order is part of the check, as the name at each index must match the timer there; a new
    // drawing path needs its entry at the same place in both lists.
    const char* names[] = {
        "display-surf-matte",          "display-surf-alpha",
        "display-surf-additive",       "display-surf-multiply",
        "display-surf-dodge",          "display-surf-scale-matte",
        "display-surf-scale-alpha",    "display-surf-scale-additive",
        "display-surf-scale-multiply", "display-surf-scale-dodge",
        "display-rect-matte",          "display-rect-alpha",
        "display-rect-additive",       "display-rect-multiply",
        "display-rect-dodge",          "display-im",
    };
    ASSERT_EQ(kBlitJobTimerCount, int(std::size(names)));
    for (int i = 0; i < kBlitJobTimerCount; ++i) {
        EXPECT_EQ(blit_job_timers[i].name, names[i]);
        EXPECT_EQ(blit_job_timers[i].running, 0) << names[i];
    }
}

TEST_F(Manager, EffectsChangeJobsBeforeDetectionAndDieAtTheNextTick) {
    m.add_effect(nullptr);
    EXPECT_TRUE(m.effects.empty());
    settle();
    // The test keeps no pointer to the effect and never deletes it; the manager drops it, in tick
    // once it is dead or in delete_effects.
    m.add_effect(new BlitJobTweenAiEffect(0, 255, 500));
    m.tick(0, 250);
    queue_cells({});
    // Effects must run after the jobs are queued and before recalc: ai going from 255 to 127 is
    // then seen as a change in all 64 cells, which merge into one rectangle.
    m.apply_effects();
    EXPECT_EQ(m.jobs.front()->ai, 127);
    m.recalc();
    EXPECT_EQ(dirty(m), std::vector<R>{R(0, 0, 1024, 768)});
    m.end_frame();
    m.tick(0, 250);  // reaches the end: dead, kept until the next tick
    EXPECT_EQ(m.effects.size(), 1u);
    queue_cells({});
    m.apply_effects();
    // The dead effect is still listed but no longer applied, so ai is back at its queued 255.
    EXPECT_EQ(m.jobs.front()->ai, 255);
    m.tick(0, 10);
    EXPECT_TRUE(m.effects.empty());
    m.add_effect(new BlitJobTweenAiEffect(0, 255, 500));
    m.delete_effects();
    EXPECT_TRUE(m.effects.empty());
}

}  // namespace
