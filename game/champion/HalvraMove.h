#pragma once
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "game/champion/HalvraBaseState.h"

namespace game {

/// Walks to the target and, on every physics step, sorts itself into the row and column it
/// stands in, so that it is drawn in front of what stands behind it.
class HalvraMove : public HalvraBaseState {
 public:
  static constexpr float kLongPause = 3;  // a stay this long restarts the combos

  /// Thresholds of y, bottom row first, and the sorting layer of everything below each.
  static const std::pair<float, const char*> Y_Layers[6];
  /// Right edges of the columns, left first; the last one catches everything.
  static const float X_Thresholds[10];

  /// 1 for the leftmost column up to 10 for the rightmost; 0 only when no edge lies right of x.
  static int FindXId(float x);
  /// The sorting layer for a height on the field ("" when no entry matches).
  static std::string LayerForY(float y);

  void Enter() override;
  void StateUpdate() override;
  void StateFixedUpdate() override;
  void Exit() override;
  void UpdateSortingLayer();

 private:
  eng::Ref<eng::Transform> _tf;
  eng::Ref<DataController> _data;
};

}  // namespace game
