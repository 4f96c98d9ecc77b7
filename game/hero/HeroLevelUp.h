#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CardData.h"

namespace game {

class Controller_Hero;

// The small panel over a hero (its child "Canvas"): buys the skill, buys the attribute level
// or removes the hero. Each purchase is paid once in sun at the prices of the hero's card.
class HeroLevelUp : public eng::Component {
 public:
  eng::Ref<Controller_Hero> _controller_Hero;
  eng::Ref<eng::GameObject> _canvas;
  eng::Ref<eng::Button> _button_获取技能;
  eng::Ref<eng::Image> _imageCom_获取技能;
  eng::Ref<eng::Text> _cost_获取技能;
  eng::Ref<eng::Button> _button_升级属性;
  eng::Ref<eng::Image> _imageCom_升级属性;
  eng::Ref<eng::Text> _cost_升级属性;
  eng::Ref<eng::Button> _button_移除;
  bool IsMouseIn = false;
  // Where the panel opens: above its hero, or below it when above would reach into the band
  // at the top of the screen that clearTop keeps free (the card bar lies there).
  eng::Vector3 abovePosition{0, 1.22f, 0};
  eng::Vector3 belowPosition{0, -0.8f, 0};
  float clearTop = 0;  // logical screen pixels from the top edge

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Opens the panel with its sound; the hero calls it when pressed.
  void Show();
  // Closes the panel with the button sound (a click outside it, or Esc).
  void Hide();
  bool IsShown() const;
  bool OpensBelow() const { return opensBelow; }

  // The two purchases, as the buttons run them (public for the driver and tests).
  void GetSkill();
  void LevelUpAttribute();

 private:
  // Pays a card's price for a purchase once: marks it bought on the hero, shows its tick and
  // turns its button off. False when it was bought already, is not offered or is too dear.
  bool Buy(bool Controller_Hero::*bought, int32_t CardData::*price, eng::Image* mark, eng::Button* button);
  void WritePrices();
  void HideQuiet();
  bool PointerOverPanel() const;
  void PlaceClearOfTheTop();
  // The purchase buttons follow the wallet: one that cannot be bought (too dear, bought
  // already or not offered) is not interactable, so it shows greyed and does nothing.
  void UpdateAffordable();
  int shownFrame = -1;
  bool opensBelow = false;
  bool started = false;
};

}  // namespace game
