#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class UI_CardInformation;

// What a card's tooltip says besides its price and cooldown.
struct CardTip {
  std::string title;  // the name shown
  std::string role;   // what it does, in a few words
};

// A card's tooltip: after the pointer has rested on a card for `delay` seconds of real time
// (a mouse hovering, or a finger holding the card down) a panel below the card shows its
// name, its role, its price and its cooldown. It hides when the pointer leaves the card, and
// does not show for cards passed over while something else is being dragged.
class UI_CardTooltip : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> panel;  // hidden until shown; placed below the card
  eng::Ref<eng::Text> text_Name;
  eng::Ref<eng::Text> text_Role;
  eng::Ref<eng::Text> text_Price;
  eng::Ref<eng::Text> text_CoolDown;
  float delay = 0.45f;
  float gap = 8;  // canvas units between the card and the panel
  std::map<std::string, CardTip, std::less<>> tips;

  void Start() override;
  void Update() override;

  // The card the tooltip is about (shown or waiting for its delay), or nullptr.
  UI_CardInformation* Card() const { return card.Get(); }
  bool IsShown() const;

  // The name to show for a key: its tip's title, else the key without its "HeroCard_" or
  // "WeaponCard_" prefix and with spaces for underscores.
  std::string TitleFor(std::string_view key) const;
  // "{seconds}秒" with at most one decimal ("7.5秒", "20秒").
  static std::string SecondsLabel(float seconds);

 private:
  static UI_CardInformation* CardAt(eng::GameObject* uiTarget);
  void Show(UI_CardInformation& info);
  void Hide();
  eng::Ref<UI_CardInformation> card;
  float rested = 0;
};

}  // namespace game
