// The heroes' share of the battle scene: the pools of the weapon hit volumes and the death
// effect, the row-clearing carts at the left end of the rows, and the heroes' driver dump.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/Registry.h"
#include "content/foundation/VisitShown.h"
#include "content/hero/HeroTemplates.h"
#include "content/placement/GridLayout.h"
#include "content/skill/SkillContent.h"
#include "engine/app/Driver.h"
#include "engine/core/FindOnActive.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/BattleSnapshot.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroAttackEvent.h"
#include "game/hero/WeaponAttack_GameTC.h"
#include "game/placement/PlacementGrid.h"
#include "game/placement/PlacementGridManager.h"
#include "game/skill/HeroSkillEvent.h"

namespace content {
namespace {

// Copies made when the battle starts; pools grow by themselves past these.
constexpr int kWeaponPoolSize = 8;
constexpr int kDeathPoolSize = 4;
// The carts wait just left of the first column.
constexpr float kCartX = -4.72f;

// Looks the path up before painting, so a picture already held under it wins over the painted one.
// The painted cart is stored under that same path. Pixel rows run downwards: the load lies at the
// small y values and the wheels at the large ones.
const eng::Sprite* CartSprite() {
  if (const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/Hero/Cart")) return s;
  return eng::Resources::AddSprite(
      "Sprites/Hero/Cart", eng::Shapes::Paint("Cart", 96, 80, [](float x, float y) {
        auto circle = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
        // The wheels are tested before the planks because they overlap them: a wheel covers y 48
        // to 76 and the planks reach down to 54. Tested later, the top of each wheel would be
        // hidden.
        if (circle(26, 62, 14) || circle(70, 62, 14))
          return circle(26, 62, 5) || circle(70, 62, 5) ? eng::Color{0.85f, 0.75f, 0.5f, 1}
                                                        : eng::Color{0.2f, 0.14f, 0.1f, 1};
        if (x > 6 && x < 90 && y > 22 && y < 54) {
          // Counted from the top edge at 22, two pixels in every 11 are dark, so the seams start
          // at y 22, 33 and 44.
          bool plank = static_cast<int>(y - 22) % 11 < 2;
          return plank ? eng::Color{0.35f, 0.22f, 0.12f, 1} : eng::Color{0.62f, 0.4f, 0.22f, 1};
        }
        if (x > 10 && x < 86 && y > 6 && y <= 22) return eng::Color{0.55f, 0.55f, 0.6f, 1};  // its load of stones
        return eng::Color{0, 0, 0, 0};
      }));
}

// Finds the pool manager by its object's name, so that object must exist in the scene before this
// runs. Without it the error is logged and no pool is added, but the scene part still goes on to
// build the carts.
void AddPools() {
  eng::GameObject* holder = eng::GameObject::Find("ObjectPoolManager");
  game::ObjectPoolManager* pools = holder ? holder->GetComponent<game::ObjectPoolManager>() : nullptr;
  if (!pools) {
    eng::Log::Error("Heroes: the battle scene has no ObjectPoolManager; heroes cannot fire");
    return;
  }
  AddHeroPools(*pools);
}

void BuildCarts() {
  eng::GameObject* carts = eng::GameObject::Create("WeaponAttack_GameTC");
  for (int row = 0; row < kGridRows; ++row) {
    eng::GameObject* cart = eng::GameObject::Create("WeaponAttack_GameTC_" + std::to_string(row), &carts->transform());
    // Set a little below the row's centre, 0.15 down.
    cart->transform().SetPosition({kCartX, CellCentreY(row) - 0.15f, -0.5f});
    auto* box = cart->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.62f, 0.5f});
    auto* r = cart->AddComponent<eng::SpriteRenderer>();
    r->sprite = CartSprite();
    r->size = {0.72f, 0.6f};
    // The sorting layer carries the row number, so each cart is sorted with its own row rather
    // than with all the carts together.
    r->sortingLayerName = "Plant_" + std::to_string(row);
    r->sortingOrder = 0;
    cart->AddComponent<game::WeaponAttack_GameTC>();
  }
}

}  // namespace

// Makes one pool per weapon word, then the death effect's and the skills'. A word whose template
// is not registered is passed over without a message, so the weapon templates must be registered
// before this is called.
void AddHeroPools(game::ObjectPoolManager& pools) {
  for (std::string_view word : kWeaponWords)
    if (const eng::Prefab* p = eng::Resources::LoadPrefab(game::HeroAttackEvent::TemplatePath(word)))
      pools.heroWeaponAttackRange.push_back(game::ObjectPool(p, kWeaponPoolSize));
  // HeroDeathEffect builds its template on first use, so unlike the weapons it needs no null
  // check. It is the same prefab that BuildHero stores in each hero's herodiep.
  pools.vfx.push_back(game::ObjectPool(HeroDeathEffect(), kDeathPoolSize));
  AddSkillPools(pools);
}

namespace {

// The heroes standing on the field (active, tagged "Hero"), in creation order.
void FillHeroes(game::BattleSnapshot& s) {
  // Counts the entries taken in this pass. The list is refilled in place, so an entry can come
  // from an earlier pass.
  size_t used = 0;
  VisitShown<game::Controller_Hero>([&](const game::Controller_Hero& hero) {
    const eng::GameObject& g = hero.gameObject();
    if (!g.CompareTag("Hero")) return;
    game::BattleSnapshot::Hero& h = game::BattleSnapshot::Refill(s.heroes, used);
    const eng::Vector3 p = g.transform().position();
    const game::PlacementGrid* cell = hero.placementGrid.Get();
    h.key = hero.HeroName;
    h.row = hero.row;
    // The column comes from the cell while the row is the hero's own field. A hero without a cell
    // therefore still reports a row but has no column.
    h.col = cell ? std::optional<int>(cell->col) : std::nullopt;
    h.x = p.x;
    h.y = p.y;
    h.levelSkill = hero.IsLevel_Skill;
    // Leaves only the lambda, so the visit goes on with the next hero. A snapshot for choices
    // stops at the fields above; whatever it needs must be filled before this line.
    if (s.forChoices) return;
    const game::DataController* data = hero.MyDataController.Get();
    h.state = game::ToString(hero.state);
    h.hp = data ? data->CurrentCardData.Hp : 0.f;
    h.maxHp = data ? data->OriginalCardData.Hp : 0.f;
    h.weapon = game::WeaponTypeName(hero.weapon);
    h.levelAttribute = hero.IsLevel_Attribute;
    const game::HeroSkillEvent* skill = hero.HeroSkillEvent.Get();
    // The three skill fields below are written only when this is true, so read them only then.
    h.hasSkill = skill != nullptr;
    if (skill) {
      h.skillState = game::ToString(skill->skillState);
      h.skillCd = skill->CurrentSkillCD;
      h.skillReady = skill->isSkillOK;
    }
  });
  // Cuts off entries left from a pass that found more heroes. With five before and three now, the
  // last two go.
  s.heroes.resize(used);
}

// Uses the same filler that is registered as the snapshot's hero source, so a field added there
// has to suit both uses.
nlohmann::json DumpHeroes() {
  game::BattleSnapshot s;
  FillHeroes(s);
  return game::BattleSnapshot::ToJson(s.heroes);
}

// `hero KEY ROW COL`: stands a hero on a free cell without a card or sun, as placement would,
// so that testers and demos can set up a defence quickly.
std::string HeroCommand(const std::vector<std::string>& args) {
  // An empty answer means success; any other text is the message for the caller.
  if (args.size() != 3) return "expected: hero KEY ROW COL";
  long long row = 0, col = 0;
  if (!eng::Driver::ParseInt(args[1], row) || !eng::Driver::ParseInt(args[2], col))
    return "hero wants a row and a column as whole numbers, not '" + args[1] + "' '" + args[2] + "'";
  const eng::Prefab* prefab = eng::Resources::LoadPrefab("Prefabs/Hero/" + args[0]);
  if (!prefab) return "no hero template named '" + args[0] + "'";
  game::PlacementGridManager* grid = game::PlacementGridManager::Instance();
  // Both a missing grid manager and an unknown cell end as a null cell, so one check below handles
  // the two.
  game::PlacementGrid* cell = grid ? grid->FindCell(static_cast<int>(row), static_cast<int>(col)) : nullptr;
  if (!cell) {
    // When the scene is still loading, that is the better reason to give, so it goes before the
    // message about the cell.
    if (auto e = eng::Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "no cell at row " + args[1] + ", column " + args[2];
  }
  if (cell->IsPlacement) return "the cell at row " + args[1] + ", column " + args[2] + " is taken";
  // Marks the cell as taken, so a second hero command for it is refused by the check above.
  cell->IsPlacement = true;
  eng::GameObject* g =
      eng::Instantiate(*prefab, cell->transform().position() + eng::Vector3{0, -0.2f, -1}, 0, &cell->transform());
  cell->CurrentHero = g;
  auto* hero = g->GetComponent<game::Controller_Hero>();
  if (!hero) return {};
  // The template starts every skeleton on "Plant_0", so the cell's own layer has to be set here
  // for the other rows.
  hero->SetSpineSortingLayer(cell->SortingLayerName(), cell->col);
  // FillHeroes reads the column through this cell and the row from the field below, so both are
  // set for the hero to be reported in the right place.
  hero->placementGrid = cell;
  hero->row = cell->row;
  return {};
}

Registrar heroDump("heroes-dump", [] {
  eng::Driver::AddDumpSection("heroes", DumpHeroes);
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Heroes, FillHeroes);
  eng::Driver::RegisterCommand("hero", "hero KEY ROW COL", HeroCommand);
});

ScenePart heroPart("GamePlay", "heroes", [] {
  AddPools();
  BuildCarts();
});

}  // namespace
}  // namespace content
