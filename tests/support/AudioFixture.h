#pragma once
#include "engine/audio/Audio.h"
#include "support/EngineFixture.h"

namespace testsupport {

/// A clean engine and a clean audio mixer (no voices, default volumes) around every test.
class AudioFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Audio::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Audio::Reset();
  }
};

}  // namespace testsupport
