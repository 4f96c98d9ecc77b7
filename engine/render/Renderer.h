#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

/// Base of everything the frame builder sorts and draws in the world: a sorting layer by
/// name, an order within the layer and an optional material.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// Optional material; the renderer reads its tint and fill properties when drawing.
  MaterialPtr material;

  /// Position of sortingLayerName in the sorting layer list.
  int sortingLayerID() const;
  /// Bounds in world space (empty when the renderer draws nothing).
  virtual Rect bounds() const { return {}; }
};

}  // namespace eng
