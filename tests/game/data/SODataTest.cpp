/*
 * Checks what UpdateData does to a table's rows and to the log, with a source text assigned and
 * without one.
 */
#include <gtest/gtest.h>

#include "game/audio/SOData_Audio.h"
#include "game/data/SOData.h"
#include "game/data/SOData_EnemyData.h"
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

TEST_F(SODataTest, RefreshingATableReadsItsFileAndAnUnassignedOneKeepsItsRows) {
  game::SOData_EnemyData table;
  table.SetDataFile("id,name,health,attack,moveSpeed,attackScore,attackEnergy\n1,Enemy_Fizzlet,200,20,2.5,10,2\n");
  table.UpdateData();
  EXPECT_TRUE(logs.empty());
  ASSERT_EQ(table.RecordCount(), 1u);
  table.ClearDataFile();
  table.UpdateData();
  // The log was empty after the first refresh, so both entries come from the second, which had no
  // text to read and left the row alone.
  EXPECT_EQ(logs.size(), 2u) << "said that no file is assigned";
  EXPECT_EQ(table.RecordCount(), 1u);
}

}  // namespace
