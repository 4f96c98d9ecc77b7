// The champion's template: the machine and what it needs (data, skeleton bridge, a body that
// enemies stop at), its four attached effects and the two pooled ones. The skeleton, with
// both forms as skins, is data in content/skeletons/champion/Halvra.json.
#include "content/champion/ChampionContent.h"

#include "content/Registry.h"
#include "content/champion/ChampionArt.h"
#include "content/foundation/Effects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/champion/HalvraController.h"
#include "game/champion/HalvraMove.h"
#include "game/data/GameTables.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/ui/Controller_VFX.h"

namespace content {
namespace {

constexpr int kEffectPoolSize = 2;

// Until it first walks, the champion is drawn in the row and column it was summoned into.
class ChampionSpawnSorting : public eng::Component {
 public:
  void Start() override {
    auto* animation = GetComponent<game::HeroSpineAnimation>();
    if (!animation) return;
    const eng::Vector3 p = transform().position();
    std::string layer = game::HalvraMove::LayerForY(p.y);
    if (!layer.empty()) animation->SetSpineSortingLayer(layer, game::HalvraMove::FindXId(p.x));
  }
};

struct EffectLook {
  const char* name;
  const eng::Sprite* sprite;
  eng::Vector2 size;
  eng::Vector3 at;
  float life;
  float startScale, endScale;
  bool holdThenFade;
  float pictureY = 0;  // the picture's offset, so that a ground effect sits on the feet
};

// An effect object that shows its picture growing and fading, then hides itself.
eng::GameObject* BuildEffect(eng::GameObject& root, const EffectLook& look, eng::Transform* parent) {
  if (parent) root.transform().SetParent(parent, false);
  root.name = look.name;
  root.transform().SetLocalPosition(look.at);
  eng::GameObject* picture = eng::GameObject::Create("Picture", &root.transform());
  picture->transform().SetLocalPosition({0, look.pictureY, 0});
  auto* r = picture->AddComponent<eng::SpriteRenderer>();
  r->sprite = look.sprite;
  r->size = look.size;
  r->sortingLayerName = "Effect";
  r->sortingOrder = 12;
  auto* fade = root.AddComponent<GrowAndFade>();
  fade->life = look.life;
  fade->startScale = look.startScale;
  fade->endScale = look.endScale;
  fade->holdThenFade = look.holdThenFade;
  root.AddComponent<game::Controller_VFX>()->coolDowns = look.life;
  return &root;
}

eng::GameObject* AttachedEffect(eng::GameObject& champion, const EffectLook& look) {
  eng::GameObject* g = eng::GameObject::Create(look.name, &champion.transform());
  BuildEffect(*g, look, nullptr);
  g->SetActive(false);
  return g;
}

int ChampionLayer() {
  int layer = eng::LayerMask::NameToLayer("Halvra");
  if (layer < 0) eng::Log::Error("Champion: the physics layer \"Halvra\" is not named; enemies will not meet it");
  return layer < 0 ? 0 : layer;
}

void BuildChampion(eng::GameObject& root) {
  using namespace champion_art;
  root.name = "Halvra";
  root.tag = "Halvra";
  root.layer = ChampionLayer();

  eng::GameObject* skeletonObject = eng::GameObject::Create("New SkeletonAnimation", &root.transform());
  auto* skeleton = skeletonObject->AddComponent<eng::SkeletonAnimation>();
  skeleton->skeletonName = "champion/Halvra";
  skeleton->initialSkin = "Halvra形态1";
  skeleton->initialAnimation = "待机";
  skeleton->loop = true;
  skeleton->sortingLayerName = "Plant_3";

  auto* data = root.AddComponent<game::DataController>();
  data->cardData = &game::GameTables::Get().cardData;
  data->HalvraVFXF_1 =
      AttachedEffect(root, {"HalvraVFXF_1", BashBurst(), {1.0f, 1.0f}, {0.95f, 0.8f, 0}, 0.3f, 0.5f, 1.3f, false});
  data->HalvraVFXF_2 =
      AttachedEffect(root, {"HalvraVFXF_2", LowSweep(), {2.3f, 1.15f}, {0.6f, 0.5f, 0}, 0.4f, 0.85f, 1.1f, true});
  data->HalvraVFXF_3 = ShieldShockPrefab();
  data->HalvraVFXS_1 =
      AttachedEffect(root, {"HalvraVFXS_1", GoldSweep(), {2.4f, 2.4f}, {0.45f, 1.05f, 0}, 0.7f, 0.8f, 1.15f, true});
  data->HalvraVFXS_2 =
      AttachedEffect(root, {"HalvraVFXS_2", RisingPillar(), {0.9f, 2.4f}, {0.7f, 1.3f, 0}, 0.5f, 0.9f, 1.2f, true});
  data->HalvraVFXS_3 = InfernoPrefab();

  root.AddComponent<game::HeroSpineAnimation>();
  auto* body = root.AddComponent<eng::BoxCollider2D>();
  // Wide enough to touch an enemy it fights at arm's length, and reaching a little below the
  // feet, where a charging enemy's ray runs.
  body->SetSize({1.1f, 1.9f});
  body->SetOffset({0, 0.75f});
  body->isTrigger = true;
  root.AddComponent<game::HalvraController>();
  root.AddComponent<ChampionSpawnSorting>();
}

}  // namespace

const eng::Prefab* ShieldShockPrefab() {
  static const eng::Prefab* prefab = eng::Resources::AddPrefab("Prefabs/VFX/HalvraVFXF_3", [](eng::GameObject& root) {
    BuildEffect(root, {"HalvraVFXF_3", champion_art::ShieldShock(), {2.2f, 0.82f}, {0, 0, 0}, 0.55f, 0.5f, 1.6f, true},
                nullptr);
  });
  return prefab;
}

const eng::Prefab* InfernoPrefab() {
  static const eng::Prefab* prefab = eng::Resources::AddPrefab("Prefabs/VFX/HalvraVFXS_3", [](eng::GameObject& root) {
    BuildEffect(root,
                {"HalvraVFXS_3", champion_art::Inferno(), {3.4f, 1.9f}, {0, 0, 0}, 0.8f, 0.55f, 1.5f, true, 0.57f},
                nullptr);
  });
  return prefab;
}

const eng::Prefab* ChampionPrefab() {
  static const eng::Prefab* prefab = eng::Resources::AddPrefab("Prefabs/Champion/Halvra", BuildChampion);
  return prefab;
}

void AddChampionPools(game::ObjectPoolManager& pools) {
  pools.vfx.push_back(game::ObjectPool(ShieldShockPrefab(), kEffectPoolSize));
  pools.vfx.push_back(game::ObjectPool(InfernoPrefab(), kEffectPoolSize));
}

namespace {
Registrar champion("champion", [] {
  ShieldShockPrefab();
  InfernoPrefab();
  ChampionPrefab();
});
}  // namespace

}  // namespace content
