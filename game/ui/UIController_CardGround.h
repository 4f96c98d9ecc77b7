#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class UI_CardInformation;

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

 private:
  void LoadCardGroud();
};

}  // namespace game
