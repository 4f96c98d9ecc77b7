#pragma once
// A small battle screen for the placement, card and sun tests: a camera, the battle manager
// with its drag preview and removal tool, the grid manager, cells and cards built by hand,
// and a stand-in hero template so that the tests do not depend on the real heroes.
#include <memory>
#include <string>

#include "content/foundation/ExecutionOrders.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/placement/RemoveHero.h"
#include "game/placement/SelectHero.h"
#include "game/ui/DelayCancleObjectActivate.h"
#include "game/ui/UI_CardInformation.h"
#include "support/EngineFixture.h"

namespace testsupport {

// Counts how many stand-in heroes were created.
struct DummyHero : eng::Component {
  static inline int created = 0;
  void Awake() override { ++created; }
};

class PlacementScene : public EngineFixture {
 protected:
  static constexpr const char* kDummyKey = "HeroCard_TestDummy";

  void SetUp() override {
    EngineFixture::SetUp();
    content::InstallExecutionOrders();
    DummyHero::created = 0;
    eng::Resources::AddPrefab(std::string("Prefabs/Hero/") + kDummyKey, [](eng::GameObject& root) {
      root.AddComponent<DummyHero>();
      root.AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    });
    ghostSprite = eng::Shapes::Ellipse("ghost", 8, 8, eng::Color::White());

    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();

    // The preview is made before the cells so that only its execution order puts it after them.
    eng::GameObject* previewObject = eng::GameObject::Create("SelectHero");
    previewObject->AddComponent<eng::SpriteRenderer>();
    preview = previewObject->AddComponent<game::SelectHero>();
    eng::GameObject* removeObject = eng::GameObject::Create("RemoveHero");
    removeTool = removeObject->AddComponent<game::RemoveHero>();
    removeObject->SetActive(false);

    eng::GameObject* gmObject = eng::GameObject::Create("GameManager");
    gm = gmObject->AddComponent<game::GameManager>();
    gm->selectHero = preview;
    gm->removeHero = removeTool;

    eng::GameObject* gridObject = eng::GameObject::Create("PlacementGridManager");
    grid = gridObject->AddComponent<game::PlacementGridManager>();
  }

  // A fresh scene for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // A 1 x 1 cell at a world point, with its ghost renderer and the two destroyed looks.
  game::PlacementGrid* MakeCell(int row, int col, eng::Vector2 at, bool isS = true) {
    eng::GameObject* g = eng::GameObject::Create("Cell_" + std::to_string(row) + "_" + std::to_string(col));
    g->transform().SetPosition({at.x, at.y, 0});
    g->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    auto* renderer = g->AddComponent<eng::SpriteRenderer>();
    eng::GameObject* ruin = eng::GameObject::Create("DestroyedImage", &g->transform());
    for (const char* look : {"S", "Q"}) {
      eng::GameObject* l = eng::GameObject::Create(look, &ruin->transform());
      l->SetActive(false);
      for (int i = 0; i < 2; ++i) eng::GameObject::Create(look + std::to_string(i), &l->transform())->SetActive(false);
    }
    auto* cell = g->AddComponent<game::PlacementGrid>();
    cell->row = row;
    cell->col = col;
    cell->spriteRenderer = renderer;
    cell->_isS = isS;
    return cell;
  }

  // A card with its cover (an interface timer over a filled image) and price label.
  game::UI_CardInformation* MakeCard(const std::string& key, int cost, float cooldown) {
    // Built as a template is, so that the card's creation sees its designer values.
    eng::World::BeginBuild();
    eng::GameObject* g = eng::GameObject::Create(key);
    eng::GameObject* cover = eng::GameObject::Create("CoolDown", &g->transform());
    cover->SetActive(false);
    cover->AddComponent<eng::Image>()->type = eng::Image::Type::Filled;
    cover->AddComponent<game::DelayCancleObjectActivate>()->isUI = true;
    eng::GameObject* price = eng::GameObject::Create("Price", &g->transform());
    auto* card = g->AddComponent<game::UI_CardInformation>();
    card->cardName = key;
    card->costSunValue = cost;
    card->coolDowns = cooldown;
    card->image_CoolDowns = cover;
    card->textCoin = price->AddComponent<eng::Text>();
    eng::World::EndBuild();
    return card;
  }

  // Puts the pointer over a world point.
  void PointAt(eng::Vector2 world) {
    eng::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    eng::Input::SetPointer({s.x, s.y});
  }
  // Presses a card with the left button down, as a player starting a drag does.
  void PressCard(game::UI_CardInformation* card) {
    eng::Input::SetButton(eng::Input::kLeft, true);
    card->SelectCard();
    Frames(2);
  }
  void Release(int button = eng::Input::kLeft) {
    eng::Input::SetButton(button, false);
    Frames(1);
  }
  bool Dragging() const { return preview->gameObject().activeSelf(); }

  std::shared_ptr<eng::Sprite> ghostSprite;
  eng::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
  game::SelectHero* preview = nullptr;
  game::RemoveHero* removeTool = nullptr;
  game::PlacementGridManager* grid = nullptr;
};

}  // namespace testsupport
