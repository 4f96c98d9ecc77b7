/*
 * Checks that updating an audio catalogue with no CSV assigned logs exactly an error and then a
 * warning, in that order, and carries on without throwing.
 */
#include <gtest/gtest.h>

#include "game/audio/SOData_Audio.h"
#include "game/manager/SOData.h"
#include "support/EngineFixture.h"

namespace {

class SODataTest : public testsupport::EngineFixture {};

TEST_F(SODataTest, RefreshingWithoutAFileSaysSoTwice) {
  game::SOData_Audio catalogue;
  catalogue.UpdateData();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].type, eng::LogType::Error);
  EXPECT_EQ(logs[0].message, "未能加载 CSV 文件，请检查路径和文件名称是否正确！");
  EXPECT_EQ(logs[1].type, eng::LogType::Warning);
  EXPECT_EQ(logs[1].message, "No CSV file assigned.");
}

}  // namespace
