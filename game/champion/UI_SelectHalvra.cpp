/*
 * Turns a button release into a summoned champion. SelectCard activates this object and sets a
 * form flag; OnEnable hides both previews, and Update then shows the matching one, follows the
 * pointer and waits for a release. A release inside the area runs Summon, which passes the flags
 * to the new champion and marks the meter as in use. Wherever the release falls, the flags are
 * cleared and the object is switched off.
 */
#include "game/champion/UI_SelectHalvra.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/champion/UI_SummonHalvra.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroSpineAnimation.h"
#include "game/manager/GameManager.h"
#include "game/ui/TransientUI.h"

namespace game {

namespace {
UI_SummonHalvra* Meter() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->MyUiSummonHalvra.Get() : nullptr;
}

eng::GameObject* Child(eng::Transform& t, const char* name) {
  eng::Transform* c = t.Find(name);
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

bool UI_SelectHalvra::InSummonArea(eng::Vector3 p) { return p.x > kMinX && p.x < kMaxX && p.y > kMinY && p.y < kMaxY; }

void UI_SelectHalvra::Awake() {
  _1 = Child(transform(), "1");
  _2 = Child(transform(), "2");
}

void UI_SelectHalvra::OnEnable() {
  if (eng::GameObject* g = _1.Get()) g->SetActive(false);
  if (eng::GameObject* g = _2.Get()) g->SetActive(false);
  _isis = false;
  openedFrame_ = eng::Time::frameCount;
  // Esc puts the cursor away as a release outside the field does.
  TransientUI::Opened(this, [self = eng::Ref<UI_SelectHalvra>(this)] {
    UI_SelectHalvra* me = self.Get();
    if (!me) return;
    me->IsFristState = me->IsSecondState = false;
    me->gameObject().SetActive(false);
  });
}

void UI_SelectHalvra::OnDisable() { TransientUI::Closed(this); }

void UI_SelectHalvra::Update() {
  if (UI_SummonHalvra* meter = Meter(); meter && meter->IsHalvraInGame) return;
  // SelectCard sets the form flag only after SetActive(true), so the preview is chosen here, once
  // per opening, and not in OnEnable.
  if (!_isis) {
    if (IsFristState) {
      if (eng::GameObject* g = _1.Get()) g->SetActive(true);
    } else if (IsSecondState) {
      if (eng::GameObject* g = _2.Get()) g->SetActive(true);
    }
    _isis = true;
  }
  // Without a main camera the cursor stays where it was, but a release still counts.
  if (eng::Camera* camera = eng::Camera::main()) {
    const eng::Vector2 screen = eng::Input::mousePosition();
    mouseWorldPos = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    mouseWorldPos.z = 0;
    transform().SetPosition(mouseWorldPos);
  }
  if (!eng::Input::GetMouseButtonUp(eng::Input::kLeft) && !eng::Input::GetMouseButtonUp(eng::Input::kRight)) return;
  // The release that pressed the summon button opened the cursor in this very frame.
  if (eng::Time::frameCount == openedFrame_) return;
  // Summon reads both flags, so it must run before they are cleared.
  if (InSummonArea(transform().position())) Summon();
  // A flag left set would leak into the next opening: with form 1 still set, a request for form 2
  // would show child "1".
  IsFristState = false;
  IsSecondState = false;
  gameObject().SetActive(false);
}

void UI_SelectHalvra::Summon() {
  if (!_halvraTemplate) {
    eng::Log::Error("UI_SelectHalvra: no champion template is set; nothing is summoned");
    // IsHalvraInGame stays false on this path, so the button can open the cursor again.
    return;
  }
  const eng::Vector3 p = transform().position();
  eng::GameObject* champion = eng::Instantiate(*_halvraTemplate, {p.x, p.y, p.z - 1}, 0);
  if (auto* data = champion->GetComponent<DataController>()) {
    // The flags go in before InitializeCardData, so they are in place when it runs.
    data->IsFristState = IsFristState;
    data->IsSecondState = IsSecondState;
    data->InitializeCardData();
  }
  if (UI_SummonHalvra* meter = Meter()) meter->IsHalvraInGame = true;
  if (auto* animation = champion->GetComponent<HeroSpineAnimation>()) {
    // Both flags set: the form-2 skin is applied last and stays.
    if (IsFristState) animation->SetSkin("Halvra形态1");
    if (IsSecondState) animation->SetSkin("Halvra形态2");
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("InGame", "Halvra召唤音效.mp3");
}

}  // namespace game
