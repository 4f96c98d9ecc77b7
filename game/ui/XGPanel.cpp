#include "game/ui/XGPanel.h"

#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/manager/DataManager.h"

namespace game {

namespace {
constexpr const char* kTracks[] = {"Hollowmere.mp3", "Cindergate.mp3", "Starfallow.mp3"};
}  // namespace

void XGPanel::Choose(int track) {
  if (DataManager* d = DataManager::Instance()) {
    d->IsHollowmere = d->IsCindergate = d->IsStarfallow = false;
    (track == 0 ? d->IsHollowmere : track == 1 ? d->IsCindergate : d->IsStarfallow) = true;
  }
  if (AudioManager* a = AudioManager::Instance()) a->PlayBGM("BGM", kTracks[track]);
}

void XGPanel::BGMF() { Choose(0); }
void XGPanel::BGMR() { Choose(1); }
void XGPanel::BGMY() { Choose(2); }

void XGPanel::ShowChoice() {
  DataManager* d = DataManager::Instance();
  if (!d) return;
  if (eng::Toggle* t = _f.Get()) t->SetIsOnWithoutNotify(d->IsHollowmere);
  if (eng::Toggle* t = _r.Get()) t->SetIsOnWithoutNotify(d->IsCindergate);
  if (eng::Toggle* t = _y.Get()) t->SetIsOnWithoutNotify(d->IsStarfallow);
}

void XGPanel::Start() {
  ShowChoice();
  // Any press chooses the toggle's track, the one already on included (it plays again), and
  // the toggles then show the one choice: they need no group of their own.
  eng::Ref<XGPanel> self(this);
  eng::Ref<eng::Toggle> toggles[] = {_f, _r, _y};
  for (int i = 0; i < 3; ++i)
    if (eng::Toggle* t = toggles[i].Get())
      listeners_[i] = t->onValueChanged.AddListener([self, i](bool) {
        XGPanel* me = self.Get();
        if (!me) return;
        me->Choose(i);
        me->ShowChoice();
      });
}

void XGPanel::OnDestroy() {
  eng::Ref<eng::Toggle> toggles[] = {_f, _r, _y};
  for (int i = 0; i < 3; ++i)
    if (eng::Toggle* t = toggles[i].Get()) t->onValueChanged.RemoveListener(listeners_[i]);
}

}  // namespace game
