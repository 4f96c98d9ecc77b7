/*
 * Shows the selected card's preview under the pointer and ends the selection when the mouse is
 * released. Activating the object runs OnEnable, which reads GameManager's selectCardName, so the
 * name has to be set before the object is shown. Update then follows the pointer until
 * DropSelection clears the shared selection and hides the object. Awake fills the child and sprite
 * fields through the Slots table, and GetG and GetSprite look them up by the same index.
 */
#include "game/placement/SelectHero.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/manager/GameManager.h"

namespace game {

// Holds pointers to members, so one static table serves every instance. Index i ties a key to its
// two fields; code that reads the named fields directly depends on the order matching.
const std::array<SelectHero::Slot, SelectHero::kPreviewKeys.size()>& SelectHero::Slots() {
  // Same order as kPreviewKeys.
  static const std::array<Slot, kPreviewKeys.size()> slots = {{
      {&SelectHero::G_HeroCard_Tovrin_Orlune, &SelectHero::Sprite_HeroCard_Tovrin_Orlune},
      {&SelectHero::G_HeroCard_Nessim_Duvessa, &SelectHero::Sprite_HeroCard_Nessim_Duvessa},
      {&SelectHero::G_HeroCard_Ambrel_Gulvane, &SelectHero::Sprite_HeroCard_Ambrel_Gulvane},
      {&SelectHero::G_HeroCard_Stavik_Brakka, &SelectHero::Sprite_HeroCard_Stavik_Brakka},
      {&SelectHero::G_HeroCard_Fentrel_Umbrin, &SelectHero::Sprite_HeroCard_Fentrel_Umbrin},
      {&SelectHero::G_HeroCard_Ruvvet_Pyrelle, &SelectHero::Sprite_HeroCard_Ruvvet_Pyrelle},
      {&SelectHero::G_HeroCard_Drossel_Ismere, &SelectHero::Sprite_HeroCard_Drossel_Ismere},
      {&SelectHero::G_HeroCard_Sorrel_Pellory, &SelectHero::Sprite_HeroCard_Sorrel_Pellory},
      {&SelectHero::G_HeroCard_Corvin_Velsha, &SelectHero::Sprite_HeroCard_Corvin_Velsha},
      {&SelectHero::G_HeroCard_Brindle_Eskavel, &SelectHero::Sprite_HeroCard_Brindle_Eskavel},
      {&SelectHero::G_HeroCard_Harrow_Rudmar, &SelectHero::Sprite_HeroCard_Harrow_Rudmar},
  }};
  return slots;
}

void SelectHero::Awake() {
  for (size_t i = 0; i < kPreviewKeys.size(); ++i) {
    std::string key(kPreviewKeys[i]);
    eng::Transform* child = transform().Find(key);
    // A key without a child of that name stores null, which GetG and ShowPlantPreview accept.
    this->*(Slots()[i].child) = child ? &child->gameObject() : nullptr;
    this->*(Slots()[i].sprite) = eng::Resources::LoadSprite("Sprites/Card/" + key);
  }
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  // The preview stays hidden until a card is selected.
  gameObject().SetActive(false);
}

void SelectHero::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->selectCardName) ShowPlantPreview(*gm->selectCardName);
}

// Also used by RemoveHero. Without a main camera it returns a default vector. z is forced to 0 so
// that both tools stay on that plane whatever depth the conversion gives.
eng::Vector3 SelectHero::PointerWorldPosition() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return {};
  eng::Vector2 screen = eng::Input::mousePosition();
  eng::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = 0;
  return world;
}

void SelectHero::ShowPlantPreview(const std::string& name) {
  // GetG hides the children of all preview keys even when it finds no match, so a card without a
  // child leaves none of the earlier ones showing.
  if (eng::GameObject* g = GetG(name)) g->SetActive(true);
  // When no picture is found the renderer keeps its previous sprite, and the preview is still
  // moved and shown.
  if (const eng::Sprite* sprite = GetSprite(name); !sprite)
    eng::Log::Warning("SelectHero: Couldn't load sprite for " + name);
  else if (spriteRenderer)
    spriteRenderer->sprite = sprite;
  mouseWorldPos = PointerWorldPosition();
  transform().SetPosition(mouseWorldPos);
  gameObject().SetActive(true);
}

eng::GameObject* SelectHero::GetG(const std::string& name) {
  eng::GameObject* found = nullptr;
  // The loop does not stop at the match, because the children after it have to be hidden too.
  for (size_t i = 0; i < kPreviewKeys.size(); ++i) {
    eng::GameObject* g = (this->*(Slots()[i].child)).Get();
    if (g) g->SetActive(false);
    if (kPreviewKeys[i] == name) found = g;
  }
  return found;
}

const eng::Sprite* SelectHero::GetSprite(const std::string& name) const {
  for (size_t i = 0; i < kPreviewKeys.size(); ++i)
    if (kPreviewKeys[i] == name) return this->*(Slots()[i].sprite);
  // Every other card (weapon cards, later hero kinds) shows its own picture when it has one.
  return eng::Resources::LoadSprite("Sprites/Card/" + name);
}

// PlacementGrid needs both the name and the card information to place a hero and use the card, so
// this must come after the cells have handled the release.
void SelectHero::DropSelection() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->selectCardName.reset();
    gm->cardInformation = nullptr;
  }
  gameObject().SetActive(false);
}

void SelectHero::Update() {
  mouseWorldPos = PointerWorldPosition();
  transform().SetPosition(mouseWorldPos);
  // Holding the right button is enough to cancel. The left button ends the drag on release,
  // whether or not a cell took the card.
  if (eng::Input::GetMouseButton(eng::Input::kRight)) {
    DropSelection();
    return;
  }
  if (eng::Input::GetMouseButtonUp(eng::Input::kLeft) || eng::Input::GetMouseButtonUp(eng::Input::kRight))
    DropSelection();
}

}  // namespace game
