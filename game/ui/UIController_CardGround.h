#pragma once
#include <algorithm>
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
  // The card of each child as the last visit found it: a visit that meets the same children
  // checks these instead of searching each child's components again.
  mutable std::vector<const eng::Transform*> visitedChildren_;
  mutable std::vector<eng::Ref<UI_CardInformation>> visitedCards_;
};

template <class Visit>
void UIController_CardGround::VisitCards(Visit visit) const {
  eng::GameObject* group = cardGroup.Get();
  if (!group) return;
  const std::vector<eng::Transform*>& children = group->transform().children();
  // Components are only appended, so a card found stays its child's first until destroyed; a
  // child that had none is searched again.
  const bool same = children.size() == visitedChildren_.size() &&
                    std::equal(children.begin(), children.end(), visitedChildren_.begin());
  if (!same) {
    visitedChildren_.assign(children.begin(), children.end());
    visitedCards_.assign(children.size(), {});
  }
  for (size_t i = 0; i < children.size(); ++i) {
    UI_CardInformation* card = visitedCards_[i].Get();
    if (!card || card->IsDestroyed()) {
      card = children[i]->gameObject().GetComponent<UI_CardInformation>();
      visitedCards_[i] = card;
    }
    if (card) visit(*card);
  }
}

}  // namespace game
