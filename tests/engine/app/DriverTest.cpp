/*
 * Feeds small scripts to the driver and checks what they do to the clock, the input state, the
 * dump and the exit status. The fixture's Run wraps a script in a stream and passes it to
 * Driver::Run with a host that steps the world by 1/60 s and counts the frames. Output and errors
 * gather in two streams that outlive a single Run, as do the frame count and the input state, so
 * tests reset what they compare. The last tests need no engine and call the number parser and the
 * word splitter directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

class DriverTest : public testsupport::EngineFixture {
 protected:
  // The lambda keeps only the this pointer, so it may name frames although that member is declared
  // later: it is read when a script runs, after construction.
  eng::Driver::Host host{[this] {
    ++frames;
    eng::World::RunFrame(1.f / 60);
    eng::Input::EndFrame();
    return true;
  }};
  int frames = 0;
  // Both streams keep growing over several Runs in one test. A test that parses the whole of out
  // as JSON must therefore print nothing but one dump.
  std::ostringstream out, err;
  // Each call reads from a new stream, so the line numbers in faults start at 1 again.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return eng::Driver::Run(in, host, out, err);
  }
};

TEST_F(DriverTest, FramesAndDumpReportClockAndTaggedObjects) {
  auto* tagged = eng::GameObject::Create("Sun");
  tagged->tag = "UISun";
  tagged->transform().SetLocalPosition({1.5f, -2, 0});
  eng::GameObject::Create("plain");
  ASSERT_EQ(Run("# a comment\nframes 60   # trailing comment\n\ndump\n"), 0) << err.str();
  auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["frame"], 60);
  // 60 frames of 1/60 s make 1 s; the tolerance allows for the rounding of adding float steps.
  EXPECT_NEAR(j["time"].get<double>(), 1.0, 1e-4);
  EXPECT_EQ(j["timeScale"], 1.0);
  // Two objects were created but only the one with a tag is listed.
  ASSERT_EQ(j["objects"].size(), 1u);
  EXPECT_EQ(j["objects"][0]["name"], "Sun");
  EXPECT_EQ(j["objects"][0]["x"], 1.5);
}

TEST_F(DriverTest, BadLinesStopWithStatusTwoAndNameTheLine) {
  struct Case {
    std::string script;
    const char* fault;
  };
  // The first script runs a good line before the bad one, which shows that the count includes
  // lines already done. The script with a NUL gives its length, 14, because a plain literal would
  // end at the NUL and leave the valid "frames 5". The literal with \xff is split because the
  // following 'a' is a hex digit and would be taken into the escape.
  const Case cases[] = {
      {"frames 1\nfram 2\n", "line 2: unknown command 'fram'"},
      {"frames -3\n", "line 1: frames wants a whole number"},
      {"frames 2x\n", "line 1: frames wants a whole number"},
      {"seconds\n", "line 1: expected: seconds S"},
      {"seconds 1e6\n", "line 1: seconds wants a number from 0 to 86400, not '1e6'"},
      {"seconds -1\n", "line 1: seconds wants a number from 0 to 86400, not '-1'"},
      {"press middle\n", "line 1: button must be left or right"},
      {"timescale -1\n", "line 1: timescale wants 0 (pause) or a number from 0.01 to 100, not '-1'"},
      {"timescale 1e4\n", "line 1: timescale wants 0 (pause) or a number from 0.01 to 100, not '1e4'"},
      {"timescale 1e-30\n", "line 1: timescale wants 0 (pause) or a number from 0.01 to 100, not '1e-30'"},
      {"scene NoSuchScene\n", "line 1: no scene named 'NoSuchScene'"},
      {"scene 999\n", "line 1: no scene with build index 999"},
      {"pointer-screen 5000 3\n", "line 1: pointer-screen wants a point"},
      {"dump extra\n", "line 1: expected: dump"},
      {"seconds 0x10\n", "line 1: seconds wants a number from 0 to 86400, not '0x10'"},
      {std::string("frames 5\0junk\n", 14), "line 1: frames wants a whole number >= 0, not '5\\x00junk'"},
      {"hover \"Card A\n", "line 1: a double quote is not closed"},
      {"fr\xff"
       "ames 1\n",
       "line 1: unknown command 'fr\\xffames'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Without this the text of an earlier case would still be there, and a search could match the
    // wrong fault.
    err.str("");
    EXPECT_EQ(Run(c.script), 2);
    EXPECT_NE(err.str().find(c.fault), std::string::npos) << err.str();
  }
}

// At scale 1, one second takes 60 frames. At scale 10 each frame moves the game clock by 10/60 s,
// so 5 s take 30 frames. At scale 0 game time stands still, so 0.5 s is counted in real time: 30
// frames again, and the scale stays 0 afterwards.
TEST_F(DriverTest, SecondsCountGameTimeAndRealTimeWhilePaused) {
  ASSERT_EQ(Run("seconds 1\n"), 0);
  EXPECT_EQ(frames, 60);
  eng::Time::SetTimeScale(10);
  frames = 0;
  ASSERT_EQ(Run("seconds 5\n"), 0);
  EXPECT_EQ(frames, 30);
  frames = 0;
  ASSERT_EQ(Run("timescale 0\nseconds 0.5\n"), 0);
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(DriverTest, SecondsStopsWhenTheClockRunsFarTooSlowly) {
  // The game may set any scale (its speed slider near zero); before the limit, seconds ran
  // for ever at this one.
  eng::Time::SetTimeScale(1e-30f);
  EXPECT_EQ(Run("seconds 1\n"), 2);
  // At scale 0.01, 1 s of game time is 100 s of frames, 100 * 60 = 6000, and the run gives up one
  // frame later. The scale is set through Time because the timescale command refuses a value this
  // small.
  EXPECT_EQ(frames, 6001) << "as many frames as 1 s takes at the driver's smallest scale";
  EXPECT_NE(err.str().find("line 1: seconds 1: the game clock runs too slowly (time scale 1e-30); stopped after "
                           "6001 frames with 1 s to go"),
            std::string::npos)
      << err.str();
}

TEST_F(DriverTest, PointerAndButtonsFeedInput) {
  auto* cam = eng::GameObject::Create("cam");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>();
  ASSERT_EQ(Run("pointer 0 0\npress\n"), 0) << err.str();
  // The camera looks at the world origin, so the world point 0 0 lands in the middle of a 1920 by
  // 1080 screen.
  EXPECT_NEAR(eng::Input::mousePosition().x, 960, 1e-3);
  EXPECT_NEAR(eng::Input::mousePosition().y, 540, 1e-3);
  // A press that names no button means the left one, and it stays down into the next Run until
  // released.
  EXPECT_TRUE(eng::Input::GetMouseButton(eng::Input::kLeft));
  ASSERT_EQ(Run("release left\npointer-screen 10 20\npress right\n"), 0);
  EXPECT_FALSE(eng::Input::GetMouseButton(eng::Input::kLeft));
  EXPECT_TRUE(eng::Input::GetMouseButton(eng::Input::kRight));
  EXPECT_EQ(eng::Input::mousePosition(), (eng::Vector2{10, 20}));
}

TEST_F(DriverTest, GameSectionsJoinTheDumpAndCommandsCanBeAdded) {
  eng::Driver::AddDumpSection("testSection", [] { return nlohmann::json{{"sun", 200}}; });
  // The command reports success by returning an empty string. A quoted argument arrives as one
  // word, so a[0] holds both words.
  eng::Driver::RegisterCommand("echo", "echo WORD", [this](const std::vector<std::string>& a) {
    out << (a.empty() ? "" : a[0]) << "\n";
    return std::string();
  });
  ASSERT_EQ(Run("echo \"two words\"\ndump\n"), 0);
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  // Reading by lines relies on the dump being a single line of JSON after the echoed text.
  std::getline(lines, second);
  EXPECT_EQ(first, "two words");
  EXPECT_EQ(nlohmann::json::parse(second)["testSection"]["sun"], 200);
  // Sections can be taken out again (the game's own stay in place).
  eng::Driver::RemoveDumpSection("testSection");
  EXPECT_FALSE(eng::Driver::Dump().contains("testSection"));
}

TEST(DriverParse, NumbersAreDecimalAndTheWholeWord) {
  struct Case {
    std::string word;
    bool isFloat;
    float asFloat;
    bool isInt;
    long long asInt;
  };
  // The expected numbers count only where the matching flag is true; the zeros beside a false flag
  // are fillers. The twenty nines fit a float as about 1e20 but exceed the largest long long,
  // about 9.2e18, so only ParseFloat takes them. 1e999 is too large even for a float.
  const Case cases[] = {
      {"16", true, 16, true, 16},
      {"+2", true, 2, true, 2},
      {"-0.5", true, -0.5f, false, 0},
      {"1e3", true, 1000, false, 0},
      {".25", true, 0.25f, false, 0},
      // strtof read these as 16, and the NUL ended the word early.
      {"0x10", false, 0, false, 0},
      {std::string("5\0junk", 6), false, 0, false, 0},
      {"5 ", false, 0, false, 0},
      {" 5", false, 0, false, 0},
      {"nan", false, 0, false, 0},
      {"inf", false, 0, false, 0},
      {"1e999", false, 0, false, 0},
      {"++1", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"99999999999999999999", true, 1e20f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.word + "'");
    // No case expects -7, so a parser that reports success without storing a value is caught.
    float f = -7;
    long long i = -7;
    EXPECT_EQ(eng::Driver::ParseFloat(c.word, f), c.isFloat);
    EXPECT_EQ(eng::Driver::ParseInt(c.word, i), c.isInt);
    if (c.isFloat) {
      EXPECT_FLOAT_EQ(f, c.asFloat);
    }
    if (c.isInt) {
      EXPECT_EQ(i, c.asInt);
    }
  }
}

TEST(DriverSplit, QuotesGroupWords) {
  EXPECT_EQ(eng::Driver::Split("  hover  \"Card A\" x\t"), (std::vector<std::string>{"hover", "Card A", "x"}));
  EXPECT_TRUE(eng::Driver::Split("   ").empty());
  // A '#' inside quotes is part of the word; outside, it starts the comment.
  EXPECT_EQ(eng::Driver::Split("hover \"Card #2\" # the second"), (std::vector<std::string>{"hover", "Card #2"}));
}

}  // namespace
