/*
 * Runs one timer in two ways: a plain object is hidden when the elapsed time reaches coolDowns,
 * while an interface cover hides when its image fill is used up. Enabling and disabling both reset
 * the count and the fill.
 */
#include "game/ui/DelayCancleObjectActivate.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void DelayCancleObjectActivate::Awake() {
  if (isUI) image_CoolDowns = GetComponent<eng::Image>();
}

void DelayCancleObjectActivate::Refill() {
  currentCoolDowns = 0;
  if (isUI)
    if (eng::Image* image = image_CoolDowns.Get()) image->SetFillAmount(1);
}

void DelayCancleObjectActivate::OnEnable() { Refill(); }

void DelayCancleObjectActivate::OnDisable() { Refill(); }

void DelayCancleObjectActivate::Start() { currentCoolDowns = 0; }

void DelayCancleObjectActivate::Update() {
  currentCoolDowns += eng::Time::deltaTime;
  if (coolDowns <= currentCoolDowns && !isUI) {
    gameObject().SetActive(false);
    currentCoolDowns = 0;
  }
  if (!isUI) return;
  eng::Image* image = image_CoolDowns.Get();
  if (!image) return;
  // A zero duration drains the whole cover at once instead of dividing by zero.
  float drain = coolDowns > 0 ? eng::Time::deltaTime / coolDowns : 1.f;
  // With coolDowns at 5 and a frame of 0.1 seconds the fill drops by 0.02, so about 50 such frames
  // empty it.
  image->SetFillAmount(image->fillAmount() - drain);
  if (image->fillAmount() <= 0) gameObject().SetActive(false);
}

}  // namespace game
