#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// An image in memory (RGBA8, rows top to bottom) with its world size per pixel.
/// Sprites are drawn procedurally or decoded at start-up; renderers cache their textures.
struct Sprite {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  ///< 0xAARRGGBB
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};  ///< 0..1 from the bottom-left
  uint32_t version = 0;       ///< bump after editing pixels so backends re-upload
  /// No other sprite of the run has it: a texture cache keyed by address tells a new sprite
  /// made where a freed one stood, or one assigned over another, from the old picture.
  uint64_t serial = NextSerial();

  Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

  static uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};  // painters make sprites on their own threads
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace eng
