#pragma once
// Small battle pieces for enemy tests: a skeleton with every roster animation (attack events
// at 0.5 s of 1 s cycles), enemy and hero templates built like the game's, a battle manager,
// and a fixture that steps frames with physics and pointer installed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "game/data/SOData_EnemyData.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/enemy/EnemySpineAnimation.h"
#include "game/framework/EventChannel.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/manager/GameManager.h"
#include "support/EngineFixture.h"

namespace enemytest {

inline const char* kSkeletonName = "test/enemy";

/// The game-over channel the test enemies broadcast on.
inline game::VoidEventChannel& GameOverChannel() {
  static game::VoidEventChannel channel;
  return channel;
}

inline std::shared_ptr<const eng::SkeletonData> TestSkeleton() {
  static const char* json = R"({
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5}],
    "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
    "skins": {"default": {"body": {"body": {"type": "ellipse", "rx": 0.3, "ry": 0.5, "color": "#40a040"}}}},
    "animations": {
      "红色+黄色移动": {"duration": 1},
      "红色+黄色攻击": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "绿色移动": {"duration": 1},
      "绿色攻击": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "红色+黄色+绿色死亡": {"duration": 1},
      "移动": {"duration": 1},
      "Thornvale攻击": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "Crestmaw攻击": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
      "Thornvale技能": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Skill"}]},
      "Crestmaw技能": {"duration": 1},
      "死亡": {"duration": 1}
    }
  })";
  static std::shared_ptr<const eng::SkeletonData> data = [] {
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(json, "test.json", kSkeletonName);
    if (!r) ADD_FAILURE() << r.error;
    return r.data;
  }();
  return data;
}

/// The enemy table of the shipped game, built in memory.
inline const game::SOData_EnemyData& TestEnemyTable() {
  static game::SOData_EnemyData table = [] {
    game::SOData_EnemyData t;
    t.enemyDatas = {
        {"1", "Enemy_Fizzlet", 200, 20, 2.5f, 10, 2},   {"2", "Enemy_Grindle", 420, 30, 2.2f, 25.9f, 2},
        {"3", "Enemy_Pruddle", 280, 25, 3.6f, 20, 2},   {"4", "Enemy_Thornvale", 1000, 60, 2, 60, 4},
        {"5", "Enemy_Crestmaw", 1300, 70, 2.2f, 80, 4},
    };
    return t;
  }();
  return table;
}

/// An enemy template as the content builds it: controller first (so that its record is loaded
/// before a skill reads the reference health), then the skeleton bridge, body, sorting group.
inline std::shared_ptr<eng::Prefab> EnemyTemplate(const std::string& key,
                                                  std::function<void(eng::GameObject&)> extra = {}) {
  return std::make_shared<eng::Prefab>(key, [key, extra](eng::GameObject& root) {
    eng::SkeletonLibrary::Add(kSkeletonName, TestSkeleton());
    root.tag = "Enemy";
    eng::GameObject* child = eng::GameObject::Create("New SkeletonAnimation", &root.transform());
    auto* skeleton = child->AddComponent<eng::SkeletonAnimation>();
    skeleton->skeletonName = kSkeletonName;
    auto* c = root.AddComponent<game::Controller_Enemy>();
    c->SetEnemyName(key);
    c->enemyData = &TestEnemyTable();
    c->eventChannel_GameOver = &GameOverChannel();
    root.AddComponent<game::EnemySpineAnimation>();
    auto* body = root.AddComponent<eng::BoxCollider2D>();
    body->SetSize({0.6f, 1.2f});
    body->SetOffset({0, 0.6f});
    root.AddComponent<eng::SortingGroup>();
    if (extra) extra(root);
  });
}

/// A hero stand-in built like a placed hero: tagged "Hero", its live stats from a record.
inline std::shared_ptr<eng::Prefab> HeroTemplate(const std::string& key, float hp) {
  return std::make_shared<eng::Prefab>(key, [key, hp](eng::GameObject& root) {
    root.tag = "Hero";
    auto* data = root.AddComponent<game::DataController>();
    game::CardData record;
    record.Name = key;
    record.Hp = hp;
    data->SetData(record);
    root.AddComponent<game::Controller_Hero>()->SetHeroName(key);
    auto* body = root.AddComponent<eng::BoxCollider2D>();
    body->SetSize({0.8f, 1.0f});
    body->SetOffset({0, 0.5f});
  });
}

class EnemyFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = eng::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    prefabs.clear();
  }
  game::Controller_Enemy* Enemy(const std::string& key, eng::Vector3 at = {0, 0, 0}, int row = 0,
                                std::function<void(eng::GameObject&)> extra = {}) {
    prefabs.push_back(EnemyTemplate(key, std::move(extra)));
    eng::GameObject* g = eng::Instantiate(*prefabs.back(), at);
    auto* c = g->GetComponent<game::Controller_Enemy>();
    c->row = row;
    return c;
  }
  game::Controller_Hero* Hero(const std::string& key, eng::Vector3 at, int row = 0, float hp = 300) {
    prefabs.push_back(HeroTemplate(key, hp));
    eng::GameObject* g = eng::Instantiate(*prefabs.back(), at);
    auto* h = g->GetComponent<game::Controller_Hero>();
    h->row = row;
    return h;
  }
  static game::DataController* Data(game::Controller_Hero* hero) {
    return hero->gameObject().GetComponent<game::DataController>();
  }
  /// Runs frames until the predicate holds or the limit passes; returns the frames run.
  template <class Pred>
  int FramesUntil(Pred pred, int limit = 6000) {
    int n = 0;
    while (!pred() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  std::vector<std::shared_ptr<eng::Prefab>> prefabs;
  game::GameManager* manager = nullptr;
};

}  // namespace enemytest
