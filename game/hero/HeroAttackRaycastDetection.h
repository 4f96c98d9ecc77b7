#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Controller_Hero;

// Decides every frame whether the hero has something to attack: a ray to the right, a box in
// front for the broadsword, or the homing shooter's search for the two nearest enemies.
class HeroAttackRaycastDetection : public eng::Component {
 public:
  // Enemies further right than this are still walking in and are not targeted.
  static constexpr float kFieldRightEdge = 3.3f;
  // The homing shooter only looks this far along x, in any row.
  static constexpr float kHomingReachX = 4.5f;
  static constexpr eng::Vector2 kBroadswordBox{1.5f, 2.8f};

  eng::Ref<Controller_Hero> controller_Hero;
  eng::Vector3 offset_阔刀{0.3f, 0, 0};
  eng::Vector2 direction_Other{1, 0};
  // Where the ray leaves, from the hero's position: enemy bodies stand on the row line, so a
  // ray at the hero's feet would only graze them.
  eng::Vector2 rayOffset{0, 0};
  float rayDistance = 10;
  int targetLayer = 0;                      // enemy bodies; set on the template
  eng::Ref<eng::Transform> EnemyTransform;  // the last enemy seen by the ray or the box
  float FindInterval = 0.1f;

  void Awake() override;
  void Update() override;

  eng::Transform* GetEnemyTransform() const { return EnemyTransform.Get(); }
  // The homing shooter's search: the two nearest qualifying enemies into its target list.
  void FindNearestActiveEnemy();

 private:
  void AttackDetection();
  void AttackDetection_阔刀();
  float Timer = 0;
};

}  // namespace game
