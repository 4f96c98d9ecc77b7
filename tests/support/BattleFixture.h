#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/placement/PlacementDriver.h"
#include "engine/app/Driver.h"
#include "engine/app/Presenters.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

namespace testsupport {

/// The real game, driven through its script commands: content installed, presentation and
/// placement commands registered (both safe to repeat), a seeded generator, one frame a step.
class BattleFixture : public EngineFixture {
 protected:
  explicit BattleFixture(uint64_t seed = 5) : seed_(seed) {}

  void SetUp() override {
    EngineFixture::SetUp();
    eng::EventSystem::Reset();
    content::Install();
    content::InstallPlacementDriver();
    eng::InstallPresentation();
    eng::Random::InitState(seed_);
    host.stepFrame = [this] {
      Frames(1);
      return true;
    };
  }

  /// Runs script lines; every one must succeed.
  void Run(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty()) continue;
      std::ostringstream out;
      ASSERT_EQ(eng::Driver::Execute(line, host, out), "") << line;
    }
  }

  eng::Driver::Host host;

 private:
  uint64_t seed_;
};

}  // namespace testsupport
