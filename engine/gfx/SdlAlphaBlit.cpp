#include "engine/gfx/SdlAlphaBlit.h"

#include "engine/gfx/Blit32.h"
#include "engine/gfx/BlitClip.h"

namespace E2 {

namespace {

// Colour keys, run-length encoding and hardware surfaces take other paths
// inside SDL; a surface already locked is refused by SDL_UpperBlit; a blit
// onto itself depends on the order SDL walks the pixels in.
constexpr Uint32 kSourceFlagsLeftToSdl =
    SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK | SDL_HWSURFACE;
constexpr Uint32 kDestinationFlagsLeftToSdl = SDL_RLEACCEL | SDL_HWSURFACE;

// Locks what must be locked for the pixels to be reachable, as SDL's blit
// does for itself.
class PixelLock {
public:
    explicit PixelLock(SDL_Surface* s) : s_(s), locked_(SDL_MUSTLOCK(s) != 0) {
        ok_ = !locked_ || SDL_LockSurface(s) == 0;
        if (!ok_) locked_ = false;
    }
    ~PixelLock() {
        if (locked_) SDL_UnlockSurface(s_);
    }
    bool ok() const { return ok_; }

private:
    SDL_Surface* s_;
    bool locked_;
    bool ok_;
};

int upper_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst, const SDL_Rect* drect) {
    SDL_Rect s, d;
    if (srect) s = *srect;
    if (drect) d = *drect;
    return SDL_UpperBlit(src, srect ? &s : nullptr, dst, drect ? &d : nullptr);
}

}  // namespace

bool sdl_alpha_blit_is_ours(const SDL_Surface* src, const SDL_Surface* dst) {
    if (!src || !dst || src == dst) return false;
    if (!(src->flags & SDL_SRCALPHA)) return false;
    if ((src->flags & kSourceFlagsLeftToSdl) || (dst->flags & kDestinationFlagsLeftToSdl))
        return false;
    if (src->locked || dst->locked) return false;
    return sdl_alpha_layouts(src->format, dst->format);
}

int sdl_alpha_blit(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                   const SDL_Rect* drect) {
    if (!sdl_alpha_blit_is_ours(src, dst)) return upper_blit(src, srect, dst, drect);
    UnscaledClip c;
    if (!clip_upper_blit(src, srect, dst, drect, c)) return 0;
    const PixelLock src_lock(src);
    if (!src_lock.ok()) return -1;
    const PixelLock dst_lock(dst);
    if (!dst_lock.ok()) return -1;
    blit32_sdl_alpha(src, dst, c);
    return 0;
}

}  // namespace E2
