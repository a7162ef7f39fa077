#include "engine/gfx/BlitJob.h"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/gfx/BlendBlitters.h"
#include "engine/gfx/RectFills.h"
#include "engine/gfx/SdlRect.h"
#include "engine/gfx/Surf.h"
#include "engine/platform/Pool.h"
#include "engine/platform/ProfileTimer.h"

// One timer per drawing path, for profiling by hand; nothing starts them.
ProfileTimer blit_job_timers[kBlitJobTimerCount] = {
    {"display-surf-matte", false},          {"display-surf-alpha", false},
    {"display-surf-additive", false},       {"display-surf-multiply", false},
    {"display-surf-dodge", false},          {"display-surf-scale-matte", false},
    {"display-surf-scale-alpha", false},    {"display-surf-scale-additive", false},
    {"display-surf-scale-multiply", false}, {"display-surf-scale-dodge", false},
    {"display-rect-matte", false},          {"display-rect-alpha", false},
    {"display-rect-additive", false},       {"display-rect-multiply", false},
    {"display-rect-dodge", false},          {"display-im", false},
};

namespace {

bool fits_sdl_rect(const E2::Rect<int>& r) {
    return r.x >= std::numeric_limits<Sint16>::min() && r.x <= std::numeric_limits<Sint16>::max() &&
           r.y >= std::numeric_limits<Sint16>::min() && r.y <= std::numeric_limits<Sint16>::max() &&
           r.w > 0 && r.w <= std::numeric_limits<Uint16>::max() && r.h > 0 &&
           r.h <= std::numeric_limits<Uint16>::max();
}

// The part of `r` inside `area`, computed without overflow; empty (w or h
// 0) when they do not meet.
E2::Rect<int> intersection(const E2::Rect<int>& r, const E2::Rect<int>& area) {
    const int64_t x0 = std::max<int64_t>(r.x, area.x);
    const int64_t y0 = std::max<int64_t>(r.y, area.y);
    const int64_t x1 = std::min<int64_t>(int64_t(r.x) + r.w, int64_t(area.x) + area.w);
    const int64_t y1 = std::min<int64_t>(int64_t(r.y) + r.h, int64_t(area.y) + area.h);
    if (x1 <= x0 || y1 <= y0) return E2::Rect<int>(0, 0, 0, 0);
    return E2::Rect<int>(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
}

using Blitter = int (*)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*, Uint8);

// By mode, in the order matte, alpha, additive, multiply, dodge.
const Blitter unscaled_blitters[] = {E2::blit_surf_matte, E2::blit_surf_alpha,
                                     E2::blit_surf_additive, E2::blit_surf_multiply,
                                     E2::blit_surf_dodge};
const Blitter scaled_blitters[] = {E2::blit_surf_scale_matte, E2::blit_surf_scale_alpha,
                                   E2::blit_surf_scale_additive, E2::blit_surf_scale_multiply,
                                   E2::blit_surf_scale_dodge};

// 0..4 for the five modes, -1 for anything else.
int mode_index(uint32_t mode) {
    switch (mode) {
        case BlitJob::matte:
            return 0;
        case BlitJob::alpha:
            return 1;
        case BlitJob::additive:
            return 2;
        case BlitJob::multiply:
            return 3;
        case BlitJob::dodge:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

BlitJob::BlitJob(uint32_t kind, uint32_t mode, Surf* sp_, const E2::Rect<int>& r_, E2::Colour cl_,
                 int ai_)
    : flags(kind | mode), sp(sp_), r(r_), cl(cl_), ai(static_cast<uint8_t>(ai_)) {
    if (sp && r.w == 0 && r.h == 0) {
        r.w = sp->width();
        r.h = sp->height();
    }
}

BlitJob::BlitJob(uint32_t kind, uint32_t mode, Surf* sp_, const E2::Vec2<int>& pos, E2::Colour cl_,
                 int ai_)
    : flags(kind | mode),
      sp(sp_),
      r(pos.x, pos.y, sp_ ? sp_->width() : 0, sp_ ? sp_->height() : 0),
      cl(cl_),
      ai(static_cast<uint8_t>(ai_)) {}

void* BlitJob::operator new(std::size_t size) { return E2::pool_alloc(size); }

void BlitJob::operator delete(void* p, std::size_t size) { E2::pool_free(p, size); }

bool BlitJob::intersects(const E2::Rect<int>& area) const {
    if (r.w <= 0 || r.h <= 0 || area.w <= 0 || area.h <= 0) return false;
    return int64_t(r.x) < int64_t(area.x) + area.w && int64_t(area.x) < int64_t(r.x) + r.w &&
           int64_t(r.y) < int64_t(area.y) + area.h && int64_t(area.y) < int64_t(r.y) + r.h;
}

void BlitJob::exec(SDL_Surface* screen) const {
    if (!screen) return;
    const SDL_Rect& c = screen->clip_rect;
    const E2::Rect<int> clip(c.x, c.y, c.w, c.h);
    if (!intersects(clip)) return;
    const uint32_t kind = flags & kind_mask;
    const uint32_t mode = flags & mode_mask;

    if (kind == rect) {
        // A fill looks the same however it is cut, so it is cut to the clip
        // rectangle first: that keeps it in 16 bits, keeps the fills that
        // only clip to the screen from running once per dirty rectangle,
        // and keeps the box to the job's own w x h pixels.
        SDL_Rect d = E2::to_sdl(intersection(r, clip));
        switch (mode) {
            case matte:
                SDL_FillRect(screen, &d, SDL_MapRGBA(screen->format, cl.r(), cl.g(), cl.b(), ai));
                break;
            case alpha:
                // Both corners inclusive, so the far ones are the last pixels.
                boxRGBA(screen, d.x, d.y, Sint16(d.x + d.w - 1), Sint16(d.y + d.h - 1), cl.r(),
                        cl.g(), cl.b(), ai);
                break;
            case additive:
                E2::fill_rect_additive(screen, &d, cl);
                break;
            case multiply:
                E2::fill_rect_multiply(screen, &d, cl);
                break;
            case dodge:
                E2::fill_rect_dodge(screen, &d, cl);
                break;
            default:
                break;
        }
        return;
    }

    // An image's placement and scale need the whole rectangle; one that does
    // not fit SDL's rectangle cannot be drawn where it belongs, so it is not
    // drawn at all.
    if (!Surf::is_loaded(sp) || !fits_sdl_rect(r)) return;
    const SDL_Rect d = E2::to_sdl(r);
    if (kind == im) {
        E2::blit_mask_tint(sp->surface, nullptr, screen, &d, cl, ai);
        return;
    }
    if (kind != surf) return;
    const int m = mode_index(mode);
    if (m < 0) return;
    const bool same_size = sp->width() == r.w && sp->height() == r.h;
    (same_size ? unscaled_blitters : scaled_blitters)[m](sp->surface, nullptr, screen, &d, ai);
}

void BlitJob::print(std::ostream& out) const {
    out << "{flags=" << flags << " sp=" << static_cast<const void*>(sp) << " ai=" << unsigned(ai)
        << " cl=" << cl.value << " r=(" << r.x << "," << r.y << "," << r.w << "," << r.h << ")}";
}
