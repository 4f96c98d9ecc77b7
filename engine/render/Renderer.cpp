/*
 * Finds the layer's index by name on each call, storing none.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace eng {

int Renderer::sortingLayerID() const { return SortingLayer::IndexOf(sortingLayerName); }

}  // namespace eng
