#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/render/SoftRasterAvx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace eng::soft {
namespace {

// Corners are snapped to 1/256 of a pixel, as GL rasterisers do; coverage is then exact
// integer arithmetic on the snapped corners.
constexpr int kSub = 256;
// Farther than this from the origin (in pixels) a corner is not drawn at all: nothing in a
// 2D frame lies there, and the edge arithmetic below must not overflow.
constexpr float kFar = 1 << 20;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

#if defined(__SSE2__)

// A pixel as four 16-bit lanes (b, g, r, a: ARGB8888's bytes in memory order) in the low half.
using Px = __m128i;

inline Px Unpack(uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128()); }
inline uint32_t Pack(Px v) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }
inline Px Lanes(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return _mm_set_epi16(0, 0, 0, 0, a, r, g, b); }
// round(x / 255) for lanes up to 255 * 255.
inline Px Div255(Px m) {
  m = _mm_add_epi16(m, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
}
inline Px Mul(Px a, Px b) { return Div255(_mm_mullo_epi16(a, b)); }
inline int AlphaOf(Px v) { return _mm_extract_epi16(v, 3); }
inline Px Broadcast(int v) { return _mm_set1_epi16(static_cast<short>(v)); }

// Filters two texels of each row (top: p00 and p10 as 16-bit lanes, bottom: p01 and p11) by
// the fractions fx, fy (0..255): vertically first, then across.
inline Px Filter2x2(__m128i top, __m128i bottom, int fx, int fy) {
  const __m128i half = _mm_set1_epi16(128);
  // Weights up to 256 keep every sum below 2^16: top * (256 - fy) + bottom * fy <= 255 * 256.
  const __m128i v = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, Broadcast(256 - fy)), _mm_mullo_epi16(bottom, Broadcast(fy))),
                    half),
      8);
  __m128i w = _mm_cvtsi32_si128((fx << 16) | (256 - fx));
  w = _mm_unpacklo_epi16(w, w);
  w = _mm_unpacklo_epi32(w, w);
  __m128i m = _mm_mullo_epi16(v, w);
  m = _mm_add_epi16(m, _mm_srli_si128(m, 8));
  return _mm_srli_epi16(_mm_add_epi16(m, half), 8);
}

// The texture filtered at (s, t), texel units less a half in 16.16 fixed point, edges clamped.
inline Px Bilinear(const Image& im, int32_t s, int32_t t, bool& clear, bool alphaOnly) {
  const int x0 = Clamp(s >> 16, 0, im.width - 1), x1 = Clamp((s >> 16) + 1, 0, im.width - 1);
  const int y0 = Clamp(t >> 16, 0, im.height - 1), y1 = Clamp((t >> 16) + 1, 0, im.height - 1);
  const uint32_t* r0 = im.Row(y0);
  const uint32_t* r1 = im.Row(y1);
  const uint32_t p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
  const uint32_t any = p00 | p10 | p01 | p11;
  clear = (alphaOnly ? any >> 24 : any) == 0;
  if (clear) return _mm_setzero_si128();
  const int fx = (s >> 8) & 0xFF, fy = (t >> 8) & 0xFF;
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)), _mm_cvtsi32_si128(static_cast<int>(p10))), zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p01)), _mm_cvtsi32_si128(static_cast<int>(p11))), zero);
  return Filter2x2(top, bottom, fx, fy);
}

inline uint32_t Over(Px src, uint32_t dst, Blend blend) {
  if (blend == Blend::None) return Pack(src);
  const int a = AlphaOf(src);
  if (a == 255) return Pack(src);
  if (a == 0 && blend == Blend::Alpha) return dst;
  const Px d = Unpack(dst), keep = Broadcast(255 - a);
  if (blend == Blend::Premultiplied) return Pack(_mm_add_epi16(src, Mul(d, keep)));
  const Px factor = _mm_set_epi16(0, 0, 0, 0, 255, static_cast<short>(a), static_cast<short>(a), static_cast<short>(a));
  return Pack(Div255(_mm_add_epi16(_mm_mullo_epi16(src, factor), _mm_mullo_epi16(d, keep))));
}

#else

// The same arithmetic a channel at a time, for targets without SSE2.
struct Px {
  int c[4];  // b, g, r, a
};
inline Px Unpack(uint32_t p) {
  return {{static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF),
           static_cast<int>(p >> 24)}};
}
inline uint32_t Pack(Px v) {
  uint32_t out = 0;
  for (int k = 0; k < 4; ++k) out |= static_cast<uint32_t>(std::min(255, v.c[k])) << (8 * k);
  return out;
}
inline Px Lanes(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return {{b, g, r, a}}; }
inline int Div255(int m) {
  m += 128;
  return (m + (m >> 8)) >> 8;
}
inline Px Mul(Px a, Px b) {
  for (int k = 0; k < 4; ++k) a.c[k] = Div255(a.c[k] * b.c[k]);
  return a;
}
inline int AlphaOf(Px v) { return v.c[3]; }

inline Px Bilinear(const Image& im, int32_t s, int32_t t, bool& clear, bool alphaOnly) {
  const int x0 = Clamp(s >> 16, 0, im.width - 1), x1 = Clamp((s >> 16) + 1, 0, im.width - 1);
  const int y0 = Clamp(t >> 16, 0, im.height - 1), y1 = Clamp((t >> 16) + 1, 0, im.height - 1);
  const uint32_t p00 = im.Row(y0)[x0], p10 = im.Row(y0)[x1], p01 = im.Row(y1)[x0], p11 = im.Row(y1)[x1];
  const uint32_t any = p00 | p10 | p01 | p11;
  clear = (alphaOnly ? any >> 24 : any) == 0;
  Px out{};
  if (clear) return out;
  const int fx = (s >> 8) & 0xFF, fy = (t >> 8) & 0xFF;
  for (int k = 0; k < 4; ++k) {
    auto ch = [&](uint32_t p) { return static_cast<int>((p >> (8 * k)) & 0xFF); };
    const int left = (ch(p00) * (256 - fy) + ch(p01) * fy + 128) >> 8;
    const int right = (ch(p10) * (256 - fy) + ch(p11) * fy + 128) >> 8;
    out.c[k] = (left * (256 - fx) + right * fx + 128) >> 8;
  }
  return out;
}

inline uint32_t Over(Px src, uint32_t dst, Blend blend) {
  if (blend == Blend::None) return Pack(src);
  const int a = src.c[3];
  if (a == 255) return Pack(src);
  if (a == 0 && blend == Blend::Alpha) return dst;
  const Px d = Unpack(dst);
  Px out{};
  for (int k = 0; k < 4; ++k)
    out.c[k] = blend == Blend::Premultiplied ? src.c[k] + Div255(d.c[k] * (255 - a))
                                             : Div255(src.c[k] * (k == 3 ? 255 : a) + d.c[k] * (255 - a));
  return Pack(out);
}

#endif

// An attribute over the triangle: its value at (x, y) is at + dx * x + dy * y.
struct Plane {
  double at = 0, dx = 0, dy = 0;
  double operator()(double x, double y) const { return at + dx * x + dy * y; }
};

Plane PlaneOf(const Vertex& a, const Vertex& b, const Vertex& c, double qa, double qb, double qc, double det) {
  const double x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
  Plane p;
  p.dx = ((qb - qa) * y2 - (qc - qa) * y1) / det;
  p.dy = ((qc - qa) * x1 - (qb - qa) * x2) / det;
  p.at = qa - p.dx * a.x - p.dy * a.y;
  return p;
}

// The most corners a shape filled as one polygon may have (the atlas's outlines have eight).
constexpr int kMaxCorners = kFanCorners;

// A triangle or convex polygon, its corners snapped and turning the way a triangle with
// positive area does.
struct Shape {
  int64_t x[kMaxCorners], y[kMaxCorners];
  int n = 0;
};

// floor(m / d) for d > 0.
inline int64_t FloorDiv(int64_t m, int64_t d) {
  const int64_t q = m / d;
  return q - ((m % d != 0) & (m < 0));
}

// One edge's bound on a row's columns, stepped down the rows in exact integers: on each row
// the bound is floor(m / d) (the last column inside, or less the first column inside), and m
// grows by a fixed step a row, carried here as a quotient and a remainder.
struct Walk {
  int64_t q, r, d, sq, sr;
  void Start(int64_t m, int64_t step, int64_t divisor) {
    d = divisor;
    q = FloorDiv(m, d), r = m - q * d;
    sq = step != 0 ? FloorDiv(step, d) : 0, sr = step - sq * d;  // upright edges step by nothing
  }
  // Without a branch: the carry follows the edge's slope, which the processor cannot guess.
  void Step() {
    r += sr - d;
    const int64_t under = r >> 63;  // -1 when no carry
    r += d & under;
    q += sq + 1 + under;
  }
};

// The rows and columns a shape may fill within a clip, and the walks of its sloping edges
// from the first of those rows.
struct Walks {
  int y0 = 0, y1 = -1, left = 0, right = -1;
  Walk lower[kMaxCorners], upper[kMaxCorners];  // the first column inside; the last
  int lowers = 0, uppers = 0;
};

// False when the shape fills no pixel of the clip. A pixel is inside where its centre lies on
// the inner side of every edge; a centre exactly on an edge belongs to the shape to its right
// (left edges) or below it (top edges), so that two shapes sharing the edge fill it once.
bool WalksOf(const Shape& s, const Clip& clip, Walks& w) {
  int64_t minY = s.y[0], maxY = s.y[0], minX = s.x[0], maxX = s.x[0];
  for (int i = 1; i < s.n; ++i) {
    minY = std::min(minY, s.y[i]), maxY = std::max(maxY, s.y[i]);
    minX = std::min(minX, s.x[i]), maxX = std::max(maxX, s.x[i]);
  }
  auto firstCentre = [](int64_t v) {  // the first pixel whose centre is at or past v
    return static_cast<int>((v - kSub / 2 + kSub - 1 + (int64_t{1} << 40)) / kSub - (int64_t{1} << 40) / kSub);
  };
  auto lastCentre = [](int64_t v) {  // the last pixel whose centre is at or before v
    return static_cast<int>((v - kSub / 2 + (int64_t{1} << 40)) / kSub - (int64_t{1} << 40) / kSub);
  };
  int64_t y0 = std::max(clip.y0, firstCentre(minY)), y1 = std::min(clip.y1 - 1, lastCentre(maxY));
  w.left = std::max(clip.x0, firstCentre(minX)), w.right = std::min(clip.x1 - 1, lastCentre(maxX));
  if (y0 > y1 || w.left > w.right) return false;
  // E(p) = dx * (p.y - py) - dy * (p.x - px) at the centre of pixel (x, y), as m + a * x with
  // m stepping by dx * kSub a row; inside where E >= bias.
  auto m = [](int64_t px, int64_t py, int64_t dx, int64_t dy, int64_t row) {
    return -dy * (kSub / 2 - px) + dx * (row * kSub + kSub / 2 - py);
  };
  auto bias = [](int64_t dx, int64_t dy) { return dy < 0 || (dy == 0 && dx > 0) ? 0 : 1; };
  // A level edge holds whole rows in or out: a run at the top or the bottom.
  const int64_t firstRow = y0;
  for (int i = 0; i < s.n; ++i) {
    const int j = i + 1 == s.n ? 0 : i + 1;
    const int64_t dx = s.x[j] - s.x[i], dy = s.y[j] - s.y[i];
    if (dy != 0) continue;
    const int64_t at = m(s.x[i], s.y[i], dx, 0, firstRow) - bias(dx, 0), step = dx * kSub;
    if (step > 0 && at < 0) y0 = std::max(y0, firstRow + FloorDiv(-at + step - 1, step));
    if (step < 0) y1 = at < 0 ? firstRow - 1 : std::min(y1, firstRow + FloorDiv(at, -step));
    if (step == 0 && at < 0) return false;
  }
  if (y0 > y1) return false;
  w.y0 = static_cast<int>(y0), w.y1 = static_cast<int>(y1);
  w.lowers = w.uppers = 0;
  for (int i = 0; i < s.n; ++i) {
    const int j = i + 1 == s.n ? 0 : i + 1;
    const int64_t dx = s.x[j] - s.x[i], dy = s.y[j] - s.y[i];
    if (dy == 0) continue;
    const int64_t at = m(s.x[i], s.y[i], dx, dy, y0) - bias(dx, dy);
    // dy < 0: inside from column -floor(at / (-dy * kSub)); dy > 0: up to floor(at / (dy * kSub)).
    Walk k;
    k.Start(at, dx * kSub, (dy < 0 ? -dy : dy) * kSub);
    if (dx == 0) {  // an upright edge bounds every row alike: no walk down the rows
      const int64_t left = dy < 0 ? std::max<int64_t>(w.left, -k.q) : w.left;
      const int64_t right = dy > 0 ? std::min<int64_t>(w.right, k.q) : w.right;
      if (left > right) return false;
      w.left = static_cast<int>(left), w.right = static_cast<int>(right);
      continue;
    }
    (dy < 0 ? w.lower[w.lowers++] : w.upper[w.uppers++]) = k;
  }
  return true;
}

struct Setup {
  Plane s, t, col[4];      // texel coordinates less a half; colour channels b, g, r, a (0..255)
  int32_t ds = 0, dt = 0;  // s and t a pixel across, in 16.16
  bool flat = true;
  Px colour;
  bool white = false;
};

// The loop chosen for the fast span (Widest until first asked).
std::atomic<PixelLoop> chosenLoop{PixelLoop::Widest};

PixelLoop WidestLoop() {
#if defined(__SSE2__)
  return HaveAvx2() ? PixelLoop::Avx2 : PixelLoop::Sse2;
#else
  return PixelLoop::One;
#endif
}

PixelLoop Loop() {
  PixelLoop loop = chosenLoop.load(std::memory_order_relaxed);
  if (loop == PixelLoop::Widest) chosenLoop.store(loop = WidestLoop(), std::memory_order_relaxed);
  return loop;
}

#if defined(__SSE2__)
// A pixel at a time: the measure the wider loops must match byte for byte.
template <Blend B>
void OneByOne(uint32_t* row, int n, int32_t s, int32_t t, int32_t ds, int32_t dt, const Image& im, Px colour,
              bool white) {
  const uint32_t* base = im.data();
  const size_t pitch = static_cast<size_t>(im.width);
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i alphas = _mm_set_epi32(0, 0, static_cast<int>(0xFF000000u), static_cast<int>(0xFF000000u));
  const __m128i rgb = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1), opaque = _mm_set_epi16(0, 0, 0, 0, 255, 0, 0, 0);
  for (int i = 0; i < n; ++i, s += ds, t += dt) {
    const uint32_t* p = base + static_cast<size_t>(t >> 16) * pitch + static_cast<size_t>(s >> 16);
    const __m128i q0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i q1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
    if constexpr (B != Blend::None) {
      __m128i any = _mm_or_si128(q0, q1);
      if constexpr (B == Blend::Alpha) any = _mm_and_si128(any, alphas);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
    }
    const int fx = (s >> 8) & 0xFF, fy = (t >> 8) & 0xFF;
    const __m128i top = _mm_unpacklo_epi8(q0, zero), bottom = _mm_unpacklo_epi8(q1, zero);
    __m128i src = Filter2x2(top, bottom, fx, fy);
    if (!white) src = Mul(src, colour);
    if constexpr (B == Blend::None) {
      row[i] = Pack(src);
    } else {
      const __m128i a = _mm_shufflelo_epi16(src, 0xFF), keep = _mm_sub_epi16(full, a);
      const __m128i d = Unpack(row[i]);
      if constexpr (B == Blend::Premultiplied) {
        row[i] = Pack(_mm_add_epi16(src, Mul(d, keep)));
      } else {
        const __m128i factor = _mm_or_si128(_mm_and_si128(a, rgb), opaque);
        row[i] = Pack(Div255(_mm_add_epi16(_mm_mullo_epi16(src, factor), _mm_mullo_epi16(d, keep))));
      }
    }
  }
}

// The pair loop's arithmetic is the one-pixel loop's in fewer instructions. round(x / 255)
// for lanes up to 255 * 255: with m = x + 128, (m + (m >> 8)) >> 8 is (m * 257) >> 16.
inline __m128i Div255ByProduct(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// (a * (256 - f) + b * f + 128) >> 8 as (a * 256 + (b - a) * f + 128) >> 8: one
// multiplication; the sum lies in 0..65280, so lanes wrapping on the way still end right.
inline __m128i Lerp(__m128i a, __m128i b, __m128i f) {
  return _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_set1_epi16(128)), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)),
      8);
}

// Two pixels' new colours (ARGB8888, in the low half) over `d`, their present ones, as the
// AVX2 loop does four: p0 and p1 are the offsets of their top-left texels in the texture,
// whose row and the next start at `above` and `below`; sf and tf hold the low 16 bits of each
// one's s and t in its four lanes. False when all eight texels are clear.
template <Blend B, bool White>
inline bool Two(const uint32_t* above, const uint32_t* below, size_t p0, size_t p1, __m128i sf, __m128i tf,
                __m128i colour, __m128i d, __m128i& out) {
  auto pairs = [](const uint32_t* a, const uint32_t* b) {  // a's left, b's left, a's right, b's right
    return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
  };
  const __m128i top = pairs(above + p0, above + p1), bottom = pairs(below + p0, below + p1);
  const __m128i zero = _mm_setzero_si128();
  if constexpr (B != Blend::None) {
    __m128i any = _mm_or_si128(top, bottom);
    if constexpr (B == Blend::Alpha) any = _mm_and_si128(any, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return false;
  }
  const __m128i lt = _mm_unpacklo_epi8(top, zero), rt = _mm_unpackhi_epi8(top, zero);
  const __m128i lb = _mm_unpacklo_epi8(bottom, zero), rb = _mm_unpackhi_epi8(bottom, zero);
  const __m128i fy = _mm_srli_epi16(tf, 8), fx = _mm_srli_epi16(sf, 8);
  __m128i src = Lerp(Lerp(lt, lb, fy), Lerp(rt, rb, fy), fx);
  if constexpr (!White) src = Div255ByProduct(_mm_mullo_epi16(src, colour));
  __m128i mixed = src;
  if constexpr (B != Blend::None) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF), keep = _mm_sub_epi16(full, a);
    const __m128i there = _mm_unpacklo_epi8(d, zero);
    if constexpr (B == Blend::Premultiplied) {
      mixed = _mm_add_epi16(src, Div255ByProduct(_mm_mullo_epi16(there, keep)));
    } else {
      const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1),
                    opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
      const __m128i factor = _mm_or_si128(_mm_and_si128(a, rgb), opaque);
      mixed = Div255ByProduct(_mm_add_epi16(_mm_mullo_epi16(src, factor), _mm_mullo_epi16(there, keep)));
    }
  } else {
    (void)d;
  }
  out = _mm_packus_epi16(mixed, mixed);
  return true;
}

template <Blend B, bool White>
void Pairs(const LinearRun& r) {
  // Unsigned: the coordinates of the run's pixels lie inside the texture, but arithmetic past
  // them need not.
  const uint32_t s = static_cast<uint32_t>(r.s), t = static_cast<uint32_t>(r.t);
  const uint32_t ds = static_cast<uint32_t>(r.ds), dt = static_cast<uint32_t>(r.dt);
  const uint32_t* above = r.texels;
  const uint32_t* below = above + r.pitch;
  const size_t pitch = r.pitch;
  auto at = [&](uint32_t k) {  // pixel k's top-left texel
    return static_cast<size_t>((t + k * dt) >> 16) * pitch + ((s + k * ds) >> 16);
  };
  auto lanes = [](uint32_t v) { return _mm_set1_epi16(static_cast<short>(static_cast<uint16_t>(v))); };
  // Pixel k's four lanes hold the low 16 bits of s + k * ds (t's likewise); they wrap as those do.
  const __m128i k = _mm_set_epi16(1, 1, 1, 1, 0, 0, 0, 0);
  const __m128i sd = lanes(ds), td = lanes(dt);
  __m128i sf = _mm_add_epi16(lanes(s), _mm_mullo_epi16(sd, k)), tf = _mm_add_epi16(lanes(t), _mm_mullo_epi16(td, k));
  const __m128i colour = _mm_unpacklo_epi64(Unpack(r.colour), Unpack(r.colour));
  uint32_t* row = r.row;
  const uint32_t n = static_cast<uint32_t>(r.n);
  __m128i out;
  if (n == 1) {
    const size_t p = at(0);
    if (Two<B, White>(above, below, p, p, sf, tf, colour, _mm_cvtsi32_si128(static_cast<int>(row[0])), out))
      row[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    return;
  }
  // The last two pixels are drawn last, over their colours as they were before the pair
  // before them (which may overlap them) drew: so each pixel is blended once.
  const uint32_t last = n - 2;
  __m128i* lastDst = reinterpret_cast<__m128i*>(row + last);
  const __m128i lastThere = _mm_loadl_epi64(lastDst);
  const size_t last0 = at(last), last1 = at(last + 1);
  const __m128i lastS = _mm_add_epi16(sf, lanes(last * ds)), lastT = _mm_add_epi16(tf, lanes(last * dt));
  const __m128i sStep = _mm_slli_epi16(sd, 1), tStep = _mm_slli_epi16(td, 1);
  uint32_t si = s, ti = t;
  for (uint32_t i = 0; i < last; i += 2) {
    const size_t p0 = static_cast<size_t>(ti >> 16) * pitch + (si >> 16);
    si += ds, ti += dt;
    const size_t p1 = static_cast<size_t>(ti >> 16) * pitch + (si >> 16);
    si += ds, ti += dt;
    __m128i* dst = reinterpret_cast<__m128i*>(row + i);
    if (Two<B, White>(above, below, p0, p1, sf, tf, colour, _mm_loadl_epi64(dst), out)) _mm_storel_epi64(dst, out);
    sf = _mm_add_epi16(sf, sStep), tf = _mm_add_epi16(tf, tStep);
  }
  if (Two<B, White>(above, below, last0, last1, lastS, lastT, colour, lastThere, out)) _mm_storel_epi64(lastDst, out);
}

// The narrower loops, kept out of the widest one's way: the frame's spans pass here by the
// ten thousand.
template <Blend B>
[[gnu::noinline]] void NarrowLinear(const LinearRun& run, const Image& im, Px colour) {
  if (Loop() == PixelLoop::Sse2)
    run.white ? Pairs<B, true>(run) : Pairs<B, false>(run);
  else
    OneByOne<B>(run.row, run.n, run.s, run.t, run.ds, run.dt, im, colour, run.white);
}

// The common case, a span of one colour whose texels all lie inside the texture: no
// clamping, each row pair of texels read in one load, and no branch on the result's alpha.
template <Blend B>
inline bool FastLinear(uint32_t* row, int n, int32_t s, int32_t t, int32_t ds, int32_t dt, const Image& im, Px colour,
                       bool white) {
  const int64_t sEnd = s + int64_t{ds} * (n - 1), tEnd = t + int64_t{dt} * (n - 1);
  const int64_t sLo = std::min<int64_t>(s, sEnd), sHi = std::max<int64_t>(s, sEnd);
  const int64_t tLo = std::min<int64_t>(t, tEnd), tHi = std::max<int64_t>(t, tEnd);
  if (sLo < 0 || tLo < 0 || (sHi >> 16) + 1 >= im.width || (tHi >> 16) + 1 >= im.height) return false;
  const LinearRun run{row, n, s, t, ds, dt, im.data(), static_cast<size_t>(im.width), Pack(colour), white};
  if (Loop() == PixelLoop::Avx2)
    LinearAvx2(B, run);
  else
    NarrowLinear<B>(run, im, colour);
  return true;
}
#endif

// Narrows [k0, k1) to the pixels k of a span whose coordinate v + k * dv (16.16, texel units
// less a half) has both texels it filters between, at v >> 16 and the next, inside 0..size - 1.
void WithinTexels(int64_t v, int64_t dv, int64_t size, int& k0, int& k1) {
  const int64_t end = (size - 1) * 65536;  // inside: 0 <= v + k * dv < end
  int64_t first = 0, last = 0;             // the first and last k inside
  if (dv == 0) {
    if (v < 0 || v >= end) k1 = k0;
    return;
  }
  if (dv > 0) {
    first = v >= 0 ? 0 : (-v + dv - 1) / dv;
    last = end - 1 - v >= 0 ? (end - 1 - v) / dv : -1;
  } else {
    const int64_t e = -dv;
    first = v - end >= 0 ? (v - end) / e + 1 : 0;
    last = v >= 0 ? v / e : -1;
  }
  k0 = static_cast<int>(std::max<int64_t>(k0, first));
  k1 = static_cast<int>(std::min<int64_t>(k1, last + 1));
}

// v * 65536 rounded, within 2^14 either way (16.16 fixed point holds it).
inline int32_t Fixed(double v) {
  if (!(v == v)) return 0;  // a corner's coordinates were not numbers
  v = std::clamp(v, -16384.0, 16384.0) * 65536;
  return static_cast<int32_t>(v >= 0 ? v + 0.5 : v - 0.5);
}

#if defined(__SSE2__)
// Fixed(s(x, y)) and Fixed(t(x, y)) at once: the same operations in the same order, two lanes
// at a time (a span's start is worked out for each of the frame's many thousand spans).
inline void FixedStart(const Setup& st, double x, double y, int32_t& s, int32_t& t) {
  const __m128d at = _mm_set_pd(st.t.at, st.s.at), dx = _mm_set_pd(st.t.dx, st.s.dx);
  const __m128d dy = _mm_set_pd(st.t.dy, st.s.dy);
  __m128d v = _mm_add_pd(_mm_add_pd(at, _mm_mul_pd(dx, _mm_set1_pd(x))), _mm_mul_pd(dy, _mm_set1_pd(y)));
  const __m128d number = _mm_cmpord_pd(v, v);
  // As std::clamp for numbers; a lane that is not one is made 0 below, as Fixed makes it.
  v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-16384.0)), _mm_set1_pd(16384.0));
  v = _mm_mul_pd(v, _mm_set1_pd(65536.0));
  // Halves away from zero: v + 0.5 or v - 0.5 by v's sign (-0 gives -0.5, which truncates to 0 too).
  const __m128d half = _mm_or_pd(_mm_and_pd(v, _mm_set1_pd(-0.0)), _mm_set1_pd(0.5));
  v = _mm_and_pd(_mm_add_pd(v, half), number);
  const __m128i both = _mm_cvttpd_epi32(v);
  s = _mm_cvtsi128_si32(both), t = _mm_cvtsi128_si32(_mm_srli_si128(both, 4));
}
#else
inline void FixedStart(const Setup& st, double x, double y, int32_t& s, int32_t& t) {
  s = Fixed(st.s(x, y)), t = Fixed(st.t(x, y));
}
#endif

// The span from x0 to x1 on the row through y, whose texel coordinates at x0 are s and t,
// when the fast loop could not draw it whole.
template <bool Textured, bool Linear, Blend B>
[[gnu::noinline]] void SpanRest(uint32_t* row, int x0, int x1, double y, const Setup& st, const Image* im, int32_t s,
                                int32_t t) {
  const int n = x1 - x0 + 1;
  const double cx0 = x0 + 0.5, cx1 = x1 + 0.5;
  const int32_t ds = st.ds, dt = st.dt;
  // Pixels the fast loop drew (from x0 + fast0 to before x0 + fast1); the others are drawn
  // below, a pixel at a time.
  int fast0 = n, fast1 = n;
#if defined(__SSE2__)
  if constexpr (Textured && Linear)
    if (st.flat) {
      // A span reaching the texture's last column or row (a layer copied 1:1, say) still has
      // all its other pixels drawn by the fast loop; only those at its ends are clamped.
      int k0 = 0, k1 = n;
      WithinTexels(s, ds, im->width, k0, k1);
      WithinTexels(t, dt, im->height, k0, k1);
      if (k0 < k1 && FastLinear<B>(row + x0 + k0, k1 - k0, static_cast<int32_t>(s + int64_t{ds} * k0),
                                   static_cast<int32_t>(t + int64_t{dt} * k0), ds, dt, *im, st.colour, st.white))
        fast0 = k0, fast1 = k1;
    }
#endif
  // Gouraud colours in 8.16 fixed point, the span's ends clamped to 0..255 so that every
  // pixel between stays in range.
  int32_t c[4] = {}, dc[4] = {};
  if (!st.flat)
    for (int k = 0; k < 4; ++k) {
      const double first = std::clamp(st.col[k](cx0, y), 0.0, 255.0), last = std::clamp(st.col[k](cx1, y), 0.0, 255.0);
      c[k] = Fixed(first);
      dc[k] = n > 1 ? Fixed((last - first) / (n - 1)) : 0;
    }
  for (int x = x0; x <= x1; ++x) {
    if (x - x0 == fast0) {
      x = x0 + fast1 - 1;
      s = static_cast<int32_t>(s + int64_t{ds} * (fast1 - fast0));
      t = static_cast<int32_t>(t + int64_t{dt} * (fast1 - fast0));
      continue;
    }
    Px colour = st.colour;
    if (!st.flat) {
      colour = Lanes(static_cast<uint8_t>((c[0] + 32768) >> 16), static_cast<uint8_t>((c[1] + 32768) >> 16),
                     static_cast<uint8_t>((c[2] + 32768) >> 16), static_cast<uint8_t>((c[3] + 32768) >> 16));
      for (int k = 0; k < 4; ++k) c[k] += dc[k];
    }
    Px src = colour;
    if constexpr (Textured) {
      bool clear = false;
      Px texel;
      if constexpr (Linear) {
        texel = Bilinear(*im, s, t, clear, B == Blend::Alpha);
      } else {
        const int tx = Clamp((s + 32768) >> 16, 0, im->width - 1), ty = Clamp((t + 32768) >> 16, 0, im->height - 1);
        const uint32_t p = im->Row(ty)[tx];
        clear = (B == Blend::Alpha ? p >> 24 : p) == 0;
        texel = Unpack(p);
      }
      s += ds, t += dt;
      if (clear && B != Blend::None) continue;
      src = st.white && st.flat ? texel : Mul(texel, colour);
    }
    row[x] = Over(src, row[x], B);
  }
}

// s and t are the texel coordinates at x0 (as FixedStart gives them).
template <bool Textured, bool Linear, Blend B>
inline void Span(uint32_t* row, int x0, int x1, double y, const Setup& st, const Image* im, int32_t s, int32_t t) {
#if defined(__SSE2__)
  if constexpr (Textured && Linear)
    if (st.flat && FastLinear<B>(row + x0, x1 - x0 + 1, s, t, st.ds, st.dt, *im, st.colour, st.white)) return;
#endif
  SpanRest<Textured, Linear, B>(row, x0, x1, y, st, im, s, t);
}

// Asks for the cache lines of row[lo..hi], to be written.
inline void PrefetchForWrite(const uint32_t* row, int64_t lo, int64_t hi) {
  const uintptr_t first = reinterpret_cast<uintptr_t>(row + lo) & ~uintptr_t{63};
  const uintptr_t end = reinterpret_cast<uintptr_t>(row + hi + 1);
  for (uintptr_t p = first; p < end; p += 64) {
#if defined(__GNUC__) && defined(__x86_64__)
    // Processors without PREFETCHW take it as a no-op.
    asm volatile("prefetchw %0" : : "m"(*reinterpret_cast<const char*>(p)));
#else
    __builtin_prefetch(reinterpret_cast<const char*>(p), 1, 3);
#endif
  }
}

template <bool Textured, bool Linear, Blend B>
void Rows(Image& target, Walks& w, const Setup& st, const Image* im) {
  auto bounds = [&w](int64_t& lo, int64_t& hi) {
    lo = w.left, hi = w.right;
    for (int k = 0; k < w.lowers; ++k) lo = std::max(lo, -w.lower[k].q), w.lower[k].Step();
    for (int k = 0; k < w.uppers; ++k) hi = std::min(hi, w.upper[k].q), w.upper[k].Step();
  };
  int64_t lo = 0, hi = -1;
  int32_t s = 0, t = 0;
  bounds(lo, hi);
  if constexpr (Textured)
    if (lo <= hi) FixedStart(st, static_cast<int>(lo) + 0.5, w.y0 + 0.5, s, t);
  for (int y = w.y0; y <= w.y1; ++y) {
    // The next row's pixels are asked for, and its span's start worked out, while this one
    // draws: the first touch of its pixels is otherwise the loop's longest wait.
    int64_t nextLo = 0, nextHi = -1;
    int32_t nextS = 0, nextT = 0;
    if (y < w.y1) {
      bounds(nextLo, nextHi);
      if (nextLo <= nextHi) {
        PrefetchForWrite(target.Row(y + 1), nextLo, nextHi);
        if constexpr (Textured) FixedStart(st, static_cast<int>(nextLo) + 0.5, y + 1.5, nextS, nextT);
      }
    }
    if (lo <= hi)
      Span<Textured, Linear, B>(target.Row(y), static_cast<int>(lo), static_cast<int>(hi), y + 0.5, st, im, s, t);
    lo = nextLo, hi = nextHi, s = nextS, t = nextT;
  }
}

template <bool Textured, bool Linear>
void RowsBy(Blend blend, Image& target, Walks& w, const Setup& st, const Image* im) {
  switch (blend) {
    case Blend::None:
      return Rows<Textured, Linear, Blend::None>(target, w, st, im);
    case Blend::Alpha:
      return Rows<Textured, Linear, Blend::Alpha>(target, w, st, im);
    case Blend::Premultiplied:
      return Rows<Textured, Linear, Blend::Premultiplied>(target, w, st, im);
  }
}

void Fill(Image& target, Walks& w, const Sampler& sampler, Blend blend, const Setup& st, const Image* im) {
  if (!im)
    RowsBy<false, false>(blend, target, w, st, nullptr);
  else if (sampler.linear)
    RowsBy<true, true>(blend, target, w, st, im);
  else
    RowsBy<true, false>(blend, target, w, st, im);
}

// To the nearest 1/kSub, halves away from zero (as lround, without the call); |v| < kFar.
inline int64_t Snap(float v) {
  const double x = static_cast<double>(v) * kSub;  // exact
  const auto whole = static_cast<int64_t>(x);      // towards zero
  const double part = x - static_cast<double>(whole);
  return whole + (part >= 0.5) - (part <= -0.5);
}

// Twice the signed area of the shape's corners i, j, k.
inline int64_t Cross(const Shape& s, int i, int j, int k) {
  return (s.x[j] - s.x[i]) * (s.y[k] - s.y[i]) - (s.y[j] - s.y[i]) * (s.x[k] - s.x[i]);
}

// How far (in texels) a polygon's corner may lie off the plane of its largest triangle and
// the polygon still be textured by that plane: float rounding of corners mapped from one
// quad, well below a step of the filter's weights.
constexpr double kOnePlane = 1.0 / 1024;

// The texture's and colours' planes over the triangle a, b, c; false, with `needArea`, when
// its corners as given span no area (a triangle's snapped corners may, and are drawn anyway).
bool PlanesOf(Setup& st, const Vertex& a, const Vertex& b, const Vertex& c, const Image* im, bool needArea) {
  const double det = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                     (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  if (needArea && det == 0) return false;
  if (im) {
    // Texel centres: texel i covers [i, i + 1), its centre at i + 1/2.
    st.s = PlaneOf(a, b, c, a.u * im->width - 0.5, b.u * im->width - 0.5, c.u * im->width - 0.5, det);
    st.t = PlaneOf(a, b, c, a.v * im->height - 0.5, b.v * im->height - 0.5, c.v * im->height - 0.5, det);
    st.ds = Fixed(st.s.dx), st.dt = Fixed(st.t.dx);
  }
  st.flat =
      a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a;
  st.colour = Lanes(a.b, a.g, a.r, a.a);
  st.white = st.flat && a.r == 255 && a.g == 255 && a.b == 255 && a.a == 255;
  if (!st.flat) {
    st.col[0] = PlaneOf(a, b, c, a.b, b.b, c.b, det);
    st.col[1] = PlaneOf(a, b, c, a.g, b.g, c.g, det);
    st.col[2] = PlaneOf(a, b, c, a.r, b.r, c.r, det);
    st.col[3] = PlaneOf(a, b, c, a.a, b.a, c.a, det);
  }
  return true;
}

Clip Within(const Image& target, const Clip& clip) {
  return {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
          std::min(clip.y1, target.height)};
}

}  // namespace

bool UsePixelLoop(PixelLoop loop) {
  if (loop == PixelLoop::Widest) loop = WidestLoop();
#if !defined(__SSE2__)
  if (loop != PixelLoop::One) return false;
#endif
  if (loop == PixelLoop::Avx2 && !HaveAvx2()) return false;
  chosenLoop.store(loop, std::memory_order_relaxed);
  return true;
}

PixelLoop PixelLoopInUse() { return Loop(); }

void Image::Free::operator()(uint32_t* p) const { std::free(p); }

void Image::Resize(int w, int h) {
  width = std::max(0, w), height = std::max(0, h);
  const size_t bytes = std::max<size_t>(4, size() * 4);
  constexpr size_t kHuge = size_t{2} << 20;
  void* p = nullptr;
  if (bytes >= kHuge) {
    p = std::aligned_alloc(kHuge, (bytes + kHuge - 1) / kHuge * kHuge);
#if defined(MADV_HUGEPAGE)
    if (p) madvise(p, bytes, MADV_HUGEPAGE);
#endif
  }
  if (!p) p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  std::memset(p, 0, bytes);
  pixels_.reset(static_cast<uint32_t*>(p));
}

void DrawTriangle(Image& target, const Clip& clipIn, const Sampler& sampler, Blend blend, const Vertex& a,
                  const Vertex& bIn, const Vertex& cIn) {
  const Clip clip = Within(target, clipIn);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  for (const Vertex* v : {&a, &bIn, &cIn})
    if (!(std::fabs(v->x) < kFar && std::fabs(v->y) < kFar)) return;
  const Image* im = sampler.image && sampler.image->width > 0 && sampler.image->height > 0 ? sampler.image : nullptr;
  if (sampler.image && !im) return;
  Shape shape;
  shape.n = 3;
  shape.x[0] = Snap(a.x), shape.y[0] = Snap(a.y);
  shape.x[1] = Snap(bIn.x), shape.y[1] = Snap(bIn.y);
  shape.x[2] = Snap(cIn.x), shape.y[2] = Snap(cIn.y);
  const int64_t area = Cross(shape, 0, 1, 2);
  if (area == 0) return;
  const Vertex* b = &bIn;
  const Vertex* c = &cIn;
  if (area < 0) {
    std::swap(b, c);
    std::swap(shape.x[1], shape.x[2]), std::swap(shape.y[1], shape.y[2]);
  }
  Walks walks;
  if (!WalksOf(shape, clip, walks)) return;
  Setup st;
  PlanesOf(st, a, *b, *c, im, false);
  Fill(target, walks, sampler, blend, st, im);
}

void DrawFan(Image& target, const Clip& clipIn, const Sampler& sampler, Blend blend, const Vertex* v, int n) {
  auto oneByOne = [&] {
    for (int k = 1; k + 1 < n; ++k) DrawTriangle(target, clipIn, sampler, blend, v[0], v[k], v[k + 1]);
  };
  if (n < 3) return;
  const Clip clip = Within(target, clipIn);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  const Image* im = sampler.image && sampler.image->width > 0 && sampler.image->height > 0 ? sampler.image : nullptr;
  if (sampler.image && !im) return;
  if (n == 3 || n > kMaxCorners) return oneByOne();
  for (int i = 0; i < n; ++i) {
    if (!(std::fabs(v[i].x) < kFar && std::fabs(v[i].y) < kFar)) return oneByOne();
    if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return oneByOne();
  }
  // The corners snapped, repeats dropped: a triangle with two of them the same fills nothing.
  Shape shape;
  for (int i = 0; i < n; ++i) {
    const int64_t x = Snap(v[i].x), y = Snap(v[i].y);
    if (shape.n > 0 && x == shape.x[shape.n - 1] && y == shape.y[shape.n - 1]) continue;
    shape.x[shape.n] = x, shape.y[shape.n] = y, ++shape.n;
  }
  while (shape.n > 1 && shape.x[shape.n - 1] == shape.x[0] && shape.y[shape.n - 1] == shape.y[0]) --shape.n;
  if (shape.n < 3) return;
  // Convex, once round: every corner turns the same way (or goes straight on), and the edges
  // turn up and down only once each. Then its triangles from the first corner all turn that
  // way too and fill exactly the polygon, each pixel once.
  int turn = 0;
  for (int i = 0; i < shape.n; ++i) {
    const int j = (i + 1) % shape.n, k = (i + 2) % shape.n;
    const int64_t cross = Cross(shape, i, j, k);
    const int64_t dot =
        (shape.x[j] - shape.x[i]) * (shape.x[k] - shape.x[j]) + (shape.y[j] - shape.y[i]) * (shape.y[k] - shape.y[j]);
    if (cross == 0 && dot < 0) return oneByOne();  // turns back on itself
    const int sign = (cross > 0) - (cross < 0);
    if (sign != 0 && turn != 0 && sign != turn) return oneByOne();
    if (sign != 0) turn = sign;
  }
  if (turn == 0) return;  // all in a line
  int firstDown = 0, lastDown = 0, changes = 0, seen = 0;
  for (int i = 0; i < shape.n; ++i) {
    const int64_t dy = shape.y[(i + 1) % shape.n] - shape.y[i];
    if (dy == 0) continue;
    const int down = dy > 0 ? 1 : -1;
    if (seen++ == 0) firstDown = down;
    changes += seen > 1 && down != lastDown;
    lastDown = down;
  }
  changes += lastDown != firstDown;
  if (changes > 2) return oneByOne();
  if (turn < 0) {
    std::reverse(shape.x, shape.x + shape.n);
    std::reverse(shape.y, shape.y + shape.n);
  }
  // One plane for the whole polygon, from its largest triangle, when every corner's texture
  // coordinates lie on it (to rounding): the polygon's is then its triangles' own mapping.
  int best = 1;
  double largest = 0;
  for (int k = 1; k + 1 < n; ++k) {
    const double area = std::fabs((static_cast<double>(v[k].x) - v[0].x) * (static_cast<double>(v[k + 1].y) - v[0].y) -
                                  (static_cast<double>(v[k].y) - v[0].y) * (static_cast<double>(v[k + 1].x) - v[0].x));
    if (area > largest) largest = area, best = k;
  }
  Setup st;
  if (!PlanesOf(st, v[0], v[best], v[best + 1], im, true)) return oneByOne();
  if (im) {
    const double w = im->width, h = im->height;
    for (int i = 0; i < n; ++i)
      if (std::fabs(st.s(v[i].x, v[i].y) - (v[i].u * w - 0.5)) > kOnePlane ||
          std::fabs(st.t(v[i].x, v[i].y) - (v[i].v * h - 0.5)) > kOnePlane)
        return oneByOne();
  }
  Walks walks;
  if (!WalksOf(shape, clip, walks)) return;
  Fill(target, walks, sampler, blend, st, im);
}

void FillRect(Image& target, const Clip& clipIn, int x, int y, int w, int h, uint32_t argb, Blend blend) {
  const Clip clip = Within(target, clipIn);
  const int x0 = std::max(x, clip.x0), y0 = std::max(y, clip.y0);
  const int x1 = std::min(x + w, clip.x1), y1 = std::min(y + h, clip.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const Px src = Unpack(argb);
  const bool replace = blend == Blend::None || (argb >> 24) == 0xFF;
  for (int j = y0; j < y1; ++j) {
    uint32_t* row = target.Row(j);
    if (replace)
      std::fill(row + x0, row + x1, argb);
    else
      for (int i = x0; i < x1; ++i) row[i] = Over(src, row[i], blend);
  }
}

void CopyRect(Image& target, const Clip& clipIn, const Image& from, int sx, int sy, int w, int h, int dx, int dy,
              uint32_t mod, Blend blend) {
  const Clip clip = Within(target, clipIn);
  // The part of the block that lies inside both images and the clip.
  int x0 = std::max({dx, clip.x0, dx - sx}), y0 = std::max({dy, clip.y0, dy - sy});
  int x1 = std::min({dx + w, clip.x1, dx - sx + from.width}), y1 = std::min({dy + h, clip.y1, dy - sy + from.height});
  if (x0 >= x1 || y0 >= y1) return;
  const bool white = mod == 0xFFFFFFFFu;
  const Px m = Unpack(mod);
  for (int j = y0; j < y1; ++j) {
    uint32_t* row = target.Row(j);
    const uint32_t* src = from.Row(j - dy + sy) + (sx - dx);
    if (blend == Blend::None && white) {
      std::memcpy(row + x0, src + x0, static_cast<size_t>(x1 - x0) * 4);
      continue;
    }
    for (int i = x0; i < x1; ++i) {
      const uint32_t p = src[i];
      if (blend != Blend::None && (blend == Blend::Alpha ? p >> 24 : p) == 0) continue;
      row[i] = Over(white ? Unpack(p) : Mul(Unpack(p), m), row[i], blend);
    }
  }
}

}  // namespace eng::soft
