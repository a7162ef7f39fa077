#include "engine/gfx/Blit32.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace E2 {

namespace {

bool byte_channel(Uint32 mask, Uint8 shift, Uint8 loss) {
    return loss == 0 && shift % 8 == 0 && shift <= 24 && mask == (0xFFu << shift);
}

// Where the channels sit in a 4-byte destination word. `as` is the alpha
// byte, or the unused byte when the format has no alpha (never written there
// except as 0, which is what the writer's masks make of it).
struct Dst32 {
    int rs, gs, bs, as;
    Uint32 amask;
};

// How a source word becomes a word in the destination's layout, with the
// source alpha in the destination's alpha (or unused) byte.
struct Src32 {
    int rs, gs, bs, as;  // as < 0: no alpha, reads 0
    bool same_layout;
    Uint32 keep;
};

bool layout_dst(const SDL_PixelFormat* f, Dst32& out) {
    if (f->BytesPerPixel != 4) return false;
    if (!byte_channel(f->Rmask, f->Rshift, f->Rloss) ||
        !byte_channel(f->Gmask, f->Gshift, f->Gloss) ||
        !byte_channel(f->Bmask, f->Bshift, f->Bloss))
        return false;
    if (f->Rshift == f->Gshift || f->Rshift == f->Bshift || f->Gshift == f->Bshift) return false;
    const int pad = 48 - f->Rshift - f->Gshift - f->Bshift;
    if (f->Amask == 0) {
        out = {f->Rshift, f->Gshift, f->Bshift, pad, 0};
        return true;
    }
    if (!byte_channel(f->Amask, f->Ashift, f->Aloss) || f->Ashift != pad) return false;
    out = {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask};
    return true;
}

bool layout_src(const SDL_PixelFormat* f, const Dst32& d, Src32& out) {
    Dst32 s;
    if (!layout_dst(f, s)) return false;
    out.rs = s.rs, out.gs = s.gs, out.bs = s.bs;
    out.as = s.amask ? s.as : -1;
    out.same_layout = s.rs == d.rs && s.gs == d.gs && s.bs == d.bs;
    out.keep = s.amask ? 0xFFFFFFFFu : ~(0xFFu << d.as);
    return true;
}

inline Uint32 to_dst_layout(Uint32 v, const Src32& s, const Dst32& d) {
    if (s.same_layout) return v & s.keep;
    Uint32 out = ((v >> s.rs) & 0xFF) << d.rs | ((v >> s.gs) & 0xFF) << d.gs |
                 ((v >> s.bs) & 0xFF) << d.bs;
    if (s.as >= 0) out |= ((v >> s.as) & 0xFF) << d.as;
    return out;
}

inline Px unpack(Uint32 v, const Dst32& d) {
    return {Uint8(v >> d.rs), Uint8(v >> d.gs), Uint8(v >> d.bs), Uint8(v >> d.as)};
}

inline Uint32 pack(const Px& p, const Dst32& d) {
    return Uint32(p.r) << d.rs | Uint32(p.g) << d.gs | Uint32(p.b) << d.bs |
           ((Uint32(p.a) << d.as) & d.amask);
}

constexpr int kChunk = 256;
constexpr int kMaxColumnTable = 2048;

// One row of n pixels: s already in the destination layout.
template <BlendKind K>
void blend_row(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Dst32& L) {
    for (int i = 0; i < n; ++i) {
        const Px sp = unpack(s[i], L);
        Px dp = blend_reads_dst(K) ? unpack(d[i], L) : Px{0, 0, 0, 0};
        if (blend_pixel<K>(p, sp, dp)) d[i] = pack(dp, L);
    }
}

#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
#define E2_BLIT32_SSE2 1
#endif

#ifdef E2_BLIT32_SSE2

// Four pixels at a time in 16-bit lanes. Every product of two bytes fits an
// unsigned 16-bit lane and ">> 8" is a logical shift, so the lanes compute
// exactly the integer rules of blend_pixel.
struct Simd32 {
    __m128i rgb;      // the destination's colour bytes
    __m128i alpha;    // the destination's alpha byte (zero without alpha)
    __m128i keep;     // the source bits that hold channels
    __m128i acount;   // shift that brings the alpha byte down
    __m128i a32;      // opacity per 32-bit lane
    __m128i a16;      // opacity per 16-bit lane
    __m128i rcount;   // shift that brings the red byte down (mask tint)
    __m128i tint;     // mask tint: intensity x colour in each channel's lane
};

inline __m128i mul_shr8(__m128i x, __m128i y) {
    return _mm_srli_epi16(_mm_mullo_epi16(x, y), 8);
}

inline __m128i lo16(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i hi16(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

// k in the low byte of each 32-bit lane, copied to all four bytes.
inline __m128i spread(__m128i k) {
    k = _mm_or_si128(k, _mm_slli_epi32(k, 8));
    return _mm_or_si128(k, _mm_slli_epi32(k, 16));
}

constexpr bool simd_kind(BlendKind k) { return k != BlendKind::Dodge && k != BlendKind::DodgeFull; }

template <BlendKind K>
inline __m128i blend4(const Simd32& c, __m128i s, __m128i d) {
    using B = BlendKind;
    const __m128i c255 = _mm_set1_epi16(255);
    if (K == B::Copy) return _mm_and_si128(s, _mm_or_si128(c.rgb, c.alpha));
    if (K == B::MaskTint) {
        // (intensity x colour x mask) >> 16 is the high half of a 16-bit product.
        const __m128i m = spread(_mm_and_si128(_mm_srl_epi32(s, c.rcount), _mm_set1_epi32(0xFF)));
        const __m128i add = _mm_packus_epi16(_mm_mulhi_epu16(c.tint, lo16(m)),
                                             _mm_mulhi_epu16(c.tint, hi16(m)));
        const __m128i t = _mm_adds_epu8(d, add);
        return _mm_or_si128(_mm_and_si128(t, c.rgb), _mm_and_si128(d, c.alpha));
    }
    if (K == B::MatteUnscaled || K == B::MatteScaled) {
        const __m128i t = _mm_packus_epi16(mul_shr8(lo16(s), c.a16), mul_shr8(hi16(s), c.a16));
        if (K == B::MatteScaled) return _mm_and_si128(t, _mm_or_si128(c.rgb, c.alpha));
        return _mm_or_si128(_mm_and_si128(t, c.rgb), _mm_and_si128(s, c.alpha));
    }
    const __m128i sa = _mm_and_si128(_mm_srl_epi32(s, c.acount), _mm_set1_epi32(0xFF));
    const bool weighted = K == B::Alpha || K == B::Additive || K == B::Multiply;
    const __m128i k = weighted ? _mm_srli_epi32(_mm_mullo_epi16(sa, c.a32), 8) : sa;
    const __m128i skip = _mm_cmpeq_epi32(k, _mm_setzero_si128());
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    const __m128i kb = spread(k);
    const __m128i klo = lo16(kb), khi = hi16(kb);
    const __m128i slo = lo16(s), shi = hi16(s), dlo = lo16(d), dhi = hi16(d);
    __m128i t;
    if (K == B::Alpha || K == B::AlphaFull) {
        const __m128i tlo = _mm_add_epi16(mul_shr8(klo, slo), mul_shr8(_mm_sub_epi16(c255, klo), dlo));
        const __m128i thi = _mm_add_epi16(mul_shr8(khi, shi), mul_shr8(_mm_sub_epi16(c255, khi), dhi));
        t = _mm_packus_epi16(tlo, thi);
    } else if (K == B::Additive || K == B::AdditiveFull) {
        t = _mm_adds_epu8(d, _mm_packus_epi16(mul_shr8(klo, slo), mul_shr8(khi, shi)));
    } else if (K == B::Multiply) {
        t = _mm_packus_epi16(mul_shr8(dlo, mul_shr8(klo, slo)), mul_shr8(dhi, mul_shr8(khi, shi)));
    } else {  // MultiplyFull: gated by the source alpha, not weighted
        t = _mm_packus_epi16(mul_shr8(slo, dlo), mul_shr8(shi, dhi));
    }
    const __m128i out = _mm_or_si128(_mm_and_si128(t, c.rgb), _mm_and_si128(d, c.alpha));
    return _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, out));
}

Simd32 simd_constants(const BlendParams& p, const Dst32& L, Uint32 keep) {
    Simd32 c;
    c.rgb = _mm_set1_epi32(int((0xFFu << L.rs) | (0xFFu << L.gs) | (0xFFu << L.bs)));
    c.alpha = _mm_set1_epi32(int(L.amask));
    c.keep = _mm_set1_epi32(int(keep));
    c.acount = _mm_cvtsi32_si128(L.as);
    c.a32 = _mm_set1_epi32(int(p.a));
    c.a16 = _mm_set1_epi16(short(p.a));
    c.rcount = _mm_cvtsi32_si128(L.rs);
    alignas(16) Uint16 lanes[8] = {};
    for (int px = 0; px < 2; ++px) {
        lanes[4 * px + L.rs / 8] = Uint16(p.tr);
        lanes[4 * px + L.gs / 8] = Uint16(p.tg);
        lanes[4 * px + L.bs / 8] = Uint16(p.tb);
    }
    c.tint = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    return c;
}

// s: n words whose channels already sit where the destination has them;
// bits outside `keep` are cleared on the way in.
template <BlendKind K>
void blend_row_simd(const BlendParams& p, const Uint32* s, Uint32* d, int n, const Dst32& L,
                    Uint32 keep) {
    const Simd32 c = simd_constants(p, L, keep);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), c.keep);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), blend4<K>(c, sv, dv));
    }
    for (; i < n; ++i) {
        const Uint32 sw = s[i] & keep;
        blend_row<K>(p, &sw, d + i, 1, L);
    }
}

// Byte shuffle from the source layout to the destination's (SSSE3).
__attribute__((target("ssse3"))) void swizzle_ssse3(const Uint32* in, Uint32* out, int n,
                                                      const Src32& s, const Dst32& d) {
    alignas(16) Uint8 m[16];
    for (int px = 0; px < 4; ++px) {
        Uint8* q = m + 4 * px;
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
    if (have_ssse3()) {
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
    if (simd_kind(K)) {
        if (sl.same_layout) {
            blend_row_simd<K>(p, s, d, n, dl, sl.keep);
            return;
        }
        for (int i = 0; i < n; i += kChunk) {
            const int m = std::min(kChunk, n - i);
            swizzle(s + i, buf, m, sl, dl);
            blend_row_simd<K>(p, buf, d + i, m, dl, 0xFFFFFFFFu);
        }
        return;
    }
#endif
    for (int i = 0; i < n; i += kChunk) {
        const int m = std::min(kChunk, n - i);
        swizzle(s + i, buf, m, sl, dl);
        blend_row<K>(p, buf, d + i, m, dl);
    }
}

Uint32* row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}


}  // namespace

template <BlendKind K>
bool blit32_unscaled(const BlendParams& p, SDL_Surface* src, SDL_Surface* dst,
                     const UnscaledClip& c) {
    Dst32 dl;
    Src32 sl;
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
    if (!layout_dst(dst->format, dl) || !layout_src(src->format, dl, sl)) return false;
    Uint32 buf[kChunk], gathered[kChunk];
    // Every row takes the same columns: walk them once when they fit.
    Uint16 cols[kMaxColumnTable];
    const bool table = d.w <= kMaxColumnTable;
    if (table)
        for (int i = 0; i < d.w; ++i, wx.step()) cols[i] = Uint16(wx.pos());
    for (int j = 0; j < d.h; ++j, wy.step()) {
        const Uint32* sp = row(src, 0, wy.pos());
        Uint32* dp = row(dst, d.x, d.y + j);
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

#define E2_BLIT32_INSTANCE(K)                                                                   \
    template bool blit32_unscaled<K>(const BlendParams&, SDL_Surface*, SDL_Surface*,           \
                                     const UnscaledClip&);                                     \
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
