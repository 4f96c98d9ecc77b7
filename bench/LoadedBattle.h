// The loaded battle the logic and render benchmarks measure: every cell holds a hero, a given
// number of enemies walk the rows and a given number of bullets are in flight. TopUp brings
// the enemies and bullets back to their counts between frames, so that every measured frame
// carries the same load.
#pragma once
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/WeaponAttackRange.h"

namespace bench {

inline const char* const kHeroes[] = {"HeroCard_Tovrin_Orlune",  "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                                      "HeroCard_Ambrel_Gulvane", "HeroCard_Drossel_Ismere", "HeroCard_Nessim_Duvessa",
                                      "HeroCard_Drossel_Ismere", "HeroCard_Quillon",        "HeroCard_Stavik_Brakka"};
inline const char* const kEnemies[] = {"Enemy_Fizzlet", "Enemy_Grindle", "Enemy_Pruddle", "Enemy_Thornvale",
                                       "Enemy_Crestmaw"};

template <class T>
int ActiveCount() {
  int n = 0;
  for (T* c : eng::World::FindAll<T>()) n += c->gameObject().activeInHierarchy();
  return n;
}

class LoadedBattle {
 public:
  /// Builds the battle; frame runs one whole frame (the caller decides what a frame draws).
  LoadedBattle(int enemies, int bullets, eng::Driver::Host host) : enemies_(enemies), bullets_(bullets), host_(host) {
    eng::Log::SetStderr(false);
    content::Install();
    eng::World::Reset();
    eng::Physics2D::Reset();
    eng::Physics2D::Install();
    eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
    eng::Random::InitState(11);
    Run("scene GamePlay");
    Run("frames 2");
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 9; ++col)
        Run(std::string("hero ") + kHeroes[col] + " " + std::to_string(row) + " " + std::to_string(col));
    bullet_ = eng::Resources::LoadPrefab("Prefabs/WeaponAttackRange/WeaponAttackRange_火铳");
    TopUp();
    Run("frames 10");
  }
  ~LoadedBattle() { eng::World::Reset(); }

  void Run(const std::string& line) { eng::Driver::Execute(line, host_, out_); }

  void TopUp() {
    for (int n = ActiveCount<game::Controller_Enemy>(); n < enemies_; ++n, ++spawned_) {
      std::ostringstream line;
      line << "enemy " << kEnemies[spawned_ % 5] << " " << spawned_ % 6 << " "
           << 3.5f + static_cast<float>(spawned_ % 40) * 0.2f;
      Run(line.str());
    }
    for (int n = ActiveCount<game::WeaponAttackRange>(); bullet_ && n < bullets_; ++n)
      game::ObjectPoolManager::Release(bullet_,
                                       {eng::Random::Range(-4.f, 3.f), -2.7f + 1.02f * eng::Random::Range(0, 6), 0});
  }

  bool Frame() { return host_.stepFrame(); }

 private:
  int enemies_, bullets_;
  eng::Driver::Host host_;
  std::ostringstream out_;
  const eng::Prefab* bullet_ = nullptr;
  int spawned_ = 0;
};

}  // namespace bench
