#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace eng {

/// Procedural sprites for looks made at start-up: smooth-edged boxes, circles, gradients.
/// Sizes are in pixels; pixelsPerUnit sets their world size (100 px = 1 unit by default).
class Shapes {
 public:
  /// Paints each pixel from a colour function of the pixel centre (x right, y down, in
  /// pixels); the function's alpha is the coverage. Colours are packed 0xAARRGGBB. The
  /// painting waits until the pixels are needed (Sprite::Realise), so the function must
  /// still hold then: it is kept, copied, with the sprite.
  static std::shared_ptr<Sprite> Paint(std::string name, int width, int height,
                                       const std::function<Color(float x, float y)>& colorAt,
                                       float pixelsPerUnit = 100);
  /// A box with rounded corners (radius 0: square), optionally with a border inside the edge.
  static std::shared_ptr<Sprite> RoundedRect(std::string name, int width, int height, float radius, Color fill,
                                             float borderWidth = 0, Color border = Color::Clear(),
                                             float pixelsPerUnit = 100);
  /// A box whose fill runs from top to bottom colour, with rounded corners.
  static std::shared_ptr<Sprite> Gradient(std::string name, int width, int height, float radius, Color top,
                                          Color bottom, float pixelsPerUnit = 100);
  /// An ellipse filling the box (a circle when width == height), optionally with a border.
  static std::shared_ptr<Sprite> Ellipse(std::string name, int width, int height, Color fill, float borderWidth = 0,
                                         Color border = Color::Clear(), float pixelsPerUnit = 100);
  /// A soft round glow: full colour at the centre fading to clear at the rim.
  static std::shared_ptr<Sprite> Glow(std::string name, int diameter, Color center, float pixelsPerUnit = 100);

  /// Signed distance from a point to a rounded box centred at the origin (negative inside).
  static float RoundedBoxDistance(Vector2 p, Vector2 halfSize, float radius);
  /// Packs a colour (components clamped to 0..1) as 0xAARRGGBB.
  static uint32_t Pack(Color c);
  /// Unpacks 0xAARRGGBB.
  static Color Unpack(uint32_t argb);
};

}  // namespace eng
