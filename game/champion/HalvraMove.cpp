/*
 * Steers a walking champion and derives its drawing order from where it stands. StateUpdate moves
 * it, or falls back to Idle when the target is gone, while StateFixedUpdate turns y into a layer
 * name and x into a column number for the animation.
 */
#include "game/champion/HalvraMove.h"

#include <limits>

#include "engine/core/Transform.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"

namespace game {

const std::pair<float, const char*> HalvraMove::Y_Layers[6] = {
    {-2.23f, "Plant_0"}, {-1.24f, "Plant_1"}, {-0.2f, "Plant_2"},
    {0.79f, "Plant_3"},  {1.86f, "Plant_4"},  {std::numeric_limits<float>::max(), "Plant_5"},
};

const float HalvraMove::X_Thresholds[10] = {-4.2f, -3.4f, -2.49f, -1.67f, -0.82f,
                                            0.05f, 0.83f, 1.66f,  2.5f,   std::numeric_limits<float>::max()};

// An edge belongs to the column on its right: x = -3.4 is not below -3.4, so -2.49 matches at i =
// 2 and the result is 3.
int HalvraMove::FindXId(float x) {
  for (int i = 0; i < 10; ++i)
    if (X_Thresholds[i] > x) return i + 1;
  return 0;
}

std::string HalvraMove::LayerForY(float y) {
  // The table must stay in ascending order, since the first threshold above y wins: y = 0 passes
  // -0.2 and takes Plant_3.
  for (const auto& [threshold, layer] : Y_Layers)
    if (threshold > y) return layer;
  return {};
}

void HalvraMove::Enter() {
  HalvraBaseState::Enter();
  _tf = Body();
  _data = MyDataController;
  SetLoop(true);
}

void HalvraMove::StateUpdate() {
  if (DrainEnergy()) return;
  PlayAnimation("移动");
  if (TargetGone())
    StateMachine->ChangeState(HalvraStateType::Idle);
  else
    MoveToTargetEnemy();
}

void HalvraMove::StateFixedUpdate() { UpdateSortingLayer(); }

void HalvraMove::UpdateSortingLayer() {
  eng::Transform* tf = _tf.Get();
  HeroSpineAnimation* animation = MyHeroSpineAnimation.Get();
  if (!tf || !animation) return;
  const eng::Vector3 p = tf->position();
  std::string layer = LayerForY(p.y);
  if (!layer.empty()) animation->SetSpineSortingLayer(layer, FindXId(p.x));
}

void HalvraMove::Exit() {
  if (StateDuration() > kLongPause) ResetCombos();
}

}  // namespace game
