#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/EventChannels.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

/// The summon meter and its button. Dying enemies fill it while no champion is on the field;
/// from 100 the button opens the placement cursor for form 1, at the full 200 for form 2.
/// Summoning does not empty it: the champion drains it and leaves when it is empty.
class UI_SummonHalvra : public eng::Component {
 public:
  static constexpr float kMaxEnergy = 200;
  static constexpr float kFormOneEnergy = 100;

  eng::Ref<eng::Image> _image;              // the meter, filled to energy / 200
  eng::Ref<eng::GameObject> _selectHalvra;  // the cursor, carrying UI_SelectHalvra
  float HalvraSummonEnergy = 0;             // capped at 200; below 0 while a champion overdraws it
  bool IsHalvraInGame = false;
  EnemyDiedEventChannel* eventChannel_EnemyDied = &EventChannels::EnemyDied();

  /// Adds to the meter (capped at 200) and refreshes the image.
  void UpdateHalvraImageFill(float addEnergy);
  /// The button: opens the cursor for the form the meter allows.
  void SelectCard();
  /// Marks a champion as on the field (for a control that summons without the cursor).
  void UseCard();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEnemyDied(std::string enemyKey, float summonEnergy);
};

}  // namespace game
