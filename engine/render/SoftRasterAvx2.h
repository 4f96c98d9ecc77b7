#pragma once
// The rasteriser's pixel loop for processors with AVX2, in a file of its own so that only these
// functions are built for it (the rest of the program runs on any x86-64).
#include <cstddef>
#include <cstdint>

#include "engine/render/SoftRaster.h"

namespace eng::soft {

/// A span of one colour whose texels, filtered 2x2, all lie inside the texture.
struct LinearRun {
  uint32_t* row;  // the span's first pixel
  int n;          // pixels, at least 1
  // Texel coordinates less a half in 16.16 fixed point at the first pixel, and their steps a
  // pixel; every pixel's top-left texel and the one below-right of it lie inside the texture.
  int32_t s, t, ds, dt;
  const uint32_t* texels;
  size_t pitch;     // texels a row
  uint32_t colour;  // ARGB8888, multiplying the texels unless `white`
  bool white;
};

/// Whether this processor (and its system) runs AVX2.
bool HaveAvx2();

/// Fills the run four pixels at a time, with the same arithmetic as the one-pixel loop.
void LinearAvx2(Blend blend, const LinearRun& run);

}  // namespace eng::soft
