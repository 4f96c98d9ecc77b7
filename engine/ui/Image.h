#pragma once
#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A sprite (or a plain colour without one) stretched over the element's rectangle. Filled
/// images draw only fillAmount of themselves: a horizontal or vertical wipe, or a radial
/// sweep like a cooldown clock.
class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Where the fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 the edge
  /// the sweep begins at (Bottom, Right, Top, Left).
  enum class Origin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  Origin fillOrigin = Origin::Top;
  bool fillClockwise = true;
  /// Keep the sprite's aspect inside the rectangle (Simple and Filled).
  bool preserveAspect = false;
  /// Sliced: border widths in sprite pixels (left, bottom, right, top), drawn at one
  /// canvas unit per sprite pixel times pixelsPerUnitMultiplier.
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  float pixelsPerUnitMultiplier = 1;

  /// Share of the image drawn when Filled, always within 0..1.
  float fillAmount() const { return fillAmount_; }
  /// Sets the fill, clamped to 0..1 (NaN counts as 0).
  void SetFillAmount(float amount);
  /// Sets all four slice borders at once.
  void SetSliceBorder(float all) { sliceLeft = sliceBottom = sliceRight = sliceTop = all; }

  void Emit(const Canvas& canvas, DrawList& list) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
