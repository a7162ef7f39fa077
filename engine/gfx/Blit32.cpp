/*
 * Blits between 4-byte surfaces a row at a time. The entry points reduce both pixel formats to
 * channel shifts and return false before any write when a format does not fit. Each source row is
 * then brought into the destination's channel order, by way of a small buffer where needed, and
 * blended by AVX2, SSE2 or scalar code, picked from lanes_allowed, the blend kind and the
 * processor. A scaled blit first gathers one source word per destination pixel and then shares
 * that row code. The SDL-style alpha blit has its own format test, which must have passed first,
 * because its drawing routine checks nothing.
 */
#include "engine/gfx/Blit32.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace E2 {

namespace {

// True only for a full 8-bit channel on a byte boundary: mask 0x00FF0000 with shift 16 and loss 0
// passes, a 5-bit channel with loss 3 does not. The unpacking and shuffling below rely on this,
// since they move whole bytes.
bool byte_channel(Uint32 mask, Uint8 shift, Uint8 loss) {
    return loss == 0 && shift % 8 == 0 && shift <= 24 && mask == (0xFFu << shift);
}

// Where the channels sit in a 4-byte destination word. `as` is the alpha
// byte, or the unused byte when the format has no alpha (never written there
// except as 0, which is what the writer's masks make of it).
struct Dst32 {
    int rs, gs, bs, as;
    // Zero when the format has no alpha, which makes pack clear the fourth byte.
    Uint32 amask;
};

// How a source word becomes a word in the destination's layout, with the
// source alpha in the destination's alpha (or unused) byte.
struct Src32 {
    int rs, gs, bs, as;  // as < 0: no alpha, reads 0
    bool same_layout;
    // Applied to words that are used without conversion. It clears the spare byte of a source
    // without alpha, so that its alpha reads 0 whatever the byte holds.
    Uint32 keep;
};

bool layout_dst(const SDL_PixelFormat* f, Dst32& out) {
    if (f->BytesPerPixel != 4) return false;
    if (!byte_channel(f->Rmask, f->Rshift, f->Rloss) ||
        !byte_channel(f->Gmask, f->Gshift, f->Gloss) ||
        !byte_channel(f->Bmask, f->Bshift, f->Bloss))
        return false;
    // Two channels in one byte would make the pad sum below meaningless.
    if (f->Rshift == f->Gshift || f->Rshift == f->Bshift || f->Gshift == f->Bshift) return false;
    // The four byte shifts 0, 8, 16 and 24 add up to 48, so what the three colours leave is the
    // shift of the fourth byte. Colours at 16, 8 and 0 give 48 - 24 = 24.
    const int pad = 48 - f->Rshift - f->Gshift - f->Bshift;
    if (f->Amask == 0) {
        out = {f->Rshift, f->Gshift, f->Bshift, pad, 0};
        return true;
    }
    if (!byte_channel(f->Amask, f->Ashift, f->Aloss) || f->Ashift != pad) return false;
    out = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask};
    return true;
}

// Applies the destination's format test to the source as well, then relates the two. The
// destination layout must already be filled in, as keep is built from its fourth byte.
bool layout_src(const SDL_PixelFormat* f, const Dst32& d, Src32& out) {
    Dst32 s;
    if (!layout_dst(f, s)) return false;
    out.rs = s.rs, out.gs = s.gs, out.bs = s.bs;
    out.as = s.amask ? s.as : -1;
    // Comparing the colours is enough: if those three bytes agree, the fourth falls in the same
    // place too.
    out.same_layout = s.rs == d.rs && s.gs == d.gs && s.bs == d.bs;
    // With the fourth byte at shift 24, a source without alpha gets 0x00FFFFFF.
    out.keep = s.amask ? 0xFFFFFFFFu : ~(0xFFu << d.as);
    return true;
}

// The scalar reference for the byte shuffle below; both must give the same word, including a 0
// alpha byte when the source has none.
inline Uint32 to_dst_layout(Uint32 v, const Src32& s, const Dst32& d) {
    if (s.same_layout) return v & s.keep;
    Uint32 out =
        ((v >> s.rs) & 0xFF) << d.rs | ((v >> s.gs) & 0xFF) << d.gs | ((v >> s.bs) & 0xFF) << d.bs;
    if (s.as >= 0) out |= ((v >> s.as) & 0xFF) << d.as;
    return out;
}

inline Px unpack(Uint32 v, const Dst32& d) {
    return {Uint8(v >> d.rs), Uint8(v >> d.gs), Uint8(v >> d.bs), Uint8(v >> d.as)};
}

// Masking with amask writes 0 to the unused byte of a format without alpha, whatever alpha the
// blend produced.
inline Uint32 pack(const Px& p, const Dst32& d) {
    return Uint32(p.r) << d.rs | Uint32(p.g) << d.gs | Uint32(p.b) << d.bs |
           ((Uint32(p.a) << d.as) & d.amask);
}

// Shared by all blits and read again for each row or chunk. It is a plain variable without
// synchronisation, so change it only while no blit is running.
Blit32Lanes lanes_allowed = Blit32Lanes::Widest;

// Words converted at a time; the buffers of this size live on the stack, 1 KiB each.
constexpr int kChunk = 256;
constexpr int kMaxColumnTable = 2048;

// One row of n pixels: s already in the destination layout.
template <BlendKind K>
void blend_row(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Dst32& L) {
    for (int i = 0; i < n; ++i) {
        const Px sp = unpack(s[i], L);
        // Kinds that do not use the destination skip the read and start from zeros. A false result
        // from blend_pixel leaves the destination word untouched.
        Px dp = blend_reads_dst(K) ? unpack(d[i], L) : Px{0, 0, 0, 0};
        if (blend_pixel<K>(p, sp, dp)) d[i] = pack(dp, L);
    }
}

#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
// Little-endian order is required because swizzle_ssse3 turns a shift into a memory byte index by
// dividing by 8, which holds only when the lowest byte comes first.
#define E2_BLIT32_SSE2 1
#endif

#ifdef E2_BLIT32_SSE2

// The Dodge kinds take the scalar blend_row at every lane setting.
constexpr bool simd_kind(BlendKind k) { return k != BlendKind::Dodge && k != BlendKind::DodgeFull; }

// The operations the shared loops in Blit32Lanes.inc are written against, here four pixels wide.
// V256 must offer the same names with the same meaning, since the loops are compiled once against
// each.
struct V128 {
    using reg = __m128i;
    static constexpr int kPixels = 4;
    static reg load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const reg*>(p)); }
    static void store(Uint32* p, reg v) { _mm_storeu_si128(reinterpret_cast<reg*>(p), v); }
    static reg zero() { return _mm_setzero_si128(); }
    static reg set32(Uint32 v) { return _mm_set1_epi32(int(v)); }
    static reg set16(Uint16 v) { return _mm_set1_epi16(short(v)); }
    static reg broadcast128(__m128i v) { return v; }
    static reg and_(reg a, reg b) { return _mm_and_si128(a, b); }
    static reg or_(reg a, reg b) { return _mm_or_si128(a, b); }
    // The complement applies to the first operand: the result is ~a & b, so the arguments cannot
    // be swapped.
    static reg andnot(reg a, reg b) { return _mm_andnot_si128(a, b); }
    static reg add16(reg a, reg b) { return _mm_add_epi16(a, b); }
    static reg sub16(reg a, reg b) { return _mm_sub_epi16(a, b); }
    static reg addsu8(reg a, reg b) { return _mm_adds_epu8(a, b); }
    static reg mullo16(reg a, reg b) { return _mm_mullo_epi16(a, b); }
    static reg mulhi16u(reg a, reg b) { return _mm_mulhi_epu16(a, b); }
    static reg srli16_8(reg a) { return _mm_srli_epi16(a, 8); }
    static reg srli32_8(reg a) { return _mm_srli_epi32(a, 8); }
    static reg slli32_16(reg a) { return _mm_slli_epi32(a, 16); }
    // One count, held in the low 64 bits of n, shifts every lane, so a shift known only at run
    // time can be used.
    static reg srl32(reg a, __m128i n) { return _mm_srl_epi32(a, n); }
    static reg cmpeq32(reg a, reg b) { return _mm_cmpeq_epi32(a, b); }
    static bool all(reg m) { return _mm_movemask_epi8(m) == 0xFFFF; }
    // lo16 and hi16 widen bytes to 16-bit lanes by interleaving zeros; packus16 of the two halves
    // restores the pixel order.
    static reg lo16(reg v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static reg hi16(reg v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static reg unpacklo32(reg a, reg b) { return _mm_unpacklo_epi32(a, b); }
    static reg unpackhi32(reg a, reg b) { return _mm_unpackhi_epi32(a, b); }
    // Takes the lanes as signed and clamps to 0..255: 300 becomes 255, but 0x8000 and above count
    // as negative and become 0.
    static reg packus16(reg a, reg b) { return _mm_packus_epi16(a, b); }
};

namespace sse2 {
using V = V128;
#include "engine/gfx/Blit32Lanes.inc"
}  // namespace sse2

// The same loops eight pixels at a time where the processor has AVX2. The
// 256-bit unpacks and packs work within 128-bit halves, in matching order.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

// Lies inside the avx2 target region so that these functions and the loops using them may hold
// AVX2 instructions. Nothing in the region may run before have_avx2 has said yes.
struct V256 {
    using reg = __m256i;
    static constexpr int kPixels = 8;
    static reg load(const Uint32* p) { return _mm256_loadu_si256(reinterpret_cast<const reg*>(p)); }
    static void store(Uint32* p, reg v) { _mm256_storeu_si256(reinterpret_cast<reg*>(p), v); }
    static reg zero() { return _mm256_setzero_si256(); }
    static reg set32(Uint32 v) { return _mm256_set1_epi32(int(v)); }
    static reg set16(Uint16 v) { return _mm256_set1_epi16(short(v)); }
    static reg broadcast128(__m128i v) { return _mm256_broadcastsi128_si256(v); }
    static reg and_(reg a, reg b) { return _mm256_and_si256(a, b); }
    static reg or_(reg a, reg b) { return _mm256_or_si256(a, b); }
    static reg andnot(reg a, reg b) { return _mm256_andnot_si256(a, b); }
    static reg add16(reg a, reg b) { return _mm256_add_epi16(a, b); }
    static reg sub16(reg a, reg b) { return _mm256_sub_epi16(a, b); }
    static reg addsu8(reg a, reg b) { return _mm256_adds_epu8(a, b); }
    static reg mullo16(reg a, reg b) { return _mm256_mullo_epi16(a, b); }
    static reg mulhi16u(reg a, reg b) { return _mm256_mulhi_epu16(a, b); }
    static reg srli16_8(reg a) { return _mm256_srli_epi16(a, 8); }
    static reg srli32_8(reg a) { return _mm256_srli_epi32(a, 8); }
    static reg slli32_16(reg a) { return _mm256_slli_epi32(a, 16); }
    static reg srl32(reg a, __m128i n) { return _mm256_srl_epi32(a, n); }
    static reg cmpeq32(reg a, reg b) { return _mm256_cmpeq_epi32(a, b); }
    // The mask has 32 bits, one per byte, so all set reads as -1 in an int.
    static bool all(reg m) { return _mm256_movemask_epi8(m) == -1; }
    // Works per 128-bit half: lo16 yields pixels 0, 1, 4, 5 and hi16 yields 2, 3, 6, 7. packus16
    // joins them half by half, back to 0 to 7, so the two must be used as a pair.
    static reg lo16(reg v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static reg hi16(reg v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    static reg unpacklo32(reg a, reg b) { return _mm256_unpacklo_epi32(a, b); }
    static reg unpackhi32(reg a, reg b) { return _mm256_unpackhi_epi32(a, b); }
    static reg packus16(reg a, reg b) { return _mm256_packus_epi16(a, b); }
};

namespace avx2 {
using V = V256;
#include "engine/gfx/Blit32Lanes.inc"
}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// The processor is asked once and the answer kept, as this is called for every row.
bool have_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Expects the caller to have ruled out Scalar, since anything but Widest with AVX2 ends in the
// SSE2 loop. The mask keep is passed on for source words that have not been through swizzle.
template <BlendKind K>
void blend_row_simd(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Dst32& L,
                    Uint32 keep) {
    if (lanes_allowed == Blit32Lanes::Widest && have_avx2())
        avx2::blend_row_lanes<K>(p, s, d, n, L, keep);
    else
        sse2::blend_row_lanes<K>(p, s, d, n, L, keep);
}

// Byte shuffle from the source layout to the destination's (SSSE3).
__attribute__((target("ssse3"))) void swizzle_ssse3(const Uint32* in, Uint32* out, int n,
                                                    const Src32& s, const Dst32& d) {
    // Entry k of the table names the source byte that lands in output byte k. With red at shift 0
    // in the source and 16 in the destination, q[2] of pixel 1 is 4 + 0 = 4.
    alignas(16) Uint8 m[16];
    for (int px = 0; px < 4; ++px) {
        Uint8* q = m + 4 * px;
        // An index with its top bit set makes the shuffle write 0. The alpha entry keeps this
        // value when the source has no alpha.
        q[0] = q[1] = q[2] = q[3] = 0x80;  // zero
        q[d.rs / 8] = Uint8(4 * px + s.rs / 8);
        q[d.gs / 8] = Uint8(4 * px + s.gs / 8);
        q[d.bs / 8] = Uint8(4 * px + s.bs / 8);
        if (s.as >= 0) q[d.as / 8] = Uint8(4 * px + s.as / 8);
    }
    const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(m));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(v, mask));
    }
    // The last one to three words go one by one, so nothing past n is read or written.
    for (; i < n; ++i) out[i] = to_dst_layout(in[i], s, d);
}

bool have_ssse3() {
    static const bool yes = __builtin_cpu_supports("ssse3");
    return yes;
}

#endif  // E2_BLIT32_SSE2

// Converts n source words into the destination layout (in may equal out).
void swizzle(const Uint32* in, Uint32* out, int n, const Src32& s, const Dst32& d) {
#ifdef E2_BLIT32_SSE2
    if (lanes_allowed != Blit32Lanes::Scalar && have_ssse3()) {
        swizzle_ssse3(in, out, n, s, d);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = to_dst_layout(in[i], s, d);
}

// One row: raw source words in, blended into d. Words already in the
// destination layout go straight through; others are converted in chunks.
template <BlendKind K>
void blend_raw_row(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Src32& sl,
                   const Dst32& dl, Uint32* buf) {
#ifdef E2_BLIT32_SSE2
    // An ordinary if, so the lane templates are still instantiated for the Dodge kinds and must
    // compile for them, although they are never run.
    if (simd_kind(K) && lanes_allowed != Blit32Lanes::Scalar) {
        if (sl.same_layout) {
            blend_row_simd<K>(p, s, d, n, dl, sl.keep);
            return;
        }
        // A row of 600 pixels goes in chunks of 256, 256 and 88. The source itself is never
        // modified, only buf.
        for (int i = 0; i < n; i += kChunk) {
            const int m = std::min(kChunk, n - i);
            swizzle(s + i, buf, m, sl, dl);
            // swizzle has already zeroed a missing alpha, so every bit is kept.
            blend_row_simd<K>(p, buf, d + i, m, dl, 0xFFFFFFFFu);
        }
        return;
    }
#endif
    // blend_row takes no keep mask, so words in the same layout pass through swizzle as well,
    // which applies it.
    for (int i = 0; i < n; i += kChunk) {
        const int m = std::min(kChunk, n - i);
        swizzle(s + i, buf, m, sl, dl);
        blend_row<K>(p, buf, d + i, m, dl);
    }
}

// The pitch counts bytes and may include padding, so the row offset is added before the cast and
// x, in words, after it.
Uint32* row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

void sdl_alpha_row(const Uint32* s, Uint32* d, int n) {
#ifdef E2_BLIT32_SSE2
    if (lanes_allowed == Blit32Lanes::Widest && have_avx2()) {
        avx2::sdl_alpha_row_lanes(s, d, n);
        return;
    }
    if (lanes_allowed != Blit32Lanes::Scalar) {
        sse2::sdl_alpha_row_lanes(s, d, n);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) d[i] = sdl_alpha_word(s[i], d[i]);
}

// A colour channel of a full byte in one of the low three bytes.
bool low_byte_channel(Uint32 mask, Uint8 shift, Uint8 loss) {
    return byte_channel(mask, shift, loss) && shift <= 16;
}

}  // namespace

// Takes effect from the next row drawn. Asking for Widest on a processor without AVX2 still gives
// the SSE2 loops.
void blit32_use_lanes(Blit32Lanes lanes) { lanes_allowed = lanes; }

bool sdl_alpha_layouts(const SDL_PixelFormat* s, const SDL_PixelFormat* d) {
    if (s->BytesPerPixel != 4 || d->BytesPerPixel != 4 || s->BitsPerPixel != 32 ||
        d->BitsPerPixel != 32)
        return false;
    if (s->Rmask != d->Rmask || s->Gmask != d->Gmask || s->Bmask != d->Bmask) return false;
    if (!low_byte_channel(s->Rmask, s->Rshift, s->Rloss) ||
        !low_byte_channel(s->Gmask, s->Gshift, s->Gloss) ||
        !low_byte_channel(s->Bmask, s->Bshift, s->Bloss))
        return false;
    // Each mask is a single byte by now, so a union of 0x00FFFFFF proves that the three are
    // distinct and fill the low bytes.
    if ((s->Rmask | s->Gmask | s->Bmask) != 0x00FFFFFFu) return false;
    if (s->Amask != 0xFF000000u) return false;
    return d->Amask == 0 || d->Amask == 0xFF000000u;
}

void blit32_sdl_alpha(SDL_Surface* src, SDL_Surface* dst, const UnscaledClip& c) {
    for (int j = 0; j < c.h; ++j)
        sdl_alpha_row(row(src, c.sx, c.sy + j), row(dst, c.dx, c.dy + j), c.w);
}

template <BlendKind K>
bool blit32_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst,
                     const UnscaledClip& c) {
    Dst32 dl;
    Src32 sl;
    // Tested before any pixel is touched, so that the caller can start over with the any-format
    // loop.
    if (!layout_dst(dst->format, dl) || !layout_src(src->format, dl, sl)) return false;
    Uint32 buf[kChunk];
    for (int j = 0; j < c.h; ++j) {
        const Uint32* sp = row(src, c.sx, c.sy + j);
        Uint32* dp = row(dst, c.dx, c.dy + j);
        blend_raw_row<K>(p, sp, dp, c.w, sl, dl, buf);
    }
    return true;
}

template <BlendKind K>
bool blit32_scaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst, ScaledWalk& wx,
                   ScaledWalk& wy, const SDL_Rect& d) {
    Dst32 dl;
    Src32 sl;
    // Must come before either walk is stepped: on false the caller hands the same wx and wy to its
    // own loop, which needs them at their start.
    if (!layout_dst(dst->format, dl) || !layout_src(src->format, dl, sl)) return false;
    Uint32 buf[kChunk], gathered[kChunk];
    // Every row takes the same columns: walk them once when they fit.
    Uint16 cols[kMaxColumnTable];
    const bool table = d.w <= kMaxColumnTable;
    // A destination up to 2048 pixels wide has its source columns worked out once here; a wider
    // one walks them anew in every row.
    if (table)
        for (int i = 0; i < d.w; ++i, wx.step()) cols[i] = Uint16(wx.pos());
    for (int j = 0; j < d.h; ++j, wy.step()) {
        // Starts at column 0 because the walk yields columns of the whole surface, not offsets
        // into the source rectangle.
        const Uint32* sp = row(src, 0, wy.pos());
        Uint32* dp = row(dst, d.x, d.y + j);
        // Matters for rows too wide for the table, where the gathering below moves the walk on; it
        // carries across chunks and must begin again for each row.
        wx.restart();
        for (int i = 0; i < d.w; i += kChunk) {
            const int n = std::min<int>(kChunk, d.w - i);
            if (table)
                for (int k = 0; k < n; ++k) gathered[k] = sp[cols[i + k]];
            else
                for (int k = 0; k < n; ++k, wx.step()) gathered[k] = sp[wx.pos()];
            blend_raw_row<K>(p, gathered, dp + i, n, sl, dl, buf);
        }
    }
    return true;
}

// The templates are defined in this file but called from another, so every kind in use needs an
// instance here. A kind missing from the list fails at link time.
#define E2_BLIT32_INSTANCE(K)                                                                   \
    template bool blit32_unscaled<K>(const BlendParams&, SDL_Surface*, SDL_Surface*,            \
                                     const UnscaledClip&);                                      \
    template bool blit32_scaled<K>(const BlendParams&, SDL_Surface*, SDL_Surface*, ScaledWalk&, \
                                   ScaledWalk&, const SDL_Rect&);
E2_BLIT32_INSTANCE(BlendKind::MatteUnscaled)
E2_BLIT32_INSTANCE(BlendKind::MatteScaled)
E2_BLIT32_INSTANCE(BlendKind::Copy)
E2_BLIT32_INSTANCE(BlendKind::Alpha)
E2_BLIT32_INSTANCE(BlendKind::AlphaFull)
E2_BLIT32_INSTANCE(BlendKind::Additive)
E2_BLIT32_INSTANCE(BlendKind::AdditiveFull)
E2_BLIT32_INSTANCE(BlendKind::Multiply)
E2_BLIT32_INSTANCE(BlendKind::MultiplyFull)
E2_BLIT32_INSTANCE(BlendKind::Dodge)
E2_BLIT32_INSTANCE(BlendKind::DodgeFull)
E2_BLIT32_INSTANCE(BlendKind::MaskTint)
#undef E2_BLIT32_INSTANCE

}  // namespace E2
