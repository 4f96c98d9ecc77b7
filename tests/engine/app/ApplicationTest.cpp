#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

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

// What a run is told to use is checked before anything opens.
TEST(Application, AScriptOrSceneThatCannotBeUsedIsRefusedWithTheReason) {
  const std::string folder = testing::TempDir();
  struct Case {
    const char* label;
    std::string script;
    std::string scene;
    std::string message;
  };
  const Case cases[] = {
      // A folder opened as a script used to read as an empty one: exit 0, nothing done.
      {"a folder as the script", folder, "", "embervale: cannot read script '" + folder + "': it is a folder"},
      {"a script that is not there", folder + "/no-such-script.txt", "",
       "embervale: cannot read script '" + folder + "/no-such-script.txt': no such file"},
      {"an unknown start scene", "", "NoSuchScene", "embervale: unknown scene 'NoSuchScene'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::AppConfig config;
    config.headless = true;
    config.scriptPath = c.script;
    config.startScene = c.scene;
    testing::internal::CaptureStderr();
    const int status = eng::Application::Run(config);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, c.message + "\n");
  }
}

}  // namespace
