/*
 * Handles one cell's part in a card drag: pointer events show or clear the ghost and keep
 * isMouseIn, and the left release in Update leads through SeceltCard to PlacementHero, which
 * creates the hero and uses up the card. The drag itself is shared state, read from GameManager's
 * selectHero and selectCardName. SelectHero clears that state on the same release, so the cells
 * have to update before it does. PlacementGridManager drives the other path, WarnDestruction
 * followed by DestroyedCell.
 */
#include "game/placement/PlacementGrid.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/manager/GameManager.h"
#include "game/placement/PlacementGridManager.h"
#include "game/placement/SelectHero.h"
#include "game/ui/DelayCancleObjectActivate.h"
#include "game/ui/UI_CardInformation.h"

namespace game {

// Both looks are optional children. A missing one is stored as null, and the methods below check
// for that before using it.
void PlacementGrid::Awake() {
  eng::Transform* image = transform().Find("DestroyedImage");
  _destroyedImage = image ? &image->gameObject() : nullptr;
  if (image) image->gameObject().SetActive(false);
  eng::Transform* crumble = transform().Find("CrumbleImage");
  _crumbleImage = crumble ? &crumble->gameObject() : nullptr;
  if (crumble) crumble->gameObject().SetActive(false);
}

// The scheduler passes 3, which sets the look's own timer to 3.5 s, so DestroyedCell normally
// hides it first.
void PlacementGrid::WarnDestruction(float seconds) {
  if (IsDestroyed) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "地块崩塌.mp3");
  if (eng::GameObject* look = _crumbleImage.Get()) {
    // The look hides itself a little after its time, should nothing destroy the cell.
    if (auto* timer = look->GetComponent<DelayCancleObjectActivate>()) timer->coolDowns = seconds + 0.5f;
    look->SetActive(true);
  }
}

bool PlacementGrid::IsCrumbling() const {
  eng::GameObject* look = _crumbleImage.Get();
  return look && look->activeSelf();
}

std::string PlacementGrid::SortingLayerName() const { return "Plant_" + std::to_string(row); }

void PlacementGrid::Start() {
  // The row picks the layer and the column the order within it: row 2, column 3 draws on "Plant_2"
  // at order 3.
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) {
    r->sprite = nullptr;
    r->sortingLayerName = SortingLayerName();
    r->sortingOrder = col;
  }
  if (PlacementGridManager* manager = PlacementGridManager::Instance())
    manager->AddPlacementGridList(this);
  else
    eng::Log::Warning("PlacementGrid: no PlacementGridManager in the scene for cell " + gameObject().name);
}

// An active preview object is what counts as a drag, so hiding the preview ends the drag for every
// cell at once.
bool PlacementGrid::IsDragging() const {
  GameManager* gm = GameManager::Instance();
  SelectHero* preview = gm ? gm->selectHero.Get() : nullptr;
  return preview && preview->gameObject().activeSelf();
}

bool PlacementGrid::DraggingAHero() const {
  if (!IsDragging()) return false;
  GameManager* gm = GameManager::Instance();
  // gm needs no check here, because IsDragging returns true only when there is an instance.
  return gm->selectCardName && eng::Resources::LoadPrefab("Prefabs/Hero/" + *gm->selectCardName);
}

void PlacementGrid::OnPointerEnter() {
  // Leaves isMouseIn false, so a release over a cell entered after its destruction does not reach
  // SeceltCard.
  if (IsDestroyed) return;
  // Only what can stand here leaves a ghost: a weapon card over empty ground shows none.
  if (!IsPlacement && DraggingAHero()) {
    GameManager* gm = GameManager::Instance();
    eng::SpriteRenderer* preview = gm->selectHero->spriteRenderer.Get();
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = preview ? preview->sprite : nullptr;
  }
  isMouseIn = true;
}

void PlacementGrid::OnPointerExit() {
  if (!IsPlacement && IsDragging())
    if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = nullptr;
  isMouseIn = false;
}

void PlacementGrid::Update() {
  if (!eng::Input::GetMouseButtonUp(eng::Input::kLeft)) return;
  // Every cell clears its ghost on a release; only the one under the pointer goes on to place a
  // hero.
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = nullptr;
  if (isMouseIn) SeceltCard();
}

void PlacementGrid::SeceltCard() {
  if (IsPlacement || !IsDragging()) return;
  GameManager* gm = GameManager::Instance();
  if (gm->selectCardName) PlacementHero(*gm->selectCardName);
}

// heroName refers to the string held in selectCardName, so it is valid only while the selection
// lasts. Nothing reads it once the template has been found.
void PlacementGrid::PlacementHero(const std::string& heroName) {
  // Only a key with a hero template can stand on a cell. A weapon card dropped on empty
  // ground is a normal miss: the cell stays free and the card is neither charged nor cooled.
  const eng::Prefab* prefab = eng::Resources::LoadPrefab("Prefabs/Hero/" + heroName);
  if (!prefab) {
    if (heroName.rfind("WeaponCard_", 0) != 0)
      eng::Log::Warning("PlacementGrid: no hero template Prefabs/Hero/" + heroName);
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "放置角色.mp3");
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = nullptr;
  // Set before the hero is created, so code that runs during its creation already finds the cell
  // taken.
  IsPlacement = true;

  eng::GameObject* hero =
      eng::Instantiate(*prefab, transform().position() + eng::Vector3{0, -0.2f, -1}, 0, &transform());
  CurrentHero = hero;

  // The card is used only after the template was found and the hero created; the early return
  // above leaves it untouched.
  if (GameManager* gm = GameManager::Instance())
    if (UI_CardInformation* card = gm->cardInformation.Get()) card->UseCard();

  // These values arrive after Instantiate has returned, so hero code that runs inside that call
  // cannot rely on them.
  if (Controller_Hero* controller = hero->GetComponent<Controller_Hero>()) {
    controller->SetSpineSortingLayer(SortingLayerName(), col);
    controller->placementGrid = this;
    controller->row = row;
  }
}

void PlacementGrid::DestroyedCell() {
  IsDestroyed = true;
  if (eng::GameObject* look = _crumbleImage.Get()) look->SetActive(false);
  eng::GameObject* image = _destroyedImage.Get();
  if (image) image->SetActive(true);

  // The hit comes before the check for the ruin image, so a cell without that child still strikes
  // its hero. IsDestroyed is already true by then.
  if (eng::GameObject* hero = CurrentHero.Get())
    if (DataController* data = hero->GetComponent<DataController>()) data->BeHit(9999);

  if (!image) return;
  eng::Transform* look = image->transform().Find(_isS ? "S" : "Q");
  if (!look) return;
  look->gameObject().SetActive(true);
  // The upper bound is excluded, so this picks child 0 or child 1 of the look.
  int pick = eng::Random::Range(0, 2);
  if (eng::Transform* variant = look->GetChild(pick)) variant->gameObject().SetActive(true);
}

}  // namespace game
