// The battle's placement layer: the grid manager, 54 cells with their hover ghost, crumbling
// and ruin looks, the drag preview and the removal tool, wired into the battle manager.
#include "content/Registry.h"
#include "content/placement/CellCrumble.h"
#include "content/placement/GridLayout.h"
#include "content/placement/PlacementArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/placement/RemoveHero.h"
#include "game/placement/SelectHero.h"
#include "game/ui/DelayCancleObjectActivate.h"

namespace content {
namespace {

// The look of a dragged hero: the card picture drawn at this size in world units.
constexpr eng::Vector2 kPictureSize{0.72f, 0.9f};  // card pictures are 4:5

eng::SpriteRenderer* AddRenderer(eng::GameObject& g, const eng::Sprite* sprite, const std::string& layer, int order) {
  auto* r = g.AddComponent<eng::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

void BuildCell(eng::Transform& parent, int row, int col) {
  eng::GameObject* cell = eng::GameObject::Create("Cell_" + std::to_string(row) + "_" + std::to_string(col), &parent);
  cell->transform().SetPosition({CellCentreX(col), CellCentreY(row), 0});
  if (int layer = eng::LayerMask::NameToLayer("Cell"); layer >= 0) cell->layer = layer;
  auto* collider = cell->AddComponent<eng::BoxCollider2D>();
  collider->SetSize({CellWidth(col), CellHeight(row)});
  // The ghost: the dragged hero's picture, faded, standing where the hero would stand.
  auto* ghost = AddRenderer(*cell, nullptr, "Plant_" + std::to_string(row), col);
  ghost->size = kPictureSize;
  ghost->color = {1, 1, 1, 0.6f};

  // The cell's own turf, so that the checker the player sees is the grid that takes the drops.
  eng::GameObject* lawn = eng::GameObject::Create("Lawn", &cell->transform());
  lawn->transform().SetLocalPosition({0, 0, 0});
  auto* turf = AddRenderer(*lawn, LawnTileSprite(((row + col) & 1) == 0), "Background", 1);
  turf->size = {CellWidth(col) + 0.002f, CellHeight(row) + 0.002f};

  eng::GameObject* ruin = eng::GameObject::Create("DestroyedImage", &cell->transform());
  ruin->transform().SetLocalPosition({0, 0, 0});
  // Alternate the two ruin looks in a pattern that does not line up in rows or columns.
  bool isS = ((row * 5 + col * 3) % 4) < 2;
  for (bool s : {true, false}) {
    eng::GameObject* look = eng::GameObject::Create(s ? "S" : "Q", &ruin->transform());
    for (int v = 0; v < 2; ++v) {
      eng::GameObject* variant = eng::GameObject::Create((s ? "S" : "Q") + std::to_string(v), &look->transform());
      auto* r = AddRenderer(*variant, RuinSprite(s, v), "Background", 5);
      r->size = {CellWidth(col) * 0.95f, CellHeight(row) * 0.8f};
      variant->SetActive(false);
    }
    look->SetActive(false);
  }

  // The warning before the ruin: the turf shakes, cracks open and stones fall.
  eng::GameObject* crumble = eng::GameObject::Create("CrumbleImage", &cell->transform());
  crumble->transform().SetLocalPosition({0, 0, 0});
  auto* look = crumble->AddComponent<CellCrumble>();
  look->turf = turf;
  look->cellHeight = CellHeight(row);
  look->duration = game::PlacementGridManager::kWarningTime;
  eng::GameObject* cracks = eng::GameObject::Create("Cracks", &crumble->transform());
  auto* cracksRenderer = AddRenderer(*cracks, CracksSprite(), "Background", 4);
  cracksRenderer->size = {CellWidth(col) * 0.95f, CellHeight(row) * 0.85f};
  look->cracks = cracksRenderer;
  for (int i = 0; i < 9; ++i) {
    eng::GameObject* stone = eng::GameObject::Create("Rubble_" + std::to_string(i), &crumble->transform());
    auto* r = AddRenderer(*stone, RubbleSprite(i % 3), "Effect", 5);
    float size = 0.17f + 0.04f * static_cast<float>(i % 3);
    r->size = {size, size};
    look->stones.emplace_back(r);
  }
  crumble->AddComponent<game::DelayCancleObjectActivate>()->coolDowns = game::PlacementGridManager::kWarningTime;
  crumble->SetActive(false);

  auto* grid = cell->AddComponent<game::PlacementGrid>();
  grid->row = row;
  grid->col = col;
  grid->spriteRenderer = ghost;
  grid->_isS = isS;
}

eng::GameObject* BuildPreview() {
  eng::GameObject* preview = eng::GameObject::Create("SelectHero");
  auto* picture = AddRenderer(*preview, nullptr, "Effect", 100);
  picture->size = kPictureSize;
  picture->color = {1, 1, 1, 0.9f};
  for (std::string_view key : game::SelectHero::kPreviewKeys) {
    // Each hero's child marks where its feet will be.
    eng::GameObject* child = eng::GameObject::Create(std::string(key), &preview->transform());
    child->transform().SetLocalPosition({0, -0.38f, 0.01f});
    auto* shadow = AddRenderer(*child, PreviewShadowSprite(), "Effect", 99);
    shadow->size = {0.8f, 0.3f};
    child->SetActive(false);
  }
  preview->AddComponent<game::SelectHero>();
  return preview;
}

eng::GameObject* BuildRemovalTool() {
  eng::GameObject* tool = eng::GameObject::Create("RemoveHero");
  auto* r = AddRenderer(*tool, ShovelSprite(), "Effect", 101);
  r->size = {0.75f, 0.75f};
  tool->AddComponent<game::RemoveHero>();
  tool->SetActive(false);
  return tool;
}

ScenePart placement("GamePlay", "placement", [] {
  eng::GameObject* managerObject = eng::GameObject::Create("PlacementGridManager");
  managerObject->AddComponent<game::PlacementGridManager>();
  eng::GameObject* cells = eng::GameObject::Create("PlacementGrids");
  for (int row = 0; row < kGridRows; ++row)
    for (int col = 0; col < kGridCols; ++col) BuildCell(cells->transform(), row, col);

  eng::GameObject* preview = BuildPreview();
  eng::GameObject* tool = BuildRemovalTool();
  eng::GameObject* gmObject = eng::GameObject::Find("GameManager");
  game::GameManager* gm = gmObject ? gmObject->GetComponent<game::GameManager>() : nullptr;
  if (!gm) {
    eng::Log::Error("Placement: the battle scene has no GameManager; cards cannot be placed");
    return;
  }
  gm->selectHero = preview->GetComponent<game::SelectHero>();
  gm->removeHero = tool->GetComponent<game::RemoveHero>();
});

}  // namespace
}  // namespace content
