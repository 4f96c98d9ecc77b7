#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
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
  /// Set for a picture whose painting is put off until someone needs its pixels (a headless
  /// run draws only for screenshots): Realise runs it once. Whoever reads pixels realises
  /// the sprite first; until then they may be empty.
  mutable std::function<void(Sprite&)> paintLater;

  /// Paints the pixels now if their painting was put off.
  void Realise() const {
    if (!paintLater) return;
    std::function<void(Sprite&)> paint = std::move(paintLater);
    paintLater = nullptr;
    paint(const_cast<Sprite&>(*this));  // sprites are made to be painted; only when is put off
  }
  /// Paints on top of the picture: after the painting put off, or now when none is.
  void PaintAfter(std::function<void(Sprite&)> step) {
    if (!paintLater) return step(*this);
    paintLater = [first = std::move(paintLater), step = std::move(step)](Sprite& s) {
      first(s);
      step(s);
    };
  }

  Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

  static uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};  // painters make sprites on their own threads
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

}  // namespace eng
