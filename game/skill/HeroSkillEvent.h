#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Controller_Hero;
struct CardData;

// The skill cycle every hero runs: a cooldown, a detection phase in which the concrete skill
// looks for its trigger, and an optional timed phase. Concrete skills derive from this and
// fill in the four virtual steps; the bare class never becomes ready.
class HeroSkillEvent : public eng::Component {
 public:
  enum class SkillState : int32_t { InCD = 0, InSkillDetection = 1, InSkillTime = 2 };

  eng::Ref<Controller_Hero> controller_Hero;
  SkillState skillState = SkillState::InCD;
  float CurrentSkillCD = 0;
  bool isSkillOK = false;
  std::string heroName;
  float skillCD = 0;
  float skillValue = 0;
  int targetLayer = 0;  // enemy bodies; set on the template
  // Where the skill's rays start and its boxes around the hero are centred, from the hero's
  // feet: at chest height a ray crosses the bodies of the enemies in the hero's row, and the
  // nine-cell box reaches the rows above and below and no further. Set on the template.
  eng::Vector2 aimOffset;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether a timer that has summed frame deltas has reached `period`. Judged as the engine
  // judges a wait of so many seconds: sixty deltas of 1/60 s make a second, though their float
  // sum falls a hair short of it.
  static bool Reached(float summed, float period) { return summed >= period - 1e-5f; }

  // The trigger test, every frame of InSkillDetection.
  virtual void InSkillRaycastDetection() {}
  // Fires the skill (the skill animation's event, or the crusher's first Skill frame).
  virtual void TriggerHeroSkill() {}
  // What the hero calls to fire its skill: counts the skill for the battle's tally, whatever
  // the skill class, then TriggerHeroSkill().
  void FireSkill();
  // The per-frame effect of a timed skill.
  virtual void InSkillTime() {}
  // Puts the skill's own visual into the hero's sorting layer; once, at start.
  virtual void SetSkillImageLayer() {}

 protected:
  // The hero's live card, or nullptr when the hero or its data is gone.
  CardData* CurrentCard() const;
  // The hero's position plus aimOffset.
  eng::Vector2 AimPoint() const;
  // Plays one of the hero's own sounds.
  static void PlaySound(std::string_view list, std::string_view clip);
};

// Printable name of a skill phase, for the driver dump and logs.
const char* ToString(HeroSkillEvent::SkillState state);

}  // namespace game
