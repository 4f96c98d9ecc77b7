// The battle scene's enemy part: the enemy pools and the wave generator's slots, the defended line at the left end of
// the rows, the driver's "enemies" dump section, and the driver's keyboard and focus commands.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/Registry.h"
#include "content/enemy/EnemyTemplates.h"
#include "content/foundation/Foundation.h"
#include "content/foundation/VisitShown.h"
#include "content/placement/GridLayout.h"
#include "engine/app/Driver.h"
#include "engine/core/FindOnActive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/autoplay/BattleSnapshot.h"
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
// The defended line: a thin trigger at the foot of the wall, across all six rows.
constexpr float kLineX = kColEdges[0] - 1.25f;  // left of the row carts, at the wall
constexpr float kLineWidth = 0.4f;
constexpr float kEnemyEntryX = kColEdges.back() + 4.7f;  // where the wave generator lets them in
constexpr float kEnemyFarthestX = 12;                    // for the driver's enemy command

void BuildDefendedLine() {
  eng::GameObject* line = eng::GameObject::Create("GameOverLine");
  line->tag = "GameOver";
  const float bottom = kRowEdges.front() - 0.4f;
  const float top = kRowEdges.back() + 0.4f;
  line->transform().SetPosition({kLineX, (bottom + top) / 2, 0});
  auto* box = line->AddComponent<eng::BoxCollider2D>();
  box->SetSize({kLineWidth, top - bottom});
  box->isTrigger = true;
}

ScenePart gamePlayEnemies("GamePlay", "enemies", [] {
  eng::GameObject* poolObject = eng::GameObject::Find("ObjectPoolManager");
  eng::GameObject* genObject = eng::GameObject::Find("GenerateEnemyManager");
  auto* pools = poolObject ? poolObject->GetComponent<game::ObjectPoolManager>() : nullptr;
  auto* gen = genObject ? genObject->GetComponent<game::GenerateEnemyManager>() : nullptr;
  if (!pools || !gen) {
    eng::Log::Error("Enemies: the battle scene has no ObjectPoolManager or GenerateEnemyManager; no enemies will come");
    return;
  }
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

void FillEnemies(game::BattleSnapshot& s) {
  size_t used = 0;
  VisitShown<game::Controller_Enemy>([&](const game::Controller_Enemy& e) {
    game::BattleSnapshot::Enemy& out = game::BattleSnapshot::Refill(s.enemies, used);
    const eng::Vector3 p = e.transform().position();
    out.row = e.row;
    out.x = p.x;
    out.y = p.y;
    out.hp = e.EnemyCurrentHealth;
    if (s.forChoices) return;
    out.key = e.enemyName;
    out.state = game::ToString(e.state);
    out.maxHp = e.intalieHealth;
  });
  s.enemies.resize(used);
}

nlohmann::json DumpEnemies() {
  game::BattleSnapshot s;
  FillEnemies(s);
  return game::BattleSnapshot::ToJson(s.enemies);
}

std::string KeyCommand(const std::vector<std::string>& a) {
  if (a.size() != 1) return "usage: key escape|enter|space|f1|f2|f3|f11";
  static const std::pair<const char*, eng::KeyCode> keys[] = {
      {"escape", eng::KeyCode::Escape}, {"enter", eng::KeyCode::Return}, {"space", eng::KeyCode::Space},
      {"f1", eng::KeyCode::F1},         {"f2", eng::KeyCode::F2},        {"f3", eng::KeyCode::F3},
      {"f11", eng::KeyCode::F11}};
  for (const auto& [name, code] : keys)
    if (a[0] == name) {
      eng::Input::PressKey(code);
      return {};
    }
  return "unknown key '" + a[0] + "' (escape, enter, space, f1, f2, f3, f11)";
}

// Sends one enemy of a kind down a row, the way the wave generator does, for demos and tests.
std::string EnemyCommand(const std::vector<std::string>& a) {
  const char* usage = "usage: enemy KEY ROW [X]";
  if (a.size() < 2 || a.size() > 3) return usage;
  const eng::Prefab* prefab = EnemyPrefab(a[0]);
  if (!prefab) return "unknown enemy key '" + a[0] + "'";
  long long row = 0;
  if (!eng::Driver::ParseInt(a[1], row) || row < 0 || row >= kGridRows) return "ROW must be 0 to 5, not '" + a[1] + "'";
  float x = kEnemyEntryX;
  // Left of the line an enemy would walk for ever; far right it would take minutes to come.
  if (a.size() == 3 && (!eng::Driver::ParseFloat(a[2], x) || x < kLineX || x > kEnemyFarthestX)) {
    std::ostringstream fault;
    fault << "X must be a number from " << kLineX << " (the defended line) to " << kEnemyFarthestX << ", not '" << a[2]
          << "'";
    return fault.str();
  }
  if (!game::ObjectPoolManager::FindPool(prefab)) {
    if (auto e = eng::Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "the active scene has no pool for " + a[0];
  }
  eng::GameObject* g = game::ObjectPoolManager::Release(prefab, {x, RowCentreY(static_cast<int>(row)) - 0.2f, 0});
  if (auto* e = g ? g->GetComponent<game::Controller_Enemy>() : nullptr) {
    e->row = static_cast<int>(row);
    e->SetLayer(e->row);
  }
  return {};
}

Registrar enemyDriver("enemies-driver", [] {
  eng::Driver::AddDumpSection("enemies", DumpEnemies);
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Enemies, FillEnemies);
  eng::Driver::RegisterCommand("enemy", "enemy KEY ROW [X]", EnemyCommand);
  // Both take effect in the next frame, as a real key press or focus change would.
  eng::Driver::RegisterCommand("key", "key escape|enter|space|f1|f2|f3|f11", KeyCommand);
  eng::Driver::RegisterCommand("focus-lost", "focus-lost", [](const std::vector<std::string>& a) {
    if (!a.empty()) return std::string("usage: focus-lost");
    eng::Input::LoseFocus();
    return std::string();
  });
});

}  // namespace
}  // namespace content
