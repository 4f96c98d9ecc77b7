// The battle scene's enemy part: the enemy pools and the wave generator's slots (replacing
// the foundation's stand-ins), the defended line at the left end of the rows, the driver's
// "enemies" dump section, and the driver's keyboard and focus commands.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/enemy/EnemyTemplates.h"
#include "content/foundation/Foundation.h"
#include "content/placement/GridLayout.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemy/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/GenerateEnemyManager.h"

namespace content {
namespace {

// Start sizes: what a long battle keeps on the field at once, so pools rarely grow in play.
constexpr int kEnemyPoolSize = 8;
constexpr int kWeaponPoolSize = 12;
constexpr int kSlashPoolSize = 6;
// The two extra generator slots bring the elites back now and then in every level.
constexpr float kExtraEliteWeight = 0.02f;
// The defended line: a thin trigger just left of the first column, across all six rows.
constexpr float kLineX = kColEdges[0] - 0.75f;
constexpr float kLineWidth = 0.4f;

bool IsStandIn(const game::ObjectPool& pool) {
  return pool.prefab && pool.prefab == eng::Resources::LoadPrefab("Prefabs/Placeholder/" + pool.prefab->name());
}

void BuildDefendedLine() {
  eng::GameObject* line = eng::GameObject::Create("GameOverLine");
  line->tag = "GameOver";
  const float bottom = kRowEdges.front() - 0.4f;
  const float top = kRowEdges.back() + 0.4f;
  line->transform().SetPosition({kLineX, (bottom + top) / 2, 0});
  auto* box = line->AddComponent<eng::BoxCollider2D>();
  box->size = {kLineWidth, top - bottom};
  box->isTrigger = true;
}

ScenePart gamePlayEnemies("GamePlay", "enemies", 20, [] {
  eng::GameObject* poolObject = eng::GameObject::Find("ObjectPoolManager");
  eng::GameObject* genObject = eng::GameObject::Find("GenerateEnemyManager");
  auto* pools = poolObject ? poolObject->GetComponent<game::ObjectPoolManager>() : nullptr;
  auto* gen = genObject ? genObject->GetComponent<game::GenerateEnemyManager>() : nullptr;
  if (!pools || !gen) {
    eng::Log::Error("Enemies: the battle scene has no ObjectPoolManager or GenerateEnemyManager; no enemies will come");
    return;
  }
  std::erase_if(pools->enemy, IsStandIn);
  gen->generateObjects.clear();
  for (const std::string& key : EnemyKeys()) {
    const eng::Prefab* prefab = EnemyPrefab(key);
    pools->enemy.push_back(game::ObjectPool(prefab, kEnemyPoolSize));
    gen->generateObjects.push_back({prefab, 0});
  }
  gen->generateObjects.push_back({EnemyPrefab("Enemy_Crestmaw"), kExtraEliteWeight});
  gen->generateObjects.push_back({EnemyPrefab("Enemy_Thornvale"), kExtraEliteWeight});
  gen->enemyType_GLQ = kExtraEliteWeight;
  gen->enemyType_JR = kExtraEliteWeight;
  pools->vfx.push_back(game::ObjectPool(EnemyThrownWeaponPrefab(), kWeaponPoolSize));
  pools->vfx.push_back(game::ObjectPool(EnemySlashPrefab(), kSlashPoolSize));
  BuildDefendedLine();
});

nlohmann::json DumpEnemies() {
  nlohmann::json list = nlohmann::json::array();
  for (eng::GameObject* g : eng::World::AllObjects()) {
    if (!g->activeInHierarchy()) continue;
    auto* e = g->GetComponent<game::Controller_Enemy>();
    if (!e) continue;
    const eng::Vector3 p = g->transform().position();
    list.push_back({{"key", e->enemyName},
                    {"row", e->row},
                    {"x", p.x},
                    {"y", p.y},
                    {"state", game::ToString(e->state)},
                    {"hp", e->EnemyCurrentHealth},
                    {"maxHp", e->intalieHealth}});
  }
  return list;
}

std::string KeyCommand(const std::vector<std::string>& a) {
  if (a.size() != 1) return "usage: key escape|space|f1|f2|f3|f11";
  static const std::pair<const char*, eng::KeyCode> keys[] = {
      {"escape", eng::KeyCode::Escape}, {"space", eng::KeyCode::Space}, {"f1", eng::KeyCode::F1},
      {"f2", eng::KeyCode::F2},         {"f3", eng::KeyCode::F3},       {"f11", eng::KeyCode::F11}};
  for (const auto& [name, code] : keys)
    if (a[0] == name) {
      eng::Input::PressKey(code);
      return {};
    }
  return "unknown key '" + a[0] + "' (escape, space, f1, f2, f3, f11)";
}

Registrar enemyDriver("enemies-driver", 20, [] {
  eng::Driver::AddDumpSection("enemies", DumpEnemies);
  // Both take effect in the next frame, as a real key press or focus change would.
  eng::Driver::RegisterCommand("key", "key escape|space|f1|f2|f3|f11", KeyCommand);
  eng::Driver::RegisterCommand("focus-lost", "focus-lost", [](const std::vector<std::string>& a) {
    if (!a.empty()) return std::string("usage: focus-lost");
    eng::Input::LoseFocus();
    return std::string();
  });
});

}  // namespace
}  // namespace content
