#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class SOData_CardData;
class DelayCancleObjectActivate;

// One card of the card bar: a hero or weapon card with its price and cooldown. A press with
// enough sun makes it the selection that the drag preview, the cells and the heroes act on;
// using the selection charges the wallet and shows the cooldown cover, which lies over the
// card and takes its presses until it hides itself.
class UI_CardInformation : public eng::Component {
 public:
  const SOData_CardData* cardData = nullptr;  // set on the template
  std::string cardName;                       // hero key or weapon-card key; set on the template
  int32_t costSunValue = 0;                   // from the card record
  eng::Ref<eng::GameObject> image_CoolDowns;  // the cooldown cover; set on the template
  eng::Ref<DelayCancleObjectActivate> image_DelayCancleObjectActivate;
  float coolDowns = 0;           // seconds, from the card record
  eng::Ref<eng::Text> textCoin;  // shows the price; set on the template

  void Awake() override;
  void Start() override;
  // A press on the card's own area (the cover, when shown, takes presses instead).
  void OnPointerDown() override;

  // Reads price and cooldown from the first record named cardName.
  void InitializeCardData_Hero();
  // Makes this card the selection when the wallet can pay for it.
  void SelectCard();
  // Drops the selection and hides the drag preview.
  void RestCard();
  // Starts the cooldown, clears the selection and charges the selected price.
  void UseCard();

  // True while the cooldown cover is shown.
  bool IsCoolingDown() const;
  // Seconds of cooldown left (0 when ready), from the cover's fill.
  float CoolDownLeft() const;
};

}  // namespace game
