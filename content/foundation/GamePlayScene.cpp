// The battle scene's foundation: camera, settings and audio, pools, the battle manager, the
// enemy wave generator with its six spawn points, the wave banner, the speed slider and the
// display toggle, the painted battlefield and the testers' exception log.
//
// The enemy part fills in what this one leaves empty: the generator's slots
// (GenerateEnemyManager.generateObjects, seven slots in the order Fizzlet, Grindle, Pruddle,
// Crestmaw, Thornvale, extra, extra) and its pools in ObjectPoolManager.enemy; both are read
// only when the scene starts.
#include <cstdio>
#include <string>

#include "content/Registry.h"
#include "content/foundation/Battlefield.h"
#include "content/foundation/Foundation.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameTables.h"
#include "game/framework/EventChannels.h"
#include "game/manager/GameManager.h"
#include "game/manager/GenerateEnemyManager.h"
#include "game/ui/DelayCancleObjectActivate.h"

namespace content {
namespace {

const eng::Sprite* PlainSprite(const std::string& path, int w, int h, float radius, eng::Color fill) {
  return eng::Resources::LoadOrAddSprite(path, [&] { return eng::Shapes::RoundedRect(path, w, h, radius, fill); });
}

// The game speed the slider gives, as the player reads it: "×1.0" at normal speed.
std::string SpeedLabel(float sliderValue) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "×%.1f", static_cast<double>(sliderValue) * 10);
  return buffer;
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

ScenePart gamePlay("GamePlay", "foundation", [] {
  RegisterSortingLayers();
  if (auto* camera = BuildCamera()->GetComponent<eng::Camera>()) {
    camera->orthographicSize = kBattleViewSize;
    camera->transform().SetLocalPosition({0, kBattleViewCentreY, -10});
  }
  BuildPersistentObjects();
  BuildPoolManager();

  WorldSprite("Battlefield", BattlefieldSprite(), {0, kBattleViewCentreY, 0}, "Background", 0);

  // The enemy generator; the enemy part fills its slots.
  eng::GameObject* genObject = eng::GameObject::Create("GenerateEnemyManager");
  auto* gen = genObject->AddComponent<game::GenerateEnemyManager>();
  gen->soData_GameLevelData = &game::GameTables::Get().gameLevelData;
  gen->evnet_UpdateSunGenerateData = &game::EventChannels::LevelAdvance();
  for (int row = 0; row < kRowCount; ++row) {
    eng::GameObject* point = eng::GameObject::Create("GeneratePoint_" + std::to_string(row), &genObject->transform());
    point->transform().SetPosition({kFieldRight - 0.3f, RowCentreY(row), 0});
    gen->genratedPoints.push_back(&point->transform());
  }

  // The interface of the battle.
  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("BattleCanvas", eng::RenderMode::ScreenSpaceCamera, 0, nullptr, "UI");
  eng::Transform& ui = canvas->transform();

  const eng::Sprite* panel = PlainSprite("Sprites/UI/Panel", 96, 96, 24, eng::Color::White());
  eng::Image* progressBack = eng::UIFactory::CreateImage(&ui, "LevelProgress", {{1, 0}, {-40, 36}, {420, 34}},
                                                         {0.08f, 0.07f, 0.06f, 0.7f}, panel);
  progressBack->type = eng::Image::Type::Sliced;
  progressBack->SetSliceBorder(17);
  eng::Image* progress = eng::UIFactory::CreateImage(&progressBack->transform(), "LevelProgressFill",
                                                     {{0, 0.5f}, {4, 0}, {412, 26}}, {0.93f, 0.35f, 0.2f, 1}, panel);
  progress->type = eng::Image::Type::Filled;
  progress->fillMethod = eng::Image::FillMethod::Horizontal;
  progress->fillOrigin = eng::Image::Origin::Left;
  progress->SetFillAmount(0);
  eng::UIFactory::CreateText(&progressBack->transform(), "LevelProgressLabel", {{0.5f, 0.5f}, {0, 0}, {412, 34}},
                             "进攻进度", 22);
  gen->image_JDT = progress;

  eng::GameObject* banner =
      &eng::UIFactory::CreateElement(&ui, "WaveBanner", {{0.5f, 0.5f}, {0, 120}, {900, 160}})->gameObject();
  auto* bannerBack = banner->AddComponent<eng::Image>();
  bannerBack->sprite = panel;
  bannerBack->type = eng::Image::Type::Sliced;
  bannerBack->SetSliceBorder(30);
  bannerBack->color = {0.35f, 0.06f, 0.04f, 0.78f};
  bannerBack->raycastTarget = false;
  eng::Text* bannerText = eng::UIFactory::CreateText(&banner->transform(), "WaveBannerText",
                                                     {{0.5f, 0.5f}, {0, 0}, {900, 160}}, "", 84, {1, 0.9f, 0.55f, 1});
  bannerText->bold = true;
  bannerText->shadowColor = {0, 0, 0, 0.7f};
  bannerText->shadowOffset = {4, -4};
  auto* hide = banner->AddComponent<game::DelayCancleObjectActivate>();
  hide->coolDowns = 3;
  banner->SetActive(false);

  eng::Image* speedBack = eng::UIFactory::CreateImage(&ui, "SpeedPanel", {{1, 0}, {-40, 90}, {420, 64}},
                                                      {0.08f, 0.07f, 0.06f, 0.6f}, panel);
  speedBack->type = eng::Image::Type::Sliced;
  speedBack->SetSliceBorder(24);
  eng::UIFactory::CreateText(&speedBack->transform(), "SpeedLabel", {{0, 0.5f}, {14, 0}, {90, 60}}, "速度", 28);
  // Time scale = value x 10: the slider spans half speed to triple speed, starting at normal.
  eng::Slider* speed = eng::UIFactory::CreateSlider(&speedBack->transform(), "SpeedSlider",
                                                    {{0, 0.5f}, {104, 0}, {214, 22}}, 0.05f, 0.3f, 0.1f, GameStyle());
  eng::Text* speedValue =
      eng::UIFactory::CreateText(&speedBack->transform(), "SpeedValue", {{1, 0.5f}, {-14, 0}, {80, 60}},
                                 SpeedLabel(speed->value()), 28, {1, 0.9f, 0.55f, 1}, eng::TextAnchor::MiddleRight);
  speedValue->bold = true;
  speed->onValueChanged.AddListener([label = eng::Ref<eng::Text>(speedValue)](float v) {
    if (eng::Text* t = label.Get()) t->text = SpeedLabel(v);
  });

  eng::Button* display = eng::UIFactory::CreateButton(&ui, "DisplayToggle", {{1, 0}, {-480, 36}, {150, 88}}, "网格",
                                                      ButtonStyle({0.24f, 0.42f, 0.3f, 1}, 30));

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

}  // namespace
}  // namespace content
