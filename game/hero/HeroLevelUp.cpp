/*
 * Runs the upgrade panel of one hero. Awake finds the hero and the widgets and closes the panel;
 * Start wires the buttons. While the panel is open, Update keeps the buttons in step with the
 * wallet and closes the panel on a left press outside it. Both purchases go through Buy, which
 * makes its own checks before it changes the hero and the wallet, and the panel closes only if Buy
 * succeeds. Hide and HideQuiet both end by deactivating the object, and OnDisable passes the
 * closing on to TransientUI.
 */
#include "game/hero/HeroLevelUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/hero/Controller_Hero.h"
#include "game/hero/DataController.h"
#include "game/hero/HeroKind.h"
#include "game/manager/GameManager.h"
#include "game/skill/HeroSkillEvent.h"
#include "game/ui/TransientUI.h"

namespace game {

namespace {
template <class T>
T* Child(eng::Transform& root, std::string_view path) {
  // Null when the path is not found or the object lacks the component, so each widget is optional
  // and has to be tested before use.
  eng::Transform* t = root.Find(path);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void PlayUi(std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("UI", clip);
}

// Kinds that carry their skill from the start have a panel that only offers removal.
bool SkillFromStart(const Controller_Hero& hero) { return hero.Kind().skillFromStart; }
}  // namespace

void HeroLevelUp::Awake() {
  if (eng::Transform* parent = transform().parent())
    _controller_Hero = parent->gameObject().GetComponent<Controller_Hero>();
  _canvas = &gameObject();
  _button_获取技能 = Child<eng::Button>(transform(), "Button_获取技能");
  _imageCom_获取技能 = Child<eng::Image>(transform(), "Button_获取技能/C技能");
  _cost_获取技能 = Child<eng::Text>(transform(), "Button_获取技能/Cost");
  _button_升级属性 = Child<eng::Button>(transform(), "Button_升级属性");
  _imageCom_升级属性 = Child<eng::Image>(transform(), "Button_升级属性/C属性");
  _cost_升级属性 = Child<eng::Text>(transform(), "Button_升级属性/Cost");
  _button_移除 = Child<eng::Button>(transform(), "Button_移除");
  // Needs the hero and both cost texts, so it has to follow the lookups above.
  WritePrices();
  gameObject().SetActive(false);
}

void HeroLevelUp::WritePrices() {
  Controller_Hero* hero = _controller_Hero.Get();
  if (!hero || !hero->MyDataController) return;
  const CardData& card = hero->MyDataController->CurrentCardData;
  if (_cost_获取技能) _cost_获取技能->text = std::to_string(card.Cost_GetSkill);
  if (_cost_升级属性) _cost_升级属性->text = std::to_string(card.Cost_LevelUp);
}

void HeroLevelUp::Start() {
  started = true;
  // The listeners hold this reference instead of a bare pointer and resolve it at each click,
  // doing nothing if the panel is gone.
  eng::Ref<HeroLevelUp> self(this);
  if (_button_移除)
    _button_移除->onClick.AddListener([self] {
      HeroLevelUp* me = self.Get();
      if (!me) return;
      PlayUi("基础按钮.mp3");
      if (Controller_Hero* hero = me->_controller_Hero.Get()) hero->DestroyHero();
    });
  Controller_Hero* hero = _controller_Hero.Get();
  // The removal button is already wired at this point; a kind that has its skill from the start
  // gets no purchase listeners.
  if (!hero || SkillFromStart(*hero)) return;
  if (eng::Transform* picture = transform().Find("Button_获取技能/" + hero->HeroName))
    picture->gameObject().SetActive(true);
  if (_button_获取技能)
    _button_获取技能->onClick.AddListener([self] {
      if (HeroLevelUp* me = self.Get()) me->GetSkill();
    });
  if (_button_升级属性)
    _button_升级属性->onClick.AddListener([self] {
      if (HeroLevelUp* me = self.Get()) me->LevelUpAttribute();
    });
}

void HeroLevelUp::OnDestroy() {
  // Clears every listener on these buttons, including those added by other code.
  for (eng::Button* b : {_button_获取技能.Get(), _button_升级属性.Get(), _button_移除.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

bool HeroLevelUp::IsShown() const { return gameObject().activeSelf(); }

void HeroLevelUp::Show() {
  PlayUi("角色升级UI展开.MP3");
  shownFrame = eng::Time::frameCount;
  gameObject().SetActive(true);
  PlaceClearOfTheTop();
  UpdateAffordable();
  // Esc closes it as a click outside would.
  TransientUI::Opened(this, [self = eng::Ref<HeroLevelUp>(this)] {
    // The IsShown test keeps Esc from playing the closing sound for a panel that is already
    // closed.
    if (HeroLevelUp* me = self.Get(); me && me->IsShown()) me->Hide();
  });
}

void HeroLevelUp::PlaceClearOfTheTop() {
  // Each opening is measured from the upper position, because the previous one may have left the
  // panel below the hero.
  transform().SetLocalPosition(abovePosition);
  opensBelow = false;
  eng::Camera* cam = eng::Camera::main();
  auto* canvas = GetComponent<eng::Canvas>();
  auto* rect = GetComponent<eng::RectTransform>();
  if (!cam || !canvas || !rect || clearTop <= 0) return;
  // The corners are read right after the move, so the layout has to be brought up to date first.
  canvas->Layout();
  eng::Vector3 topLeft = rect->GetWorldCorners()[1];
  // Screen y counts down from the top edge here. With clearTop 90, a panel whose top is at 120
  // stays above the hero, and one at 60 goes below.
  if (cam->WorldToScreenPoint(topLeft).y >= clearTop) return;
  transform().SetLocalPosition(belowPosition);
  opensBelow = true;
  canvas->Layout();
}

void HeroLevelUp::UpdateAffordable() {
  Controller_Hero* hero = _controller_Hero.Get();
  GameManager* gm = GameManager::Instance();
  if (!hero || !hero->MyDataController) return;
  const CardData& card = hero->MyDataController->CurrentCardData;
  bool offered = !SkillFromStart(*hero);
  // Without a game manager the wallet counts as empty, so anything that costs sun is greyed out.
  int32_t wallet = gm ? gm->currentSunValue : 0;
  if (eng::Button* b = _button_获取技能.Get())
    b->interactable = offered && !hero->IsLevel_Skill && wallet >= card.Cost_GetSkill;
  if (eng::Button* b = _button_升级属性.Get())
    b->interactable = offered && !hero->IsLevel_Attribute && wallet >= card.Cost_LevelUp;
}

void HeroLevelUp::Hide() {
  PlayUi("基础按钮.MP3");
  HideQuiet();
}

// Used after a purchase, where Buy has already played its own sound.
void HeroLevelUp::HideQuiet() { gameObject().SetActive(false); }

void HeroLevelUp::OnDisable() { TransientUI::Closed(this); }

bool HeroLevelUp::PointerOverPanel() const {
  eng::Vector2 screen = eng::Input::mousePosition();
  // When there is a rect it decides alone; the collider is asked only without one.
  if (auto* rect = GetComponent<eng::RectTransform>()) return rect->ContainsScreenPoint(screen);
  if (auto* box = GetComponent<eng::BoxCollider2D>(); box && eng::Camera::main()) {
    eng::Vector3 world = eng::Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 10});
    return box->OverlapPoint({world.x, world.y});
  }
  // With neither shape the pointer counts as outside, so the next left press closes the panel.
  return false;
}

void HeroLevelUp::Update() {
  // Repeated every frame because the wallet can change while the panel is open.
  UpdateAffordable();
  IsMouseIn = PointerOverPanel();
  // The press that opened the panel is not a press outside it.
  if (eng::Time::frameCount == shownFrame) return;
  if (eng::Input::GetMouseButtonDown(eng::Input::kLeft) && !IsMouseIn) Hide();
}

// The member pointers let one routine serve both purchases: one names the hero's flag, the other
// the card's price. With 120 sun and a price of 50 it leaves 70; with 49 sun it returns false.
bool HeroLevelUp::Buy(bool Controller_Hero::*bought, int32_t CardData::*price, eng::Image* mark, eng::Button* button) {
  Controller_Hero* hero = _controller_Hero.Get();
  GameManager* gm = GameManager::Instance();
  // The purchases are public and can run without a button press, so the rules are tested again
  // here. Every refusal comes before the first change, leaving hero, panel and wallet as they
  // were.
  if (!hero || !gm || !hero->MyDataController || hero->*bought || SkillFromStart(*hero)) return false;
  int32_t cost = hero->MyDataController->CurrentCardData.*price;
  if (gm->currentSunValue < cost) return false;
  hero->*bought = true;
  PlayUi("角色升级.MP3");
  if (mark) mark->gameObject().SetActive(true);
  if (button) button->interactable = false;
  // Subtracts in 64 bits, so the difference cannot overflow before ClampSun sees it.
  gm->SetCurrentSunValue(GameManager::ClampSun(int64_t(gm->currentSunValue) - cost));
  return true;
}

void HeroLevelUp::GetSkill() {
  if (!Buy(&Controller_Hero::IsLevel_Skill, &CardData::Cost_GetSkill, _imageCom_获取技能.Get(), _button_获取技能.Get()))
    return;
  // Past any cooldown up to 99 s, so a freshly bought skill is ready on the next frame.
  Controller_Hero* hero = _controller_Hero.Get();
  // The hero needs no test, since Buy returns true only when there is one; its skill component may
  // still be absent.
  if (hero->HeroSkillEvent) hero->HeroSkillEvent->CurrentSkillCD = 99;
  HideQuiet();
}

void HeroLevelUp::LevelUpAttribute() {
  if (!Buy(&Controller_Hero::IsLevel_Attribute, &CardData::Cost_LevelUp, _imageCom_升级属性.Get(),
           _button_升级属性.Get()))
    return;
  // Nothing else to set up: code such as SpawnBllte reads the flag when it fires.
  HideQuiet();
}

}  // namespace game
