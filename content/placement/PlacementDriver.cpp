// Driver hooks of the placement layer: the cards and suns in `dump`, and `cell ROW COL`, which
// puts the pointer on the centre of a grid cell (so scripts drag cards without coordinates).
#include "content/placement/PlacementDriver.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "content/foundation/VisitShown.h"
#include "content/placement/GridLayout.h"
#include "engine/app/Driver.h"
#include "engine/core/FindOnActive.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/autoplay/BattleSnapshot.h"
#include "game/manager/Controller_Sun.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/placement/RemoveHero.h"
#include "game/placement/SelectHero.h"
#include "game/ui/UIController_CardGround.h"
#include "game/ui/UI_CardInformation.h"

namespace content {
namespace {

// The card bar's controller: the first active object of that name, as the scene builds it.
game::UIController_CardGround* CardBar() {
  game::UIController_CardGround* found = nullptr;
  // The visit isn't stopped at a match, so the test on found is what keeps the first one. The
  // result is null when no shown controller has that name.
  VisitShown<game::UIController_CardGround>([&](game::UIController_CardGround& c) {
    if (!found && c.gameObject().name == "UIController_CardGround") found = &c;
  });
  return found;
}

// Overwrites the snapshot's card list in place, so s may arrive still holding an earlier list.
// Each field is assigned for each card, since a reused entry could hold old values.
void FillCards(game::BattleSnapshot& s) {
  size_t used = 0;
  if (game::UIController_CardGround* controller = CardBar())
    controller->VisitCards([&](const game::UI_CardInformation& card) {
      game::BattleSnapshot::Card& c = game::BattleSnapshot::Refill(s.cards, used);
      c.name = card.cardName;
      c.cost = card.costSunValue;
      c.cooling = card.IsCoolingDown();
      c.cooldownLeft = card.CoolDownLeft();
    });
  // Cuts off leftovers: if s came with five cards and three were visited, three remain. With no
  // card bar, used is still 0 and the list ends up empty.
  s.cards.resize(used);
}

// Works like FillCards, for the suns now shown; positions are in world units, not screen pixels.
void FillSuns(game::BattleSnapshot& s) {
  size_t used = 0;
  VisitShown<game::Controller_Sun>([&](const game::Controller_Sun& sun) {
    game::BattleSnapshot::Sun& out = game::BattleSnapshot::Refill(s.suns, used);
    const eng::Vector3 p = sun.transform().position();
    out.x = p.x;
    out.y = p.y;
    out.flying = sun.isMoving;
    out.sky = sun.isSkySun;
  });
  s.suns.resize(used);
}

nlohmann::json CardsSection() {
  game::BattleSnapshot s;
  FillCards(s);
  return game::BattleSnapshot::ToJson(s.cards);
}

nlohmann::json SunsSection() {
  game::BattleSnapshot s;
  FillSuns(s);
  return game::BattleSnapshot::ToJson(s.suns);
}

// Gives JSON null, not an empty object, when either manager is absent, so a reader can tell "no
// battle here" from "nothing placed".
nlohmann::json PlacementSection() {
  game::GameManager* gm = game::GameManager::Instance();
  game::PlacementGridManager* grid = game::PlacementGridManager::Instance();
  if (!gm || !grid) return nullptr;
  nlohmann::json taken = nlohmann::json::array();
  // A reference whose cell is gone yields null and is skipped. Two integers in braces become an
  // array, so a taken cell in row 2, column 5 is listed as [2, 5].
  for (const auto& ref : grid->_placementGridList)
    if (game::PlacementGrid* cell = ref.Get(); cell && cell->IsPlacement) taken.push_back({cell->row, cell->col});
  // Both arms are wrapped as json because the conditional needs one common type; with no card
  // selected the value is null.
  return {{"selected", gm->selectCardName ? nlohmann::json(*gm->selectCardName) : nlohmann::json(nullptr)},
          {"dragging", gm->selectHero && gm->selectHero->gameObject().activeSelf()},
          {"removing", gm->removeHero && gm->removeHero->gameObject().activeSelf()},
          {"takenCells", taken},
          {"destroyedCells", grid->DestroyedCount()}};
}

// Returns an empty string on success and otherwise the message to show.
std::string CellCommand(const std::vector<std::string>& args) {
  if (args.size() != 2) return "expected: cell ROW COL";
  long long row = 0, col = 0;
  if (!eng::Driver::ParseInt(args[0], row) || !eng::Driver::ParseInt(args[1], col))
    return "cell wants two whole numbers, not '" + args[0] + "' '" + args[1] + "'";
  // Checked while the numbers are still long long: after a cast to int, a huge value could wrap
  // round into the valid range.
  if (row < 0 || row >= kGridRows || col < 0 || col >= kGridCols)
    return "cell wants a row 0.." + std::to_string(kGridRows - 1) + " and a column 0.." + std::to_string(kGridCols - 1);
  eng::Camera* cam = eng::Camera::main();
  if (!cam) {
    // If the scene is still loading, that message explains the failure better than a missing
    // camera, so it goes first.
    if (auto e = eng::Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "no camera in the scene to map a cell";
  }
  // The scene's own cell when there is one (it may sit elsewhere than the standard layout).
  eng::Vector3 centre{CellCentreX(static_cast<int>(col)), CellCentreY(static_cast<int>(row)), 0};
  if (game::PlacementGridManager* grid = game::PlacementGridManager::Instance())
    if (game::PlacementGrid* cell = grid->FindCell(static_cast<int>(row), static_cast<int>(col)))
      centre = cell->transform().position();
  // The cell's own z is dropped, and the point is mapped on the plane z = 0.
  eng::Vector3 s = cam->WorldToScreenPoint({centre.x, centre.y, 0});
  // Only moves the pointer; no button is pressed or released here.
  eng::Input::SetPointer({s.x, s.y});
  return {};
}

// The lambda can name InstallPlacementDriver before its definition because the header declares it.
// The definition sits outside the unnamed namespace so that other code can call it too.
Registrar driverHooks("placement-driver", [] { InstallPlacementDriver(); });

}  // namespace

// The same fill functions feed both the dump sections and the battle snapshot, so a change to
// FillCards or FillSuns shows up in both.
void InstallPlacementDriver() {
  eng::Driver::AddDumpSection("cards", CardsSection);
  eng::Driver::AddDumpSection("suns", SunsSection);
  eng::Driver::AddDumpSection("placement", PlacementSection);
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Cards, FillCards);
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Suns, FillSuns);
  eng::Driver::RegisterCommand("cell", "cell ROW COL", CellCommand);
}

}  // namespace content
