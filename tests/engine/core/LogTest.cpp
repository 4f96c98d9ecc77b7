// The log remembers the latest messages of each type for the whole run, for listeners that
// come late.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using LogTest = testsupport::EngineFixture;

TEST_F(LogTest, LatestPicksTheNewestOfTheAskedTypes) {
  EXPECT_FALSE(eng::Log::Latest({eng::LogType::Error}).has_value());
  eng::Log::Error("first");
  eng::Log::Exception("second", "at B()");
  eng::Log::Warning("third");
  // "third" is newer than both failures but is a warning, so it must not be picked; among the two
  // asked types, the later message wins.
  auto failure = eng::Log::Latest({eng::LogType::Error, eng::LogType::Exception});
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message, "second");
  EXPECT_EQ(failure->stackTrace, "at B()");
  EXPECT_EQ(failure->type, eng::LogType::Exception);
  EXPECT_EQ(eng::Log::Latest({eng::LogType::Error})->message, "first");
  EXPECT_EQ(eng::Log::Latest({eng::LogType::Warning, eng::LogType::Error})->message, "third");
}

TEST_F(LogTest, EachTypeKeepsItsOwnRecentMessagesSoWarningsCannotPushOutAnError) {
  eng::Log::Error("the one error");
  // Ten more than are kept: the messages run from 0 to kKeptPerType + 9, so 0 to 9 fall out and
  // "noise 10" becomes the oldest left.
  for (size_t i = 0; i < eng::Log::kKeptPerType + 10; ++i) eng::Log::Warning("noise " + std::to_string(i));
  EXPECT_EQ(eng::Log::Latest({eng::LogType::Error})->message, "the one error");
  std::vector<eng::Log::Entry> warnings = eng::Log::Recent(eng::LogType::Warning);
  ASSERT_EQ(warnings.size(), eng::Log::kKeptPerType);
  EXPECT_EQ(warnings.front().message, "noise 10");
  EXPECT_EQ(warnings.back().message, "noise " + std::to_string(eng::Log::kKeptPerType + 9));
  // The count covers every message logged, including the ten no longer kept.
  EXPECT_EQ(eng::Log::Count(eng::LogType::Warning), eng::Log::kKeptPerType + 10);
  EXPECT_EQ(eng::Log::Count(eng::LogType::Error), 1u);
}

TEST_F(LogTest, ClearingForgetsMessagesAndCounts) {
  eng::Log::Error("old");
  // Must empty both the stored messages and the per-type counts, which outlive dropped messages
  // and so need their own reset.
  eng::Log::ClearHistory();
  EXPECT_FALSE(eng::Log::Latest({eng::LogType::Error}).has_value());
  EXPECT_EQ(eng::Log::Count(eng::LogType::Error), 0u);
}

}  // namespace
