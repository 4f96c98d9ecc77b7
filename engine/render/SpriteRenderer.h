#pragma once
#include <array>

#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"

namespace eng {

/// Draws a sprite at its object's transform: tinted by color, optionally mirrored, at the
/// sprite's own size or at an explicit world size. No sprite draws nothing.
class SpriteRenderer final : public Renderer {
 public:
  /// Not owned: sprites live in Resources or are made once at start-up.
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// World size of the drawn image before the transform's scale; zero uses the sprite's size.
  Vector2 size;

  /// The size that is drawn before the transform's scale.
  Vector2 DrawnSize() const;
  /// World-space corners: bottom-left, bottom-right, top-right, top-left.
  std::array<Vector2, 4> WorldCorners() const;
  Rect bounds() const override;
};

}  // namespace eng
