#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

/// Makes its object's subtree sort as one unit: outside the group everything compares with
/// the group's layer, order and depth; inside, the renderers sort among themselves.
class SortingGroup final : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  /// Position of sortingLayerName in the sorting layer list.
  int sortingLayerID() const;
};

}  // namespace eng
