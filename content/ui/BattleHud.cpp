// The battle's HUD along the bottom edge, between the summon panel and the speed controls:
// the wave under way, the time held and the score, each under a small caption.
#include "content/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/UI_BattleHud.h"

namespace content {
namespace {

// One column of the HUD: a caption over a value.
eng::Text* Column(eng::Transform& panel, const std::string& name, float x, const std::string& caption) {
  eng::Transform& cell = eng::UIFactory::CreateElement(&panel, name, {{0, 0.5f}, {x, 0}, {196, 92}})->transform();
  eng::UIFactory::CreateText(&cell, "Caption", {{0.5f, 1}, {0, -4}, {196, 30}}, caption, 22, {0.86f, 0.78f, 0.62f, 1});
  eng::Text* value =
      eng::UIFactory::CreateText(&cell, "Value", {{0.5f, 0}, {0, 4}, {196, 52}}, "", 38, {1, 0.9f, 0.55f, 1});
  value->bold = true;
  value->shadowColor = {0, 0, 0, 0.6f};
  value->shadowOffset = {2, -2};
  return value;
}

ScenePart hud("GamePlay", "hud", [] {
  eng::Canvas* canvas =
      eng::UIFactory::CreateCanvas("Canvas_HUD", eng::RenderMode::ScreenSpaceCamera, 5, nullptr, "UI");
  // Summon panel on the left up to x = 524, grid button from x = 1290 on.
  eng::Image* panel = eng::UIFactory::CreatePanel(&canvas->transform(), "BattleHud", {0.07f, 0.06f, 0.09f, 0.82f}, 24);
  panel->rectTransform()->Place({0.5f, 0}, {-53, 24}, {620, 104});
  panel->raycastTarget = false;  // a display: presses go through to the field's edge below
  eng::Transform& p = panel->transform();
  auto* hud = panel->gameObject().AddComponent<game::UI_BattleHud>();
  hud->text_Wave = Column(p, "HudWave", 12, "波次");
  hud->text_Time = Column(p, "HudTime", 212, "坚守");
  hud->text_Score = Column(p, "HudScore", 412, "得分");
  // Thin dividers between the columns.
  for (float x : {210.f, 410.f})
    eng::UIFactory::CreateImage(&p, "HudDivider", {{0, 0.5f}, {x, 0}, {2, 64}}, {1, 0.9f, 0.7f, 0.25f});
});

}  // namespace
}  // namespace content
