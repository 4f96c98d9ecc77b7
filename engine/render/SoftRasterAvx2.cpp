#include "engine/render/SoftRasterAvx2.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define EMBERVALE_HAS_AVX2_LOOP 1
#include <immintrin.h>
#endif

namespace eng::soft {

#if defined(EMBERVALE_HAS_AVX2_LOOP)

// Each function is built for AVX2 by attribute, not by a flag for the whole file: inline
// functions of the standard library instantiated here must stay runnable everywhere.
#define AVX2_FUNCTION __attribute__((target("avx2")))
#define AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace {

// The arithmetic is the one-pixel loop's, in other instructions: shifts and shuffles share two
// of the processor's pipes and limit the loop, multiplications have pipes of their own.

// round(x / 255) for lanes up to 255 * 255: with m = x + 128, (m + (m >> 8)) >> 8 is
// (m * 257) >> 16.
AVX2_INLINE __m256i Div255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// (a * (256 - f) + b * f + 128) >> 8 for a, b in 0..255, given f * 128 (f in 0..255): that is
// a + floor(((b - a) * f + 128) / 256), and the rounding high product (x * y + 2^14) >> 15 of
// b - a and f * 128 is the second term exactly, signed.
AVX2_INLINE __m256i Lerp(__m256i a, __m256i b, __m256i f128) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), f128));
}

// The fraction (the high byte of each 16-bit lane) times 128.
AVX2_INLINE __m256i Fraction128(__m256i v) {
  return _mm256_and_si256(_mm256_srli_epi16(v, 1), _mm256_set1_epi16(0x7F80));
}

AVX2_INLINE __m128i TexelPairs(const uint32_t* a, const uint32_t* b) {
  // [a's left, b's left, a's right, b's right]
  return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

// Four pixels' new colours (ARGB8888) over `d`, their present ones. p[k] is the offset of pixel
// k's top-left texel in the texture, whose row and the next start at `above` and `below`; sf
// and tf hold the low 16 bits of each pixel's s and t in that pixel's four lanes (the fractions
// are their high bytes). False when all sixteen texels are clear: blending them would give
// back what is there.
template <Blend B, bool White>
AVX2_INLINE bool Four(const uint32_t* above, const uint32_t* below, const size_t (&p)[4], __m256i sf, __m256i tf,
                      __m256i colour, __m128i d, __m128i& out) {
  const __m256i top = _mm256_inserti128_si256(_mm256_castsi128_si256(TexelPairs(above + p[0], above + p[1])),
                                              TexelPairs(above + p[2], above + p[3]), 1);
  const __m256i bottom = _mm256_inserti128_si256(_mm256_castsi128_si256(TexelPairs(below + p[0], below + p[1])),
                                                 TexelPairs(below + p[2], below + p[3]), 1);
  if constexpr (B != Blend::None) {
    const __m256i any = _mm256_or_si256(top, bottom);
    const __m256i seen = B == Blend::Alpha ? _mm256_set1_epi32(static_cast<int>(0xFF000000u)) : any;
    if (_mm256_testz_si256(any, seen)) return false;
  }
  const __m256i zero = _mm256_setzero_si256();
  // 16-bit lanes, pixels in order in each: the left and right texels of the top and bottom rows.
  const __m256i lt = _mm256_unpacklo_epi8(top, zero), rt = _mm256_unpackhi_epi8(top, zero);
  const __m256i lb = _mm256_unpacklo_epi8(bottom, zero), rb = _mm256_unpackhi_epi8(bottom, zero);
  // Vertically first, then across.
  const __m256i fy = Fraction128(tf), fx = Fraction128(sf);
  const __m256i left = Lerp(lt, lb, fy), right = Lerp(rt, rb, fy);
  __m256i src = Lerp(left, right, fx);
  if constexpr (!White) src = Div255(_mm256_mullo_epi16(src, colour));
  __m256i mixed = src;
  if constexpr (B != Blend::None) {
    const __m256i full = _mm256_set1_epi16(255);
    // Each pixel's alpha in its four lanes.
    const __m256i a =
        _mm256_shuffle_epi8(src, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6,
                                                  7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    const __m256i keep = _mm256_sub_epi16(full, a);
    const __m256i there = _mm256_cvtepu8_epi16(d);
    if constexpr (B == Blend::Premultiplied) {
      mixed = _mm256_add_epi16(src, Div255(_mm256_mullo_epi16(there, keep)));
    } else {
      const __m256i factor = _mm256_blend_epi16(a, full, 0x88);  // a, a, a, 255
      mixed = Div255(_mm256_add_epi16(_mm256_mullo_epi16(src, factor), _mm256_mullo_epi16(there, keep)));
    }
  } else {
    (void)d;
  }
  out = _mm_packus_epi16(_mm256_castsi256_si128(mixed), _mm256_extracti128_si256(mixed, 1));
  return true;
}

AVX2_INLINE __m256i Lanes16(uint32_t v) { return _mm256_set1_epi16(static_cast<short>(static_cast<uint16_t>(v))); }

template <Blend B, bool White>
AVX2_FUNCTION void Run(const LinearRun& r) {
  // Unsigned: the coordinates of the run's pixels lie inside the texture, but arithmetic past
  // them need not.
  const uint32_t s = static_cast<uint32_t>(r.s), t = static_cast<uint32_t>(r.t);
  const uint32_t ds = static_cast<uint32_t>(r.ds), dt = static_cast<uint32_t>(r.dt);
  const uint32_t* base = r.texels;
  const size_t pitch = r.pitch;
  const uint32_t* below = base + pitch;
  auto at = [&](uint32_t k) {  // pixel k's top-left texel
    return static_cast<size_t>((t + k * dt) >> 16) * pitch + ((s + k * ds) >> 16);
  };
  // Pixel k's four lanes hold the low 16 bits of s + k * ds (t's likewise); they wrap as those do.
  const __m256i k = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
  const __m256i sd = Lanes16(ds), td = Lanes16(dt);
  __m256i sf = _mm256_add_epi16(Lanes16(s), _mm256_mullo_epi16(sd, k));
  __m256i tf = _mm256_add_epi16(Lanes16(t), _mm256_mullo_epi16(td, k));
  const __m256i colour =
      _mm256_broadcastq_epi64(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.colour)), _mm_setzero_si128()));
  uint32_t* row = r.row;
  const uint32_t n = static_cast<uint32_t>(r.n);
  __m128i out;
  if (n < 4) {
    // The last pixel's texels stand in for the missing ones'.
    const size_t p[4] = {at(0), at(n > 1 ? 1 : 0), at(n > 2 ? 2 : 0), at(n - 1)};
    __m128i d = _mm_setzero_si128();
    if constexpr (B != Blend::None) {
      d = n == 1 ? _mm_cvtsi32_si128(static_cast<int>(row[0])) : _mm_loadl_epi64(reinterpret_cast<__m128i*>(row));
      if (n == 3) d = _mm_insert_epi32(d, static_cast<int>(row[2]), 2);
    }
    if (!Four<B, White>(base, below, p, sf, tf, colour, d, out)) return;
    if (n == 1) {
      row[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
      return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(row), out);
    if (n == 3) row[2] = static_cast<uint32_t>(_mm_extract_epi32(out, 2));
    return;
  }
  // The last four pixels are drawn last, over their colours as they were before the groups
  // before them (which may overlap them) drew: so each pixel is blended once.
  const uint32_t last = n - 4;
  const __m128i lastThere =
      B != Blend::None ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + last)) : _mm_setzero_si128();
  const size_t lastTexels[4] = {at(last), at(last + 1), at(last + 2), at(last + 3)};
  const __m256i lastS = _mm256_add_epi16(sf, Lanes16(last * ds)), lastT = _mm256_add_epi16(tf, Lanes16(last * dt));
  const __m256i sStep = _mm256_slli_epi16(sd, 2), tStep = _mm256_slli_epi16(td, 2);
  uint32_t si = s, ti = t;
  for (uint32_t i = 0; i < last; i += 4) {
    size_t p[4];
    for (size_t& q : p) {
      q = static_cast<size_t>(ti >> 16) * pitch + (si >> 16);
      si += ds, ti += dt;
    }
    __m128i* dst = reinterpret_cast<__m128i*>(row + i);
    const __m128i d = B != Blend::None ? _mm_loadu_si128(dst) : _mm_setzero_si128();
    if (Four<B, White>(base, below, p, sf, tf, colour, d, out)) _mm_storeu_si128(dst, out);
    sf = _mm256_add_epi16(sf, sStep), tf = _mm256_add_epi16(tf, tStep);
  }
  if (Four<B, White>(base, below, lastTexels, lastS, lastT, colour, lastThere, out))
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + last), out);
}

}  // namespace

bool HaveAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

AVX2_FUNCTION void LinearAvx2(Blend blend, const LinearRun& run) {
  switch (blend) {
    case Blend::None:
      return run.white ? Run<Blend::None, true>(run) : Run<Blend::None, false>(run);
    case Blend::Alpha:
      return run.white ? Run<Blend::Alpha, true>(run) : Run<Blend::Alpha, false>(run);
    case Blend::Premultiplied:
      return run.white ? Run<Blend::Premultiplied, true>(run) : Run<Blend::Premultiplied, false>(run);
  }
}

#else

bool HaveAvx2() { return false; }
void LinearAvx2(Blend, const LinearRun&) {}

#endif

}  // namespace eng::soft
