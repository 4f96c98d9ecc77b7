/*
 * Checks the two hooks a replay is built on: the input recorder with its lock, and the driver's
 * observer of commands. Both hooks are global and their callbacks write to vectors local to a
 * test, so each test clears its hook before it returns.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

class InputRecordingTest : public testsupport::EngineFixture {};

// What a replay needs: every feed seen in order, and a locked input that only Apply reaches.
TEST_F(InputRecordingTest, TheRecorderSeesEveryFeedAndALockKeepsAllButApplyOut) {
  std::vector<eng::InputEvent> seen;
  eng::Input::SetRecorder([&](const eng::InputEvent& e) { seen.push_back(e); });
  eng::Input::SetPointer({100, 200});
  eng::Input::SetButton(eng::Input::kLeft, true);
  eng::Input::PressKey(eng::KeyCode::Escape);
  eng::Input::LoseFocus();
  eng::Input::SetButton(7, true);  // no such button: not a feed
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, eng::InputEvent::Kind::Pointer);
  EXPECT_EQ(seen[0].pointer.y, 200);
  EXPECT_EQ(seen[1].kind, eng::InputEvent::Kind::Button);
  EXPECT_TRUE(seen[1].down);
  EXPECT_EQ(seen[2].key, eng::KeyCode::Escape);
  EXPECT_EQ(seen[3].kind, eng::InputEvent::Kind::FocusLost);
  // Ending the frame clears the focus loss fed above, so the FocusLost check below answers only
  // for the locked call. The left button stays held across it.
  eng::Input::EndFrame();

  eng::Input::SetLocked(true);
  eng::Input::SetPointer({5, 5});
  eng::Input::SetButton(eng::Input::kLeft, false);
  eng::Input::PressKey(eng::KeyCode::Space);
  eng::Input::LoseFocus();
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(eng::Input::mousePosition().x, 100);
  EXPECT_TRUE(eng::Input::GetMouseButton(eng::Input::kLeft));
  EXPECT_FALSE(eng::Input::GetKeyDown(eng::KeyCode::Space));
  EXPECT_FALSE(eng::Input::FocusLost());
  // Apply passes the lock and changes the button state, and the recorder is told of it too.
  eng::Input::Apply({eng::InputEvent::Kind::Button, {}, eng::Input::kLeft, false});
  EXPECT_TRUE(eng::Input::GetMouseButtonUp(eng::Input::kLeft));
  EXPECT_EQ(seen.size(), 5u);
  eng::Input::SetLocked(false);
  eng::Input::SetRecorder(nullptr);
}

TEST_F(InputRecordingTest, TheDriversObserverSeesCommandsThatRanWithTheirFrame) {
  std::vector<std::pair<std::string, int>> seen;
  eng::Driver::SetObserver([&](const std::vector<std::string>& w, int frame) {
    seen.push_back({w.empty() ? "" : w[0], frame});
  });
  // One call of the host runs one whole frame, so "frames 3" moves the frame count from 0 to 3.
  eng::Driver::Host host{[] {
    eng::World::RunFrame(1.f / 60);
    eng::Input::EndFrame();
    return true;
  }};
  std::ostringstream out;
  EXPECT_EQ(eng::Driver::Execute("frames 3", host, out), "");
  EXPECT_EQ(eng::Driver::Execute("press", host, out), "");
  EXPECT_NE(eng::Driver::Execute("frames x", host, out), "");  // a fault is not seen
  eng::Driver::SetObserver(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  // The frame reported is the one the command started at: "frames" gives 0 although three frames
  // ran, and "press" gives 3.
  EXPECT_EQ(seen[0], (std::pair<std::string, int>{"frames", 0}));
  EXPECT_EQ(seen[1], (std::pair<std::string, int>{"press", 3}));
}

}  // namespace
