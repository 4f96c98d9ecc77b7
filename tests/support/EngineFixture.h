#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Physics2D.h"

namespace testsupport {

/// A clean engine for every test: no objects, time at zero, physics and pointer installed,
/// log messages captured instead of printed and the log's memory of earlier messages empty.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Reset();
    eng::Physics2D::Reset();
    eng::Physics2D::Install();
    eng::Input::Reset();
    eng::PointerEvents::Reset();
    eng::World::stages().pointer = [] { eng::PointerEvents::Process(); };
    eng::Log::SetStderr(false);
    eng::Log::ClearHistory();
    logId_ = eng::Log::AddCallback([this](const std::string& m, const std::string& trace, eng::LogType t) {
      logs.push_back({t, m, trace});
    });
  }
  void TearDown() override {
    eng::Log::RemoveCallback(logId_);
    eng::Log::SetStderr(true);
    eng::World::Reset();
    eng::Physics2D::Reset();
  }
  /// Runs frames with a fixed real delta.
  void Frames(int n, float delta = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) {
      eng::World::RunFrame(delta);
      eng::Input::EndFrame();
    }
  }
  struct Entry {
    eng::LogType type;
    std::string message;
    std::string trace;
  };
  int CountLogs(eng::LogType type) const {
    int n = 0;
    for (auto& e : logs) n += e.type == type;
    return n;
  }
  std::vector<Entry> logs;

 private:
  int logId_ = 0;
};

}  // namespace testsupport
