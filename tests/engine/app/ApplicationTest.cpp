#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

class ApplicationTest : public testsupport::EngineFixture {};

extern "C" void Ignore(int) {}

// SIGINT and SIGTERM end a run at the next frame, through its usual end, and say so in the
// exit status; the handlers from before the run are back afterwards.
TEST_F(ApplicationTest, AStopSignalEndsTheRunCleanlyAtTheNextFrame) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    std::signal(signal, Ignore);
    eng::AppConfig config;
    config.headless = true;
    int frames = 0;
    bool finished = false;
    config.frameDelta = [&](float d) {
      if (++frames == 3) std::raise(signal);
      return d;
    };
    config.onFinished = [&](int status) {
      finished = true;
      return status;
    };
    EXPECT_EQ(eng::Application::Run(config), 128 + signal);
    EXPECT_TRUE(finished);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(std::signal(signal, SIG_DFL), &Ignore);
    eng::Application::Reset();
  }
}

}  // namespace
