/*
 * Checks how logged failures reach an on-screen label. Make builds a label reading "ready" and a
 * handler pointing at it. The tests then log through eng::Log and compare the label's text, so an
 * unchanged "ready" means that nothing was shown. Failures logged before the handler exists count
 * too, because the latest one appears once it is created.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/diagnostics/Exception_handle.h"
#include "support/EngineFixture.h"

namespace {

class Exception_handleTest : public testsupport::EngineFixture {
 protected:
  // The switch and the label are set before EndBuild, because a switch flipped after the build has
  // no effect.
  game::Exception_handle* Make(bool on) {
    eng::World::BeginBuild();
    label = eng::GameObject::Create("ExceptionLogText")->AddComponent<eng::Text>();
    label->text = "ready";
    handler = eng::GameObject::Create("ExceptionLog")->AddComponent<game::Exception_handle>();
    handler->IsHandler = on;
    handler->exepat_txt = label;
    eng::World::EndBuild();
    return handler;
  }
  eng::Text* label = nullptr;
  game::Exception_handle* handler = nullptr;
};

TEST_F(Exception_handleTest, FailuresReplaceTheLabelWithMessageAndTrace) {
  Make(true);
  struct Case {
    eng::LogType type;
    const char* name;
  } cases[] = {
      {eng::LogType::Error, "Error"}, {eng::LogType::Assert, "Assert"}, {eng::LogType::Exception, "Exception"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::Message(c.type, "boom", "at Foo()");
    // The literal is split before "at Foo()" for a reason: a hex escape takes in every hex digit
    // that follows, so \xBD directly before the a would be read as one longer escape.
    EXPECT_EQ(label->text, std::string("LogType:") + c.name +
                               "\n[exception message]:boom\n[stack trace]\xEF\xBF\xBD\xEF\xBF\xBD"
                               "at Foo()");
  }
}

TEST_F(Exception_handleTest, WarningsAndMessagesLeaveTheLabelAlone) {
  Make(true);
  eng::Log::Warning("careful");
  eng::Log::Info("hello");
  EXPECT_EQ(label->text, "ready");
}

TEST_F(Exception_handleTest, AnEmptyTraceStillShowsAllThreeLabels) {
  Make(true);
  eng::Log::Error("lost");
  EXPECT_EQ(label->text, "LogType:Error\n[exception message]:lost\n[stack trace]\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(Exception_handleTest, TheSwitchIsReadOnlyAtCreation) {
  Make(false);
  handler->IsHandler = true;
  eng::Log::Error("ignored");
  EXPECT_EQ(label->text, "ready");
}

TEST_F(Exception_handleTest, ADestroyedLogStopsListening) {
  Make(true);
  // The frame lets the destruction take effect before the next error is logged. The label belongs
  // to another object, so it can still be read.
  eng::Object::Destroy(&handler->gameObject());
  Frames(1);
  eng::Log::Error("after");
  EXPECT_EQ(label->text, "ready");
}

// Of the three early messages the exception wins: it came after the error, and the later warning
// does not count as a failure. Once the handler exists, the next error replaces it as usual.
TEST_F(Exception_handleTest, ALabelCreatedLaterShowsTheLatestFailureOfTheRun) {
  eng::Log::Error("before any label");
  eng::Log::Exception("the latest", "at Build()");
  eng::Log::Warning("not a failure");
  Make(true);
  EXPECT_EQ(label->text, game::Exception_handle::Format("the latest", "at Build()", eng::LogType::Exception));
  eng::Log::Error("after");
  EXPECT_EQ(label->text, game::Exception_handle::Format("after", "", eng::LogType::Error));
}

TEST_F(Exception_handleTest, ASwitchedOffLogShowsNoEarlierFailureEither) {
  eng::Log::Error("before");
  Make(false);
  EXPECT_EQ(label->text, "ready");
}

TEST_F(Exception_handleTest, ExceptionsEscapingAHookAreShown) {
  Make(true);
  struct Thrower : eng::Component {
    void Update() override { throw std::runtime_error("kaput"); }
  };
  eng::GameObject::Create("Thrower")->AddComponent<Thrower>();
  Frames(1);
  // rfind with position 0 tests for a prefix. Only the type and the thrown text are checked, as
  // the rest of the label is not fixed by this test.
  EXPECT_EQ(label->text.rfind("LogType:Exception", 0), 0u);
  EXPECT_NE(label->text.find("kaput"), std::string::npos);
}

}  // namespace
