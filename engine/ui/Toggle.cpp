/*
 * Flips switches and keeps those of one group exclusive. Clicks and setters meet in Toggle::Set,
 * which applies the group's rule, stores the state, updates the check graphic, has the group turn
 * the others off and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"

namespace eng {

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  // A silent set skips this rule, so code can still turn off the last toggle of the group.
  ToggleGroup* g = group.Get();
  // In a group that must keep one toggle on, the one that is on cannot switch itself off.
  if (!on && isOn_ && g && !g->allowSwitchOff && notify) {
    bool another = false;
    for (Toggle* t : g->Toggles())
      if (t != this && t->isOn_) another = true;
    if (!another) return;
  }
  if (on == isOn_) return;
  // The state is stored before any listener runs, so a listener of another toggle in the group
  // already finds this one on.
  isOn_ = on;
  UpdateGraphic();
  // The others go off first, so their listeners hear false before this toggle's listeners hear
  // true.
  if (on && g) g->TurnedOn(*this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // Membership lives in each toggle's group reference, so the list is gathered anew on each call.
  for (Toggle* t : World::FindAll<Toggle>())
    if (t->group.Get() == this) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : Toggles())
    if (t->isOn_) {
      // Written directly because Set would refuse to turn off the last one when allowSwitchOff is
      // false.
      t->isOn_ = false;
      t->UpdateGraphic();
      t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
  for (Toggle* t : Toggles())
    if (t != &toggle && t->isOn_) {
      t->isOn_ = false;
      t->UpdateGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace eng
