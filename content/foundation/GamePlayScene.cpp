// The battle scene's foundation: camera, settings and audio, pools, the battle manager, the
// enemy wave generator with its six spawn points, the wave banner, the speed slider and the
// display toggle, the painted battlefield and the testers' exception log.
//
// Later scene parts fill in what this one leaves as stand-ins: the enemy part replaces the
// generator's slots (GenerateEnemyManager.generateObjects, seven slots in the order Fizzlet,
// Grindle, Pruddle, Crestmaw, Thornvale, extra, extra) and adds its pools to
// ObjectPoolManager.enemy; both are read only when the scene starts.
#include <algorithm>
#include <cmath>
#include <set>

#include "content/Registry.h"
#include "content/foundation/Battlefield.h"
#include "content/foundation/Foundation.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameTables.h"
#include "game/framework/EventChannels.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateEnemyManager.h"
#include "game/ui/DelayCancleObjectActivate.h"

namespace content {
namespace {

// Walks a stand-in enemy left along its row until it leaves the field, then puts it away.
class PlaceholderEnemy : public eng::Component {
 public:
  float speed = 0.3f;
  void Update() override {
    eng::Transform& t = transform();
    t.Translate({-speed * eng::Time::deltaTime, 0, 0}, eng::Space::World);
    if (auto* r = GetComponent<eng::SpriteRenderer>()) {
      int row = static_cast<int>(std::lround((t.position().y + 0.2f - kRow0Y) / kRowHeight));
      r->sortingLayerName = "Zombie_" + std::to_string(std::clamp(row, 0, kRowCount - 1));
    }
    if (t.position().x < kFieldLeft - 1.5f) gameObject().SetActive(false);
  }
};

struct StandIn {
  const char* key;
  eng::Color tint;
};
const StandIn kStandIns[] = {
    {"Enemy_Fizzlet", {0.62f, 0.7f, 0.55f, 1}},  {"Enemy_Grindle", {0.7f, 0.6f, 0.45f, 1}},
    {"Enemy_Pruddle", {0.55f, 0.6f, 0.75f, 1}},  {"Enemy_Crestmaw", {0.75f, 0.45f, 0.45f, 1}},
    {"Enemy_Thornvale", {0.5f, 0.42f, 0.6f, 1}}, {"Enemy_Extra1", {0.6f, 0.6f, 0.6f, 1}},
    {"Enemy_Extra2", {0.6f, 0.6f, 0.6f, 1}},
};

const eng::Prefab* StandInPrefab(const StandIn& s) {
  std::string path = std::string("Prefabs/Placeholder/") + s.key;
  if (const eng::Prefab* p = eng::Resources::LoadPrefab(path)) return p;
  const eng::Sprite* body = eng::Resources::LoadSprite("Sprites/Placeholder/EnemyBody");
  if (!body)
    body = eng::Resources::AddSprite(
        "Sprites/Placeholder/EnemyBody",
        eng::Shapes::RoundedRect("EnemyBody", 56, 104, 26, eng::Color::White(), 5, {0.15f, 0.12f, 0.1f, 1}));
  eng::Color tint = s.tint;
  std::string key = s.key;
  return eng::Resources::AddPrefab(path, [tint, key, body](eng::GameObject& root) {
    root.name = key;
    root.tag = "Enemy";
    auto* r = root.AddComponent<eng::SpriteRenderer>();
    r->sprite = body;
    r->color = tint;
    r->sortingLayerName = "Zombie_0";
    root.AddComponent<PlaceholderEnemy>();
  });
}

const eng::Sprite* PlainSprite(const std::string& path, int w, int h, float radius, eng::Color fill) {
  if (const eng::Sprite* s = eng::Resources::LoadSprite(path)) return s;
  return eng::Resources::AddSprite(path, eng::Shapes::RoundedRect(path, w, h, radius, fill));
}

// Row lines and numbers over the field: what the display toggle shows.
eng::GameObject* BuildFieldGuides() {
  eng::GameObject* guides = eng::GameObject::Create("FieldGuides");
  const eng::Sprite* line = PlainSprite("Sprites/Debug/RowLine", 16, 4, 0, {1, 1, 1, 1});
  for (int row = 0; row <= kRowCount; ++row) {
    float y = kRow0Y - 0.51f + kRowHeight * static_cast<float>(row);
    eng::GameObject* g = WorldSprite("RowLine_" + std::to_string(row), line, {(kFieldLeft + kFieldRight) / 2, y, 0},
                                     "Effect", 0, &guides->transform());
    auto* r = g->GetComponent<eng::SpriteRenderer>();
    r->size = {kFieldRight - kFieldLeft, 0.03f};
    r->color = {1, 1, 0.8f, 0.5f};
  }
  guides->SetActive(false);
  return guides;
}

ScenePart gamePlay("GamePlay", "foundation", 0, [] {
  RegisterSortingLayers();
  BuildCamera();
  BuildPersistentObjects();
  game::ObjectPoolManager* pools = BuildPoolManager();

  WorldSprite("Battlefield", BattlefieldSprite(), {0, 0, 0}, "Background", 0);

  // Enemy generator with stand-in enemies until the enemy part fills the slots.
  eng::GameObject* genObject = eng::GameObject::Create("GenerateEnemyManager");
  auto* gen = genObject->AddComponent<game::GenerateEnemyManager>();
  gen->soData_GameLevelData = &game::GameTables::Get().gameLevelData;
  gen->evnet_UpdateSunGenerateData = &game::EventChannels::LevelAdvance();
  for (int row = 0; row < kRowCount; ++row) {
    eng::GameObject* point = eng::GameObject::Create("GeneratePoint_" + std::to_string(row), &genObject->transform());
    point->transform().SetPosition({kFieldRight - 0.3f, RowCentreY(row), 0});
    gen->genratedPoints.push_back(&point->transform());
  }
  for (const StandIn& s : kStandIns) {
    const eng::Prefab* prefab = StandInPrefab(s);
    gen->generateObjects.push_back({prefab, 0});
    pools->enemy.push_back(game::ObjectPool(prefab, 2));
  }
  gen->enemyType_GLQ = 0;
  gen->enemyType_JR = 0;

  // The interface of the battle.
  eng::Canvas* canvas = BuildScreenCanvas("BattleCanvas", "UI", 0);
  eng::Transform& ui = canvas->transform();

  const eng::Sprite* panel = PlainSprite("Sprites/UI/Panel", 96, 96, 24, eng::Color::White());
  eng::Image* progressBack =
      UiImage("LevelProgress", ui, {1, 0}, {-40, 36}, {420, 34}, {0.08f, 0.07f, 0.06f, 0.7f}, panel);
  progressBack->type = eng::Image::Type::Sliced;
  progressBack->SetSliceBorder(17);
  eng::Image* progress = UiImage("LevelProgressFill", progressBack->transform(), {0, 0.5f}, {4, 0}, {412, 26},
                                 {0.93f, 0.35f, 0.2f, 1}, panel);
  progress->type = eng::Image::Type::Filled;
  progress->fillMethod = eng::Image::FillMethod::Horizontal;
  progress->fillOrigin = eng::Image::Origin::Left;
  progress->SetFillAmount(0);
  UiText("LevelProgressLabel", progressBack->transform(), {0.5f, 0.5f}, {0, 0}, {412, 34}, "进攻进度", 22);
  gen->image_JDT = progress;

  eng::GameObject* banner = UiElement("WaveBanner", ui, {0.5f, 0.5f}, {0, 120}, {900, 160});
  auto* bannerBack = banner->AddComponent<eng::Image>();
  bannerBack->sprite = panel;
  bannerBack->type = eng::Image::Type::Sliced;
  bannerBack->SetSliceBorder(30);
  bannerBack->color = {0.35f, 0.06f, 0.04f, 0.78f};
  bannerBack->raycastTarget = false;
  eng::Text* bannerText =
      UiText("WaveBannerText", banner->transform(), {0.5f, 0.5f}, {0, 0}, {900, 160}, "", 84, {1, 0.9f, 0.55f, 1});
  bannerText->bold = true;
  bannerText->shadowColor = {0, 0, 0, 0.7f};
  bannerText->shadowOffset = {4, -4};
  auto* hide = banner->AddComponent<game::DelayCancleObjectActivate>();
  hide->coolDowns = 3;
  banner->SetActive(false);

  eng::Image* speedBack = UiImage("SpeedPanel", ui, {1, 0}, {-40, 90}, {420, 64}, {0.08f, 0.07f, 0.06f, 0.6f}, panel);
  speedBack->type = eng::Image::Type::Sliced;
  speedBack->SetSliceBorder(24);
  UiText("SpeedLabel", speedBack->transform(), {0, 0.5f}, {14, 0}, {90, 60}, "速度", 28);
  // Time scale = value x 10: the slider spans half speed to triple speed, starting at normal.
  eng::Slider* speed =
      UiSlider("SpeedSlider", speedBack->transform(), {1, 0.5f}, {-24, 0}, {280, 22}, 0.05f, 0.3f, 0.1f);

  eng::Button* display =
      UiButton("DisplayToggle", ui, {1, 0}, {-480, 36}, {150, 88}, "网格", 30, {0.24f, 0.42f, 0.3f, 1}, nullptr);

  eng::GameObject* gmObject = eng::GameObject::Create("GameManager");
  auto* gm = gmObject->AddComponent<game::GameManager>();
  gm->evnet_UpdateSunGenerateData = &game::EventChannels::LevelAdvance();
  gm->bctext = banner;
  gm->bc = bannerText;
  gm->_slider = speed;
  gm->_button = display;
  gm->WD = BuildFieldGuides();

  BuildExceptionLog();
});

// Runs after every other part: stand-ins that a later part replaced in the generator's slots
// need no pool of their own.
ScenePart pruneStandIns("GamePlay", "foundation-standins", 99, [] {
  eng::GameObject* genObject = eng::GameObject::Find("GenerateEnemyManager");
  eng::GameObject* poolObject = eng::GameObject::Find("ObjectPoolManager");
  auto* gen = genObject ? genObject->GetComponent<game::GenerateEnemyManager>() : nullptr;
  auto* pools = poolObject ? poolObject->GetComponent<game::ObjectPoolManager>() : nullptr;
  if (!gen || !pools) return;
  std::set<const eng::Prefab*> standIns;
  for (const StandIn& s : kStandIns) standIns.insert(StandInPrefab(s));
  std::set<const eng::Prefab*> used;
  for (const game::GenerateObjectData& slot : gen->generateObjects) used.insert(slot.objectPrefab);
  std::erase_if(pools->enemy,
                [&](const game::ObjectPool& pool) { return standIns.count(pool.prefab) && !used.count(pool.prefab); });
});

}  // namespace
}  // namespace content
