#pragma once
// A small battle for hero tests: the placement test scene (camera, battle manager, drag
// preview, removal tool, grid manager) plus the game's real hero and weapon templates, their
// pools, and target dummies: enemies whose controller is switched off, so they stand still
// where they are put and only take hits.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/hero/HeroTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroAttackRaycastDetection.h"
#include "game/hero/HeroKind.h"
#include "game/hero/WeaponAttackRange.h"
#include "game/skill/HeroSkillEvent.h"
#include "support/PlacementScene.h"

namespace herotest {

using game::State_Easy;
using game::WeaponType;

inline constexpr const char* kShooter = "HeroCard_Drossel_Ismere";
inline constexpr const char* kWall = "HeroCard_Stavik_Brakka";
inline constexpr const char* kHoming = "HeroCard_Nessim_Duvessa";
inline constexpr const char* kLobber = "HeroCard_Ambrel_Gulvane";
inline constexpr const char* kCrusher = "HeroCard_Fentrel_Umbrin";
inline constexpr const char* kExploder = "HeroCard_Ruvvet_Pyrelle";
inline constexpr const char* kSun = "HeroCard_Tovrin_Orlune";
inline constexpr const char* kQuillon = "HeroCard_Quillon";

class HeroFixture : public testsupport::PlacementScene {
 protected:
  void SetUp() override {
    content::Install();
    PlacementScene::SetUp();
    eng::GameObject* holder = eng::GameObject::Create("ObjectPoolManager");
    pools = holder->AddComponent<game::ObjectPoolManager>();
    content::AddHeroPools(*pools);
    AddPools(*pools);
    Frames(1);  // the pools are made when their manager starts
  }
  // Further pools a fixture needs, added before the pools are made.
  virtual void AddPools(game::ObjectPoolManager&) {}

  // A hero from its real template at a world point, standing in a row (and on a cell).
  game::Controller_Hero* Hero(const std::string& key, eng::Vector2 at, int row = 0,
                              game::PlacementGrid* cell = nullptr) {
    const eng::Prefab* prefab = eng::Resources::LoadPrefab("Prefabs/Hero/" + key);
    EXPECT_NE(prefab, nullptr) << key;
    if (!prefab) return nullptr;
    eng::GameObject* g = eng::Instantiate(*prefab, {at.x, at.y, 0});
    auto* hero = g->GetComponent<game::Controller_Hero>();
    hero->row = row;
    if (cell) {
      hero->placementGrid = cell;
      cell->CurrentHero = g;
      cell->IsPlacement = true;
    }
    return hero;
  }

  // An enemy that stands still and takes hits: health, row and body as given. A live one keeps
  // its controller running: it creeps left at the lowest walking speed and can be stunned.
  game::Controller_Enemy* Dummy(eng::Vector2 at, int row = 0, float health = 100, eng::Vector2 body = {0.5f, 0.8f},
                                bool live = false) {
    eng::World::BeginBuild();
    eng::GameObject* g = eng::GameObject::Create("Dummy");
    g->tag = "Enemy";
    g->layer = __builtin_ctz(static_cast<unsigned>(content::EnemyLayerMask()));
    g->transform().SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<eng::BoxCollider2D>();
    box->SetSize(body);
    auto* enemy = g->AddComponent<game::Controller_Enemy>();
    enemy->intalieHealth = health;
    enemy->EnemyCurrentHealth = health;  // a switched-off controller never runs its enable reset
    enemy->SetEnemyName("Enemy_Dummy");
    enemy->row = row;
    enemy->SetEnabled(live);
    eng::World::EndBuild();
    return enemy;
  }

  static game::DataController& Data(game::Controller_Hero* hero) { return *hero->MyDataController; }
  template <class T>
  static T& Part(game::Controller_Hero* hero) {
    return *hero->gameObject().GetComponent<T>();
  }

  // Every active weapon object, optionally of one kind.
  static std::vector<game::WeaponAttackRange*> Shots(std::optional<WeaponType> kind = std::nullopt) {
    std::vector<game::WeaponAttackRange*> out;
    for (eng::GameObject* g : eng::World::AllObjects())
      if (g->activeInHierarchy())
        if (auto* w = g->GetComponent<game::WeaponAttackRange>(); w && (!kind || w->weaponType == *kind))
          out.push_back(w);
    return out;
  }

  // Runs frames until the predicate holds or the limit passes; returns whether it held.
  template <class Pred>
  bool FramesUntil(Pred pred, int limit = 600) {
    for (int n = 0; n < limit; ++n) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }

  game::ObjectPoolManager* pools = nullptr;
};

// A skill that counts its triggers and becomes ready when told, for cycle and controller tests.
class CountingSkill : public game::HeroSkillEvent {
 public:
  int triggers = 0;
  int detections = 0;
  bool ready = false;
  bool timed = false;
  void InSkillRaycastDetection() override {
    ++detections;
    if (ready) isSkillOK = true;
  }
  void TriggerHeroSkill() override {
    ++triggers;
    isSkillOK = false;
    skillState = timed ? SkillState::InSkillTime : SkillState::InCD;
  }
};

// While it lives, a hero kind's record is changed as the test asks; the record is put back
// as it was afterwards.
class KindSwap {
 public:
  KindSwap(const std::string& key, const std::function<void(game::HeroKind&)>& change)
      : saved_(*game::HeroKinds::Find(key)) {
    game::HeroKind swapped = saved_;
    change(swapped);
    game::HeroKinds::Add(std::move(swapped));
  }
  ~KindSwap() { game::HeroKinds::Add(saved_); }
  KindSwap(const KindSwap&) = delete;
  KindSwap& operator=(const KindSwap&) = delete;

 private:
  game::HeroKind saved_;
};

// A hero kind that builds its heroes with the counting skill instead of its own skill class.
class CountingSkillSwap : public KindSwap {
 public:
  explicit CountingSkillSwap(const std::string& key)
      : KindSwap(key, [](game::HeroKind& kind) {
          kind.skillFactory = [](eng::GameObject& root) { return root.AddComponent<CountingSkill>(); };
        }) {}
};

}  // namespace herotest
