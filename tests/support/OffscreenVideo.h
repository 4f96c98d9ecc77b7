// A fixture for tests that open software GL on SDL's offscreen video driver, so they run
// without a display; the test is skipped where that driver cannot start.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "support/GlLeaks.h"

namespace testsupport {

class OffscreenVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    videoStarted_ = true;
  }
  void TearDown() override {
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

 private:
  bool videoStarted_ = false;
  IgnoreGlLeaks ignoreGlLeaks_;
};

// The largest difference of the colour channels of two ARGB8888 pixels (alpha left out), for
// pictures that may differ by rounding only.
inline int ChannelDiff(uint32_t a, uint32_t b) {
  int m = 0;
  for (int s = 0; s < 24; s += 8)
    m = std::max(m, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
  return m;
}

}  // namespace testsupport
