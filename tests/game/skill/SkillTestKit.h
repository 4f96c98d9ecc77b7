#pragma once
// The hero test battle with what the skills need besides: the produced-sun pool, and helpers
// to buy a skill as the panel does, step whole seconds and count what a pool has out.
#include <cmath>
#include <vector>

#include "../hero/HeroTestKit.h"
#include "content/skill/SkillContent.h"
#include "content/sun/SunContent.h"
#include "game/manager/Controller_Sun.h"

namespace skilltest {

using game::State_Easy;
using SkillState = game::HeroSkillEvent::SkillState;

class SkillFixture : public herotest::HeroFixture {
 protected:
  void AddPools(game::ObjectPoolManager& p) override {
    p.vfx.push_back(game::ObjectPool(content::ProducedSunPrefab(), 4));
  }

  template <class T>
  static T& SkillOf(game::Controller_Hero* hero) {
    T* skill = hero->gameObject().GetComponent<T>();
    EXPECT_NE(skill, nullptr) << hero->HeroName;
    return *skill;
  }

  // Buys the skill as the level-up panel does: the cycle detects from the next frame on.
  static void Buy(game::Controller_Hero* hero) {
    hero->IsLevel_Skill = true;
    hero->HeroSkillEvent->CurrentSkillCD = 99;
  }

  // Whole seconds of game time in frames of 1/60 s.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  // The copies a pool has handed out and not had back.
  static std::vector<eng::GameObject*> Out(const eng::Prefab* prefab) {
    std::vector<eng::GameObject*> out;
    if (const game::ObjectPool* pool = game::ObjectPoolManager::FindPool(prefab))
      for (const auto& ref : pool->queue)
        if (eng::GameObject* g = ref.Get(); g && g->activeSelf()) out.push_back(g);
    return out;
  }

  static std::vector<game::Controller_Sun*> ProducedSuns() {
    std::vector<game::Controller_Sun*> suns;
    for (eng::GameObject* g : Out(content::ProducedSunPrefab()))
      if (auto* sun = g->GetComponent<game::Controller_Sun>()) suns.push_back(sun);
    return suns;
  }

  static float Atk(game::Controller_Hero* hero) { return Data(hero).CurrentCardData.Atk; }
};

}  // namespace skilltest
