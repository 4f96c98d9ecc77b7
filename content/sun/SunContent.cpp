// Suns: the two templates, their pools, and the sky-sun generator of the battle scene.
#include "content/sun/SunContent.h"

#include "content/Registry.h"
#include "content/placement/GridLayout.h"
#include "content/placement/PlacementArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameTables.h"
#include "game/framework/EventChannels.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GenerateSunManager.h"

namespace content {
namespace {

constexpr int kPoolSize = 10;

void BuildSun(eng::GameObject& root, bool sky) {
  root.name = "Sun";
  auto* r = root.AddComponent<eng::SpriteRenderer>();
  r->sprite = SunSprite();
  r->size = {0.8f, 0.8f};
  r->sortingLayerName = "Effect";
  r->sortingOrder = 50;
  // A little larger than the picture, so that a quick tap still catches it. A card dragged
  // over a lying sun is dropped on the cell or hero below it; the sun waits to be pressed.
  auto* collider = root.AddComponent<eng::BoxCollider2D>();
  collider->SetSize({0.85f, 0.85f});
  collider->takesDrops = false;
  auto* sun = root.AddComponent<game::Controller_Sun>();
  sun->isSkySun = sky;
  sun->moveSpeed = 8;
}

Registrar suns("sun", [] {
  SkySunPrefab();
  ProducedSunPrefab();
});

ScenePart sunPart("GamePlay", "sun", [] {
  eng::GameObject* poolObject = eng::GameObject::Find("ObjectPoolManager");
  game::ObjectPoolManager* pools = poolObject ? poolObject->GetComponent<game::ObjectPoolManager>() : nullptr;
  if (pools) {
    pools->vfx.push_back(game::ObjectPool(SkySunPrefab(), kPoolSize));
    pools->vfx.push_back(game::ObjectPool(ProducedSunPrefab(), kPoolSize));
  } else {
    eng::Log::Error("Suns: the battle scene has no ObjectPoolManager; no sun can appear");
  }

  eng::GameObject* g = eng::GameObject::Create("GenerateSunManager");
  auto* gen = g->AddComponent<game::GenerateSunManager>();
  gen->soData_GameLevelData = &game::GameTables::Get().gameLevelData;
  gen->sunPrefab = SkySunPrefab();
  gen->evnet_UpdateSunGenerateData = &game::EventChannels::LevelAdvance();
  // Over the whole field, just under the card bar, so that every sun falls into view.
  gen->minGenerateRange = {kColEdges.front() + 0.3f, 3.1f};
  gen->maxGenerateRange = {kColEdges.back() - 0.3f, 3.5f};
});

}  // namespace

// Looked up each time, so that the templates come back after the registry was cleared.
const eng::Prefab* SkySunPrefab() {
  if (const eng::Prefab* p = eng::Resources::LoadPrefab("Prefabs/Sun/SkySun")) return p;
  return eng::Resources::AddPrefab("Prefabs/Sun/SkySun", [](eng::GameObject& root) { BuildSun(root, true); });
}

const eng::Prefab* ProducedSunPrefab() {
  if (const eng::Prefab* p = eng::Resources::LoadPrefab("Prefabs/Sun/ProducedSun")) return p;
  return eng::Resources::AddPrefab("Prefabs/Sun/ProducedSun", [](eng::GameObject& root) { BuildSun(root, false); });
}

}  // namespace content
