// The champion's share of the battle scene: the summon panel (button "SummonButton" and the
// meter), the placement cursor with its two previews, the pools of the champion's released
// effects, and for testers the `meter` command and the `champion` dump section.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Registry.h"
#include "content/champion/ChampionArt.h"
#include "content/champion/ChampionContent.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/UIFactory.h"
#include "game/autoplay/BattleSnapshot.h"
#include "game/champion/HalvraController.h"
#include "game/champion/UI_SelectHalvra.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hero/DataController.h"
#include "game/manager/GameManager.h"

namespace content {
namespace {

const eng::Color kGold{1, 0.82f, 0.4f, 1};
const eng::Color kPale{0.96f, 0.95f, 0.9f, 1};

// Keeps the summon panel telling the truth: the energy as a number, the button lit only when
// it would open the cursor, the bar's colour by the form the meter has reached.
class SummonPanelLook : public eng::Component {
 public:
  eng::Ref<game::UI_SummonHalvra> meter;
  eng::Ref<eng::Image> buttonFace, emblem, fill, glow;
  eng::Ref<eng::Text> energy, status;

  void Update() override {
    game::UI_SummonHalvra* m = meter.Get();
    if (!m) return;
    const float e = m->HalvraSummonEnergy;
    // A champion on the field keeps ready false whatever the energy, but not full. So at 200 with
    // one in play the button is grey and the glow off, while the bar still shows the second form's
    // colour.
    const bool ready = !m->IsHalvraInGame && e >= game::UI_SummonHalvra::kFormOneEnergy;
    const bool full = e >= game::UI_SummonHalvra::kMaxEnergy;
    pulse_ += eng::Time::unscaledDeltaTime;
    // Moves the sine from -1..1 to 0..1, so beat works directly as a mixing amount. One cycle
    // lasts about 1.6 seconds, or 0.9 when the meter is full, and unscaled time keeps it going
    // while game time is stopped.
    const float beat = 0.5f + 0.5f * std::sin(pulse_ * (full ? 7.f : 4.f));
    // The labels are written only when they change, so a steady meter copies no text.
    if (eng::Text* t = energy.Get()) {
      char shown[24];
      // Rounding down shows 99.9 as 99, so the label does not claim 100 before the first form can
      // be summoned; max shows a negative energy as 0. An int takes at most 11 characters and the
      // rest 6, which fits the 24.
      char* end = std::to_chars(shown, shown + 12, static_cast<int>(std::floor(std::max(e, 0.f)))).ptr;
      const std::string_view rest = " / 200";
      end = std::copy(rest.begin(), rest.end(), end);
      const std::string_view now(shown, static_cast<size_t>(end - shown));
      if (t->text != now) t->text = now;
    }
    if (eng::Text* t = status.Get()) {
      // The order matters: a champion in play hides both summon texts, and full is asked before
      // ready because a full meter also passes the ready test.
      const std::string_view say = m->IsHalvraInGame ? "Halvra 出战中"
                                   : full            ? "可召唤 · 形态二"
                                   : ready           ? "可召唤 · 形态一"
                                                     : "击败敌人积蓄能量";
      if (t->text != say) t->text = say;
      t->color = ready ? kGold : kPale;
    }
    if (eng::Image* f = fill.Get())
      f->color = full                                         ? eng::Color{1, 0.55f + 0.2f * beat, 0.15f, 1}
                 : e >= game::UI_SummonHalvra::kFormOneEnergy ? kGold
                                                              : eng::Color{0.45f, 0.68f, 1, 1};
    if (eng::Image* b = buttonFace.Get())
      b->color = ready ? eng::Color{0.95f, 0.7f + 0.15f * beat, 0.3f, 1} : eng::Color{0.32f, 0.32f, 0.36f, 1};
    if (eng::Image* em = emblem.Get()) em->color = ready ? eng::Color::White() : eng::Color{0.6f, 0.6f, 0.65f, 0.8f};
    if (eng::Image* g = glow.Get()) g->color = {1, full ? 0.5f : 0.8f, 0.25f, ready ? 0.25f + 0.45f * beat : 0};
  }

 private:
  float pulse_ = 0;
};

// The ground marker under the cursor: gold where a release summons, red where it would not.
class SummonMarkerLook : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> ring;
  void Update() override {
    eng::SpriteRenderer* r = ring.Get();
    if (!r) return;
    const bool inside = game::UI_SelectHalvra::InSummonArea(transform().position());
    r->color = inside ? eng::Color{1, 0.85f, 0.35f, 0.9f} : eng::Color{1, 0.3f, 0.25f, 0.8f};
  }
};

eng::Image* Child(eng::Transform& parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 at,
                  eng::Vector2 size, eng::Color color, const eng::Sprite* sprite = nullptr) {
  eng::Image* image = eng::UIFactory::CreateImage(&parent, name, color, sprite);
  image->rectTransform()->Place(anchor, at, size);
  // These pictures must not catch the pointer: the emblem covers nearly the whole button, 118 of
  // its 124 units, and would otherwise lie between the pointer and the button's face.
  image->raycastTarget = false;
  return image;
}

eng::Text* Label(eng::Transform& parent, const std::string& name, const std::string& text, float size,
                 eng::Vector2 anchor, eng::Vector2 at, eng::Vector2 box, eng::TextAnchor align) {
  eng::Text* t = eng::UIFactory::CreateText(&parent, name, text, size, kPale, align);
  t->rectTransform()->Place(anchor, at, box);
  t->shadowColor = {0, 0, 0, 0.7f};
  t->wrap = false;
  return t;
}

// A translucent copy of the champion in one form, shown on the cursor.
void Preview(eng::Transform& cursor, const char* name, const char* skin) {
  eng::GameObject* g = eng::GameObject::Create(name, &cursor);
  auto* sk = g->AddComponent<eng::SkeletonAnimation>();
  sk->skeletonName = "champion/Halvra";
  sk->initialSkin = skin;
  sk->initialAnimation = "待机";
  sk->loop = true;
  sk->sortingLayerName = "Effect";
  // One above the ground ring's 39 in the same layer, so the figure is drawn over the ring.
  sk->sortingOrder = 40;
  sk->Skeleton().color = {1, 1, 1, 0.8f};
}

eng::GameObject* BuildCursor() {
  eng::GameObject* cursor = eng::GameObject::Create("SelectHalvra");
  eng::GameObject* marker = eng::GameObject::Create("Marker", &cursor->transform());
  auto* ring = marker->AddComponent<eng::SpriteRenderer>();
  ring->sprite = champion_art::Marker();
  ring->size = {1.5f, 0.56f};
  ring->sortingLayerName = "Effect";
  ring->sortingOrder = 39;
  Preview(cursor->transform(), "1", "Halvra形态1");
  Preview(cursor->transform(), "2", "Halvra形态2");
  auto* select = cursor->AddComponent<game::UI_SelectHalvra>();
  select->_halvraTemplate = ChampionPrefab();
  cursor->AddComponent<SummonMarkerLook>()->ring = ring;
  // The cursor starts hidden. Marker and previews are its children, so one switch on this object
  // shows or hides them together; BuildPanel hands it to the meter for that.
  cursor->SetActive(false);
  return cursor;
}

// Builds the widgets first and then wires two components on the panel: UI_SummonHalvra gets the
// bar image and the cursor, SummonPanelLook the widgets to colour and write. The returned meter
// has to be stored in the GameManager, which is where Meter() looks for it.
game::UI_SummonHalvra* BuildPanel(eng::Transform& ui, eng::GameObject* cursor) {
  eng::Image* panel = eng::UIFactory::CreatePanel(&ui, "SummonPanel", {0.07f, 0.06f, 0.09f, 0.82f}, 24);
  panel->rectTransform()->Place({0, 0}, {24, 22}, {500, 150});
  eng::Transform& p = panel->transform();

  eng::Image* glow =
      Child(p, "SummonGlow", {0, 0.5f}, {2, 0}, {146, 146}, eng::Color::Clear(), eng::UIFactory::CircleSprite());
  // Made directly and not through Child, which turns raycasts off: the button's face has to
  // receive the pointer.
  eng::Image* face =
      eng::UIFactory::CreateImage(&p, "SummonButton", {0.95f, 0.75f, 0.3f, 1}, eng::UIFactory::CircleSprite());
  face->rectTransform()->Place({0, 0.5f}, {13, 0}, {124, 124});
  auto* button = face->gameObject().AddComponent<eng::Button>();
  button->targetGraphic = face;
  eng::Image* emblem = Child(face->transform(), "SummonEmblem", {0.5f, 0.5f}, {0, 0}, {118, 118}, eng::Color::White(),
                             champion_art::Emblem());

  Label(p, "SummonTitle", "召唤 Halvra", 30, {0, 1}, {156, -10}, {320, 44}, eng::TextAnchor::MiddleLeft)->bold = true;
  eng::Text* energy =
      Label(p, "SummonEnergy", "0 / 200", 24, {1, 1}, {-18, -12}, {150, 40}, eng::TextAnchor::MiddleRight);
  eng::Image* back = Child(p, "SummonMeterBack", {0, 0.5f}, {156, -4}, {326, 28}, {0.02f, 0.02f, 0.03f, 0.9f},
                           eng::UIFactory::RoundedSprite(12));
  back->type = eng::Image::Type::Sliced;
  back->SetSliceBorder(14);
  // The bar lies 3 units inside its 326 by 28 back on every side. At 320 units for 200 energy one
  // point is 1.6 units, so 100 ends exactly at the middle, under the mark.
  eng::Image* fill = Child(back->transform(), "SummonMeter", {0, 0.5f}, {3, 0}, {320, 22}, {0.45f, 0.68f, 1, 1});
  fill->type = eng::Image::Type::Filled;
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->fillOrigin = eng::Image::Origin::Left;
  fill->SetFillAmount(0);
  // The mark at 100, where the first form can be summoned.
  Child(back->transform(), "SummonMark", {0.5f, 0.5f}, {0, 0}, {4, 34}, {1, 1, 1, 0.85f});
  // The numerals are placed by hand under their thresholds: the bar starts at 156 + 3 = 159 and
  // its middle is at 319, the centre of a 24 wide box starting at 307. The second centres on 480,
  // next to the bar's end at 479. They must move with the bar.
  Label(p, "SummonMarkOne", "Ⅰ", 20, {0, 0.5f}, {307, -34}, {24, 24}, eng::TextAnchor::MiddleCenter);
  Label(p, "SummonMarkTwo", "Ⅱ", 20, {0, 0.5f}, {468, -34}, {24, 24}, eng::TextAnchor::MiddleCenter);
  eng::Text* status = Label(p, "SummonStatus", "", 22, {0, 0}, {156, 10}, {300, 34}, eng::TextAnchor::MiddleLeft);

  auto* meter = panel->gameObject().AddComponent<game::UI_SummonHalvra>();
  meter->_image = fill;
  meter->_selectHalvra = cursor;
  // The listener keeps a Ref and resolves it at each click, so a click after the meter is gone
  // does nothing.
  button->onClick.AddListener([ref = eng::Ref<game::UI_SummonHalvra>(meter)] {
    if (game::UI_SummonHalvra* m = ref.Get()) m->SelectCard();
  });
  auto* look = panel->gameObject().AddComponent<SummonPanelLook>();
  look->meter = meter;
  look->buttonFace = face;
  look->emblem = emblem;
  look->fill = fill;
  look->glow = glow;
  look->energy = energy;
  look->status = status;
  return meter;
}

// Null when there is no GameManager or its meter is not set, so both callers have to test the
// result.
game::UI_SummonHalvra* Meter() {
  game::GameManager* gm = game::GameManager::Instance();
  return gm ? gm->MyUiSummonHalvra.Get() : nullptr;
}

// `meter N`: sets the summon meter (capped at 200 as kills cap it).
std::string MeterCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return "expected: meter N";
  float value = 0;
  if (!eng::Driver::ParseFloat(args[0], value)) return "meter wants a number, not '" + args[0] + "'";
  game::UI_SummonHalvra* meter = Meter();
  if (!meter) {
    if (auto e = eng::Driver::SceneNotLoadedYet(); !e.empty()) return e;
    return "no summon meter here (meter works in the battle scene)";
  }
  // The raw value is stored first; the call with a gain of zero then leaves the cap and the bar to
  // the meter's own method instead of repeating that logic here.
  meter->HalvraSummonEnergy = value;
  meter->UpdateHalvraImageFill(0);
  return {};
}

// Without a meter the champion's part is left empty. That differs from a battle with no champion
// out, where energy and inGame are still filled but onField is not set.
void FillChampion(game::BattleSnapshot& s) {
  game::UI_SummonHalvra* meter = Meter();
  if (!meter) {
    s.champion.reset();
    return;
  }
  // Assigned, not emplaced: clang 14 rejects emplace() for this nested type.
  s.champion = game::BattleSnapshot::Champion{};
  game::BattleSnapshot::Champion& j = *s.champion;
  // Inactive champions are passed over and the first active one ends the search, so the snapshot
  // describes one champion at most.
  for (game::HalvraController* c : eng::World::FindAll<game::HalvraController>()) {
    if (!c->gameObject().activeInHierarchy()) continue;
    // With neither form flag set the form stays empty rather than defaulting to 1.
    if (const game::DataController* data = c->GetComponent<game::DataController>())
      j.form = data->IsFristState ? std::optional<int>(1) : data->IsSecondState ? std::optional<int>(2) : std::nullopt;
    if (auto state = c->CurrentStateType())
      if (const char* name = game::ToString(*state)) j.state = name;
    eng::Vector3 p = c->transform().position();
    j.onField = true;
    j.x = p.x;
    j.y = p.y;
    break;
  }
  j.energy = meter->HalvraSummonEnergy;
  j.inGame = meter->IsHalvraInGame;
}

nlohmann::json DumpChampion() {
  game::BattleSnapshot s;
  FillChampion(s);
  return game::BattleSnapshot::ToJson(s.champion);
}

Registrar championDriver("champion-driver", [] {
  eng::Driver::AddDumpSection("champion", DumpChampion);
  game::BattleSnapshot::SetSource(game::BattleSnapshot::Part::Champion, FillChampion);
  eng::Driver::RegisterCommand("meter", "meter N", MeterCommand);
});

ScenePart championPart("GamePlay", "champion", [] {
  eng::GameObject* gmObject = eng::GameObject::Find("GameManager");
  eng::GameObject* canvas = eng::GameObject::Find("BattleCanvas");
  eng::GameObject* pools = eng::GameObject::Find("ObjectPoolManager");
  auto* gm = gmObject ? gmObject->GetComponent<game::GameManager>() : nullptr;
  // The meter needs both: the canvas to hang the panel on and the GameManager to be found through.
  // Missing pools are less serious, so below they only log an error and the panel is still built.
  if (!gm || !canvas) {
    eng::Log::Error("Champion: the battle scene has no GameManager or BattleCanvas; no summon meter");
    return;
  }
  // The pools have to be added while the scene is being put together, because the manager reads
  // its list when it starts.
  if (auto* pm = pools ? pools->GetComponent<game::ObjectPoolManager>() : nullptr)
    AddChampionPools(*pm);
  else
    eng::Log::Error("Champion: the battle scene has no ObjectPoolManager; the third blows show no effect");
  gm->MyUiSummonHalvra = BuildPanel(canvas->transform(), BuildCursor());
});

}  // namespace
}  // namespace content
