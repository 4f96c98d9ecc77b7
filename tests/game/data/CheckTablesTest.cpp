#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/data/CheckTables.h"

namespace game {
namespace {

const std::map<std::string, std::string> kGoodFiles = {
    {"CardData.csv", "h\nh\n1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n2,HeroCard_B,50,100,150,7.5,300,20,40,10,5\n"},
    {"EnemyData.csv", "h\n1,Enemy_Fizzlet,200,25,2.5,10,1\n"},
    {"HeroData.csv", "h\nh\n"},
    {"WeaponData.csv", "h\r\n1,weapon_LongRange_Garrow,Cannon,30,6,1.2\r\n2,4,Gun,10,9,8\r\n"},
    {"GameLevelData.csv", "h\nh\n1,1,5,4,8,1,3,x,y,10,5,9,100,0,0,0,0\n"},
};

// A fresh folder under the system's temporary folder, removed with the fixture.
class CheckTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("embervale_check_tables_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  int Check(std::string& output) {
    std::ostringstream out;
    const int result = CheckTables(dir_.string(), out);
    output = out.str();
    return result;
  }

  std::filesystem::path dir_;
};

TEST_F(CheckTablesTest, SoundTablesPrintTheirRecordCounts) {
  Write(kGoodFiles);
  std::string output;
  EXPECT_EQ(Check(output), 0);
  EXPECT_EQ(output,
            "CardData.csv: 2 records\n"
            "EnemyData.csv: 1 record\n"
            "HeroData.csv: 0 records\n"
            "WeaponData.csv: 2 records\n"
            "GameLevelData.csv: 1 record\n");
}

TEST_F(CheckTablesTest, EachFaultyTableIsReportedAndTheOthersStillChecked) {
  struct Case {
    std::string file;
    std::string text;
    std::string line;  // the line printed for that file
  };
  const std::vector<Case> cases = {
      {"CardData.csv", "h\nh\n1,HeroCard_A,50,100,150,7.5,300,20,40,10\n",
       "CardData.csv: card table, line 3, column 11 (SkillDuration): expected a decimal number, but the line has "
       "only 10 columns\n"},
      {"EnemyData.csv", "h\n1,Enemy_Fizzlet,200,25,fast,10,1\n",
       "EnemyData.csv: enemy table, line 2, column 5 (moveSpeed): expected a decimal number, found \"fast\"\n"},
      {"WeaponData.csv", "h\n1,WEAPON_LONGRANGE_GARROW,Cannon,30,6,1.2\n",
       "WeaponData.csv: weapon table, line 2, column 2 (weaponType): expected a weapon kind (a WeaponType name "
       "such as weapon_Melee_拳, or a number from 0 to 8), found \"WEAPON_LONGRANGE_GARROW\"\n"},
      {"GameLevelData.csv", "h\nh\n1,1,5,4,8,1,3,x,y,10,5,9,100,0,0,0,0\n\n",
       "GameLevelData.csv: level table, line 4, column 2 (name): expected a whole number, but the line is "
       "blank\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto files = kGoodFiles;
    files[c.file] = c.text;
    Write(files);
    std::string output;
    EXPECT_EQ(Check(output), 1);
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    // The other four tables are still checked and counted.
    size_t lines = 0;
    for (char ch : output) lines += ch == '\n';
    EXPECT_EQ(lines, 5u) << output;
  }
}

TEST_F(CheckTablesTest, MissingFileIsAFault) {
  auto files = kGoodFiles;
  files.erase("HeroData.csv");
  Write(files);
  std::string output;
  EXPECT_EQ(Check(output), 1);
  EXPECT_NE(output.find("HeroData.csv: hero table: cannot read "), std::string::npos) << output;
  EXPECT_NE(output.find("(missing or not a file)"), std::string::npos) << output;
  EXPECT_NE(output.find("CardData.csv: 2 records"), std::string::npos) << output;
}

TEST_F(CheckTablesTest, MissingFolderFailsEveryTable) {
  std::ostringstream out;
  EXPECT_EQ(CheckTables((dir_ / "nowhere").string(), out), 1);
  size_t faults = 0;
  for (size_t at = 0; (at = out.str().find("cannot read", at)) != std::string::npos; ++at) ++faults;
  EXPECT_EQ(faults, 5u) << out.str();
}

}  // namespace
}  // namespace game
