#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/skill/HeroSkillEvent.h"

namespace game {

class Controller_Enemy;

// The exploder: one second after its skill fires it blows up, hurting every enemy in the
// nine cells around it by its attack, and itself by the same amount.
class HeroSkillEvent_Ruvvet_Pyrelle : public HeroSkillEvent {
 public:
  static constexpr float kFuseSeconds = 1;

  eng::Ref<eng::GameObject> vfxsKILL;  // the blast, shown when the skill fires; it hides itself
  std::vector<eng::Ref<Controller_Enemy>> enemies_NineSquareGrid;  // seen by the detection

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;

  void NineSquareGridDetection();
  // The blast: every enemy collider in the box around the hero now, then the hero itself.
  void Skill_Boom();

 private:
  eng::Routine EndSkill_Ruvvet_Pyrelle(float time);
};

}  // namespace game
