#include "engine/core/Time.h"

namespace eng {

float Time::timeScale() { return timeScale_; }

void Time::SetTimeScale(float scale) {
  if (scale < 0 || scale != scale) return;
  timeScale_ = scale;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.f / 3.f;
  frameCount = 0;
  inFixedStep = false;
  timeScale_ = 1;
}

}  // namespace eng
