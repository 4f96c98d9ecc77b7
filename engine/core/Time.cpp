/*
 * Guards changes to the time scale and puts the clocks and their limits back to their starting
 * values.
 */
#include "engine/core/Time.h"

#include <sstream>

#include "engine/core/Log.h"

namespace eng {

float Time::timeScale() { return timeScale_; }

void Time::SetTimeScale(float scale) {
  // Written as a negated range test because NaN fails both comparisons and so is refused too.
  if (!(scale >= 0 && scale <= kMaxTimeScale)) {
    std::ostringstream message;
    message << "Time scale " << scale << " refused: it must be from 0 to " << kMaxTimeScale << "; it stays "
            << timeScale_;
    Log::Warning(message.str());
    return;
  }
  timeScale_ = scale;
}

void Time::Reset() {
  // These values repeat the initialisers in the header; change both together, or a reset run will
  // differ from a fresh one.
  deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.f / 3.f;
  maximumFixedStepsPerFrame = 100;
  frameCount = 0;
  inFixedStep = false;
  timeScale_ = 1;
}

}  // namespace eng
