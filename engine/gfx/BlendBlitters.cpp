/*
 * Turns each public blitter into a blend kind plus its parameters and hands the pixel work to
 * run_unscaled_blit, run_scaled_blit or, for unscaled alpha at opacity 255, to sdl_alpha_blit. The
 * forms that take an opacity go through unscaled or scaled, which settle missing surfaces and the
 * opacities that need no weighting. The full-strength forms and the copy skip those tests and pass
 * 255, which their pixel rules do not read.
 */
#include "engine/gfx/BlendBlitters.h"

#include "engine/gfx/BlitCore.h"
#include "engine/gfx/SdlAlphaBlit.h"

namespace E2 {

namespace {

// Leaves the tint products at 0; only blit_mask_tint fills them in.
BlendParams opacity(Uint8 a) {
    BlendParams p;
    p.a = a;
    return p;
}

// A missing surface is refused before anything else, also when the
// opacity would draw nothing anyway.
bool surfaces_given(const SDL_Surface* src, const SDL_Surface* dst) { return src && dst; }

// Opacity 0 must stop here: the matte rule does not read the destination, so running it with
// weight 0 would paint the area black instead of leaving it alone.
int unscaled(BlendKind k, Uint8 a, SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
             const SDL_Rect* drect) {
    if (!surfaces_given(src, dst)) return -1;
    if (a == 0) return 0;
    return run_unscaled_blit(k, opacity(a), src, srect, dst, drect ? drect->x : 0,
                             drect ? drect->y : 0);
}

int unscaled_full(BlendKind k, SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                  const Vec2<int>* dpos) {
    return run_unscaled_blit(k, opacity(255), src, srect, dst, dpos ? dpos->x : 0,
                             dpos ? dpos->y : 0);
}

// Opacity 255 is the same mode's full-strength scaled form.
int scaled(BlendKind k, BlendKind full, Uint8 a, SDL_Surface* src, const SDL_Rect* srect,
           SDL_Surface* dst, const SDL_Rect* drect) {
    // Opacity 255 needs its own kind because the weighted rule loses a step: for an opaque source,
    // Alpha gets (255 * 255) >> 8 = 254 as its weight, so a channel of 200 over black gives 198,
    // while AlphaFull uses 255 and gives 199.
    if (!surfaces_given(src, dst)) return -1;
    if (a == 255) return run_scaled_blit(full, opacity(255), src, srect, dst, drect);
    if (a == 0) return 0;
    return run_scaled_blit(k, opacity(a), src, srect, dst, drect);
}

}  // namespace

// There is no full-strength shortcut here: at opacity 255 a white source still comes out as 254,
// with its alpha copied unchanged.
int blit_surf_matte(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 a) {
    return unscaled(BlendKind::MatteUnscaled, a, src, srect, dst, drect);
}

int blit_surf_alpha(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 a) {
    // Checked here too, since the opacity 255 branch does not pass through unscaled.
    if (!surfaces_given(src, dst)) return -1;
    if (a == 255) return sdl_alpha_blit(src, srect, dst, drect);
    return unscaled(BlendKind::Alpha, a, src, srect, dst, drect);
}

// Opacity 255 stays in the weighted rule, so an opaque channel of 200 adds 198; blit_additive_full
// adds 199.
int blit_surf_additive(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const SDL_Rect* drect, Uint8 a) {
    return unscaled(BlendKind::Additive, a, src, srect, dst, drect);
}

// The opacity scales the multiplier rather than mixing with the old pixel: at 128 an opaque white
// source turns 200 into 98, whereas 0 leaves it at 200.
int blit_surf_multiply(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const SDL_Rect* drect, Uint8 a) {
    return unscaled(BlendKind::Multiply, a, src, srect, dst, drect);
}

// A source channel of 255 drives the destination channel to 255 at whatever opacity, unless
// opacity and source alpha together round down to 0.
int blit_surf_dodge(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect, Uint8 a) {
    return unscaled(BlendKind::Dodge, a, src, srect, dst, drect);
}

// At 255 the source alpha starts to count: AlphaFull skips transparent pixels and keeps the
// destination's alpha, while below 255 MatteScaled overwrites both colour and alpha.
int blit_surf_scale_matte(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 a) {
    return scaled(BlendKind::MatteScaled, BlendKind::AlphaFull, a, src, srect, dst, drect);
}

int blit_surf_scale_alpha(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 a) {
    return scaled(BlendKind::Alpha, BlendKind::AlphaFull, a, src, srect, dst, drect);
}

int blit_surf_scale_additive(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect, Uint8 a) {
    return scaled(BlendKind::Additive, BlendKind::AdditiveFull, a, src, srect, dst, drect);
}

// At 255 the source alpha only decides whether a pixel is drawn. With alpha 128 and source 200, a
// destination of 100 becomes 78 at opacity 255 but 38 at 254.
int blit_surf_scale_multiply(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect, Uint8 a) {
    return scaled(BlendKind::Multiply, BlendKind::MultiplyFull, a, src, srect, dst, drect);
}

int blit_surf_scale_dodge(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect, Uint8 a) {
    return scaled(BlendKind::Dodge, BlendKind::DodgeFull, a, src, srect, dst, drect);
}

int blit_scale_alpha_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect) {
    return run_scaled_blit(BlendKind::AlphaFull, opacity(255), src, srect, dst, drect);
}

int blit_scale_additive_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect) {
    return run_scaled_blit(BlendKind::AdditiveFull, opacity(255), src, srect, dst, drect);
}

int blit_scale_multiply_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                             const SDL_Rect* drect) {
    return run_scaled_blit(BlendKind::MultiplyFull, opacity(255), src, srect, dst, drect);
}

int blit_scale_dodge_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                          const SDL_Rect* drect) {
    return run_scaled_blit(BlendKind::DodgeFull, opacity(255), src, srect, dst, drect);
}

int blit_additive_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const Vec2<int>* dpos) {
    return unscaled_full(BlendKind::AdditiveFull, src, srect, dst, dpos);
}

int blit_multiply_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                       const Vec2<int>* dpos) {
    return unscaled_full(BlendKind::MultiplyFull, src, srect, dst, dpos);
}

int blit_dodge_full(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const Vec2<int>* dpos) {
    return unscaled_full(BlendKind::DodgeFull, src, srect, dst, dpos);
}

// Transparent source pixels are copied as well, overwriting what was there.
int blit_scale_copy(SDL_Surface* src, const SDL_Rect* srect, SDL_Surface* dst,
                    const SDL_Rect* drect) {
    return run_scaled_blit(BlendKind::Copy, opacity(255), src, srect, dst, drect);
}

int blit_mask_tint(SDL_Surface* mask, const SDL_Rect* mrect, SDL_Surface* dst,
                   const SDL_Rect* drect, const Colour& colour, Uint8 intensity) {
    if (!surfaces_given(mask, dst)) return -1;
    if (intensity == 0) return 0;
    // The products are formed once per blit, leaving one multiplication by the mask and a shift by
    // 16 per channel. Intensity 128 and red 200 give 25600, so a mask value of 255 adds 99 to red.
    // Even with everything at 255 the product fits in 32 bits and adds 253.
    BlendParams p = opacity(intensity);
    p.tr = intensity * unsigned(colour.r());
    p.tg = intensity * unsigned(colour.g());
    p.tb = intensity * unsigned(colour.b());
    return run_scaled_blit(BlendKind::MaskTint, p, mask, mrect, dst, drect);
}

}  // namespace E2
