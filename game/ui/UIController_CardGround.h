#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/UI_CardInformation.h"

namespace eng {
class Text;
}

namespace game {

// The card bar: fills itself at battle start with the cards listed in the settings, in list
// order, and keeps the sun wallet's count on screen.
class UIController_CardGround : public eng::Component {
 public:
  eng::Ref<eng::GameObject> cardGroup;  // the bar's container; set in the scene
  eng::Ref<eng::Text> text_SunValue;    // set in the scene
  // Distance between card centres along the bar in canvas units; 0 leaves the cards where
  // their templates put them.
  float cardSpacing = 0;

  void Start() override;
  void Update() override;

  // Loads the cards again (a second call adds a second set).
  void InitializeUI();

  // The cards in the bar, in bar order.
  std::vector<UI_CardInformation*> Cards() const;
  // Calls visit(UI_CardInformation&) for each of Cards(), without making the list (the
  // autoplayer reads the bar many times a second). visit must not change the bar.
  template <class Visit>
  void VisitCards(Visit visit) const;

 private:
  void LoadCardGroud();
};

template <class Visit>
void UIController_CardGround::VisitCards(Visit visit) const {
  eng::GameObject* group = cardGroup.Get();
  if (!group) return;
  for (eng::Transform* child : group->transform().children())
    if (UI_CardInformation* card = child->gameObject().GetComponent<UI_CardInformation>()) visit(*card);
}

}  // namespace game
