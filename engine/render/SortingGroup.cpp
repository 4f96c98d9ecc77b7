/*
 * Resolves the group's layer name to its list position on each call.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayer.h"

namespace eng {

int SortingGroup::sortingLayerID() const { return SortingLayer::IndexOf(sortingLayerName); }

}  // namespace eng
