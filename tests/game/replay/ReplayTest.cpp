/*
 * Holds the replay text format to account in both directions. Parse turns text into a Replay and
 * returns an empty string, or a fault that says why it stopped; Text writes the Replay out again,
 * and CheckBuild compares its version and data hash with the running build. Most inputs are Header
 * plus a few input lines and an end line, so a case differs from a good file in one place. A
 * Replay has to come through Parse before its entries or CheckBuild mean anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "game/replay/Replay.h"

namespace {

// The content is installed before DataHash is asked for, since the hash written here has to match
// the one CheckBuild works out later. Empty data stands for this build's own hash; a caller passes
// another one to pose as a recording made with other tables. The "-" after scene reads back as an
// empty startScene.
std::string Header(const std::string& game = game::Replay::GameVersion(), const std::string& data = "") {
  content::Install();
  return "embervale-replay 1\ngame " + game + "\ndata " + (data.empty() ? game::Replay::DataHash() : data) +
         "\nseed 7\nscene -\ndelta 0.016666668\n";
}

// Nine inputs and the end line. Frames 44 and 50 each carry two inputs, so equal frames must be
// accepted and keep their order. The numbers are spelled as Text spells them, because the test
// compares the whole text character by character.
const char* kBody =
    "0 do scene GamePlay\n"
    "41 pointer 960 540.25\n"
    "42 button left down\n"
    "44 button left up\n"
    "44 key escape\n"
    "50 focus-lost\n"
    "50 delta 0.02\n"
    "51 delta 1.2786354\n"  // a window's first frame
    "60 do hero HeroCard_Drossel_Ismere 2 3\n"
    "end 90 0123456789abcdef\n";

TEST(Replay, WhatIsWrittenReadsBackTheSame) {
  game::Replay r;
  ASSERT_EQ(game::Replay::Parse(Header() + kBody, r), "");
  EXPECT_EQ(r.seed, 7u);
  EXPECT_EQ(r.startScene, "");
  ASSERT_EQ(r.entries.size(), 9u);
  EXPECT_EQ(r.entries[1].input.pointer.y, 540.25f);
  EXPECT_EQ(r.entries[6].delta, 0.02f);
  // The word "do" is not kept: "do hero HeroCard_Drossel_Ismere 2 3" leaves hero, the key, 2 and
  // 3, which makes four.
  EXPECT_EQ(r.entries[8].words.size(), 4u);
  EXPECT_EQ(r.endFrame, 90);
  EXPECT_EQ(r.CheckBuild(), "");
  EXPECT_EQ(r.Text(), Header() + kBody);
  // Floats go through the text to the last bit.
  r.entries[1].input.pointer.x = 1.f / 3;
  game::Replay again;
  ASSERT_EQ(game::Replay::Parse(r.Text(), again), "");
  // An exact comparison on purpose: a third has no finite decimal form, so writing too few digits
  // would read back as a neighbouring float.
  EXPECT_EQ(again.entries[1].input.pointer.x, 1.f / 3);
}

TEST(Replay, EveryKeyIsWrittenUnderANameThatReadsBack) {
  game::Replay r;
  // The end frame limits how many keys fit. Key k is put at frame 10 + k, so 31 keys reach frame
  // 40; with more than that the end must move up, or Parse refuses the text for ending before its
  // last input.
  ASSERT_EQ(game::Replay::Parse(Header() + "end 40 0123456789abcdef\n", r), "");
  for (int k = 0; k < static_cast<int>(eng::KeyCode::Count); ++k) {
    game::Replay::Entry e;
    e.frame = 10 + k;
    e.input.kind = eng::InputEvent::Kind::Key;
    e.input.key = static_cast<eng::KeyCode>(k);
    r.entries.push_back(e);
  }
  game::Replay back;
  ASSERT_EQ(game::Replay::Parse(r.Text(), back), "") << r.Text();
  // Stops the test on a lost entry, since the loop below indexes both lists by the size of the
  // first.
  ASSERT_EQ(back.entries.size(), r.entries.size());
  for (size_t i = 0; i < r.entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.entries[i].input.key, r.entries[i].input.key);
  }
}

// Every kind of bad file gets a fault that says what is wrong, never a replay played wrong.
TEST(Replay, BadFilesAreRefusedWithTheReason) {
  const std::string header = Header();
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  };
  // The NUL case gives its length because a plain literal would be cut at the first NUL: 19
  // characters of first line plus two NULs make 21. A last line without its newline counts as
  // truncated, while whole lines with no end among them give "no end line".
  const Case cases[] = {
      {"empty", "", "empty"},
      {"garbage", "\x89PNG\r\n\x1a\n", "not a replay"},
      {"text", "hello world\n", "not a replay"},
      {"NUL bytes", std::string("embervale-replay 1\n\0\0", 21), "NUL"},
      {"a newer format", "embervale-replay 2\n", "format 2; this game reads format 1"},
      {"cut in the header", "embervale-replay 1\ngame 0.1\n", "truncated"},
      {"cut before the end", header + "0 do scene GamePlay\n41 pointer 960 5", "truncated"},
      {"no end line", header + "0 do scene GamePlay\n", "no end line"},
      {"header out of order", "embervale-replay 1\nseed 7\n", "expected 'game VALUE'"},
      {"a bad seed", "embervale-replay 1\ngame 0.1\ndata 0123456789abcdef\nseed -3\n", "seed"},
      {"a bad data hash", "embervale-replay 1\ngame 0.1\ndata xyz\n", "16 hex"},
      {"frames going back", header + "10 key escape\n9 key escape\nend 20 0123456789abcdef\n", "comes after"},
      {"an end before the last input", header + "30 key escape\nend 20 0123456789abcdef\n", "ends before"},
      {"text after the end", header + "end 20 0123456789abcdef\n5 key space\n", "after the end"},
      {"a pointer off the screen", header + "1 pointer 5000 10\nend 2 0123456789abcdef\n", "1920 x 1080"},
      {"a pointer that is no number", header + "1 pointer nan 10\nend 2 0123456789abcdef\n", "1920 x 1080"},
      {"an unknown input", header + "1 wiggle\nend 2 0123456789abcdef\n", "unknown input 'wiggle'"},
      {"a delta of more than an hour", header + "1 delta 4000\nend 2 0123456789abcdef\n", "delta wants"},
      {"an unknown key", header + "1 key f12\nend 2 0123456789abcdef\n", "key wants"},
      {"a command that writes a file", header + "1 do screenshot /tmp/x.png\nend 2 0123456789abcdef\n",
       "not a command a replay may hold"},
      {"a command that quits", header + "1 do quit\nend 2 0123456789abcdef\n", "not a command"},
      {"a negative frame", header + "-1 key space\nend 2 0123456789abcdef\n", "expected 'FRAME INPUT"},
      {"a huge frame", header + "99999999999 key space\nend 2 0123456789abcdef\n", "expected 'FRAME INPUT"},
      {"a bad end", header + "end 20\n", "expected 'end FRAME HASH'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Replay r;
    const std::string fault = game::Replay::Parse(c.text, r);
    // Looks for a part of the message, so the wording around it may change. A bad file that Parse
    // accepts fails here too, because nothing is found in an empty fault.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

TEST(Replay, ARecordingOfAnotherBuildIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  // Each case changes one value and leaves the other as this build has it, so the reason found can
  // come from that value alone. The foreign hash still has 16 hex digits; otherwise Parse would
  // refuse it first.
  const Case cases[] = {
      {"another version", Header("0.0.9") + "end 1 0123456789abcdef\n", "version 0.0.9"},
      {"other tables", Header(game::Replay::GameVersion(), "0123456789abcdef") + "end 1 0123456789abcdef\n",
       "other tables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Replay r;
    // A recording from another build is well formed, so Parse takes it and the refusal is left to
    // CheckBuild.
    ASSERT_EQ(game::Replay::Parse(c.text, r), "");
    EXPECT_NE(r.CheckBuild().find(c.why), std::string::npos) << r.CheckBuild();
  }
}

}  // namespace
