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

inline constexpr const char* kHealer = "HeroCard_Sorrel_Pellory";
inline constexpr const char* kStunner = "HeroCard_Corvin_Velsha";
inline constexpr const char* kGuard = "HeroCard_Brindle_Eskavel";
inline constexpr const char* kCharger = "HeroCard_Harrow_Rudmar";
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
  static float& Hp(game::Controller_Hero* hero) { return Data(hero).CurrentCardData.Hp; }

  // A hero that has started with its own targeting off and its skill cycle held, so that a
  // test calls the skill's detection and trigger one at a time.
  template <class T>
  T& Held(const char* key, game::Controller_Hero*& hero, eng::Vector2 at = {-3, 0}, bool bought = true) {
    hero = Hero(key, at);
    Part<game::HeroAttackRaycastDetection>(hero).SetEnabled(false);
    hero->IsLevel_Skill = bought;
    Frames(1);
    T& skill = SkillOf<T>(hero);
    skill.SetEnabled(false);
    return skill;
  }

  // An enemy that stands on its feet, its body above them as the game's enemies' are.
  game::Controller_Enemy* Standing(eng::Vector2 feet, int row = 0, float health = 1000, bool live = false) {
    game::Controller_Enemy* e = Dummy(feet, row, health, {0.5f, 0.86f}, live);
    e->gameObject().GetComponent<eng::BoxCollider2D>()->SetOffset({0, 0.43f});
    return e;
  }
};

}  // namespace skilltest
