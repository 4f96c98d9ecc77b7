#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng::soft {

/// A block of ARGB8888 pixels (as SDL lays them out: alpha in the top byte), rows packed.
/// Large ones are kept on huge pages where the system has them: a triangle sampling a page
/// of the shape atlas steps across many rows, each otherwise its own page of the TLB.
class Image {
 public:
  int width = 0, height = 0;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  /// Any pixels it had are lost; the new ones are clear (0).
  void Resize(int w, int h);
  uint32_t* data() { return pixels_.get(); }
  const uint32_t* data() const { return pixels_.get(); }
  size_t size() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  uint32_t* Row(int y) { return data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Row(int y) const { return data() + static_cast<size_t>(y) * static_cast<size_t>(width); }

 private:
  struct Free {
    void operator()(uint32_t* p) const;
  };
  std::unique_ptr<uint32_t[], Free> pixels_;
};

/// How a drawn pixel meets what is there: replaced, blended by its alpha ("over" for plain
/// colours), or added to what its alpha leaves (colours premultiplied by their alpha).
enum class Blend : uint8_t { None, Alpha, Premultiplied };

/// A corner of a triangle in target pixels, its texture coordinates (0..1 over the texture)
/// and its colour (r, g, b, a), which multiplies the texture's.
struct Vertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

/// The pixels a draw may change: x0 <= x < x1, y0 <= y < y1.
struct Clip {
  int x0, y0, x1, y1;
};

/// What a triangle samples: null for plain colour; `linear` filters between the four nearest
/// texels (clamped to the edges), otherwise the nearest is taken.
struct Sampler {
  const Image* image = nullptr;
  bool linear = true;
};

/// Fills the pixels whose centres lie inside the triangle as GL does: edges shared by two
/// triangles fill each pixel once (the top-left rule), texture coordinates and colours are
/// interpolated at the pixel centres and texels are sampled at theirs. Fixed-point
/// arithmetic: the result may differ from a GPU's by rounding.
void DrawTriangle(Image& target, const Clip& clip, const Sampler& sampler, Blend blend, const Vertex& a,
                  const Vertex& b, const Vertex& c);

/// Draws the fan of triangles (v[0], v[k], v[k + 1]) for k = 1 .. n - 2: the pixels
/// DrawTriangle fills for each. A fan of at most kFanCorners corners that is a convex polygon
/// of one colour, whose texture coordinates follow one affine map across it, is filled as one
/// polygon (a span a row, one setup); its texture coordinates then come from one plane, which
/// may differ from each triangle's own by rounding.
constexpr int kFanCorners = 16;
void DrawFan(Image& target, const Clip& clip, const Sampler& sampler, Blend blend, const Vertex* v, int n);

/// Fills the pixels of the rectangle (whole pixels) with one colour, given as ARGB8888.
void FillRect(Image& target, const Clip& clip, int x, int y, int w, int h, uint32_t argb, Blend blend);

/// The loop that fills the common span (one colour, filtered texels lying inside the texture):
/// a pixel at a time, two at once with SSE2 or four with AVX2. All three give the same bytes;
/// the widest the processor has is used unless another is chosen (tests and benchmarks compare
/// them). Choose before drawing, not while bands draw.
enum class PixelLoop : uint8_t { Widest, One, Sse2, Avx2 };
/// False, changing nothing, where this build or this processor lacks that loop.
bool UsePixelLoop(PixelLoop loop);
/// The loop in use (never Widest).
PixelLoop PixelLoopInUse();

/// Copies a w x h block of `from` at (sx, sy) to (dx, dy) one texel a pixel, each texel's
/// colour times `mod` (ARGB8888; white leaves it), blended.
void CopyRect(Image& target, const Clip& clip, const Image& from, int sx, int sy, int w, int h, int dx, int dy,
              uint32_t mod, Blend blend);

}  // namespace eng::soft
