#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class ToggleGroup;

/// An on/off switch; a click flips it. The check graphic is shown while on. In a group,
/// turning one toggle on turns the others off.
class Toggle final : public Selectable {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the state; listeners hear it when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  /// Shows the check graphic while on (layout calls it, so late wiring shows right).
  void UpdateGraphic();

  void OnPointerClick() override;
  void Awake() override { UpdateGraphic(); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool isOn_ = false;
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  /// Every toggle whose group is this one.
  std::vector<Toggle*> Toggles() const;
  /// True when any toggle of the group is on.
  bool AnyTogglesOn() const;
  /// Turns every toggle of the group off (listeners hear it).
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void TurnedOn(Toggle& toggle, bool notify);
};

}  // namespace eng
