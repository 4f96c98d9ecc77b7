/*
 * Runs CheckTables on folders of five small CSV files and compares the status it returns and the
 * report it prints. Most tests copy the sound set, replace or drop one table, write the result to
 * the test's own folder and look for that table's line in the output. The status is 0 for tables
 * that are sound or only draw a warning, 1 when a table has a fault and 2 when the path is not a
 * folder. Since the other tables stay sound, their lines show that one fault does not stop the
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/data/CheckTables.h"

namespace game {
namespace {

// The smallest set that passes, and the base the tests alter. The card, hero and level tables have
// two header lines, the enemy and weapon tables one. The weapon table also has CRLF line ends and
// gives its kind once by name and once as a number, so both spellings are covered.
const std::map<std::string, std::string> kGoodFiles = {
    {"CardData.csv", "h\nh\n1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n2,HeroCard_B,50,100,150,7.5,300,20,40,10,5\n"},
    {"EnemyData.csv", "h\n1,Enemy_Fizzlet,200,25,2.5,10,1\n"},
    {"HeroData.csv", "h\nh\n1,HeroCard_A,300,20,30,0,20,0,25\n"},
    {"WeaponData.csv", "h\r\n1,weapon_LongRange_Garrow,Cannon,30,6,1.2\r\n2,4,Gun,10,9,8\r\n"},
    {"GameLevelData.csv", "h\nh\n1,1,5,4,8,1,3,x,y,10,5,9,100,0,0,0,0\n"},
};

// A fresh folder under the system's temporary folder, removed with the fixture.
class CheckTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests and parallel runs out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("embervale_check_tables_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // A run that was cut short may have left a folder of this name, and an old file in it could
    // hide a missing one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::map<std::string, std::string>& files) {
    // Binary mode keeps the \r\n ends and the odd bytes as written. Existing files are overwritten
    // but none are deleted, and each stream closes at the end of its statement, so the text is on
    // disk before the check reads it.
    for (const auto& [name, text] : files) std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Returns the status and hands the printed text back through output, replacing what was there.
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
  // Compared whole, which fixes the order of the tables and the singular for a count of one. The
  // two weapon records also show that CRLF ends are read.
  EXPECT_EQ(output,
            "CardData.csv: 2 records\n"
            "EnemyData.csv: 1 record\n"
            "HeroData.csv: 1 record\n"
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
    // A new copy for each case, so that the table spoiled by the case before is sound again when
    // the set is written.
    auto files = kGoodFiles;
    files[c.file] = c.text;
    Write(files);
    std::string output;
    EXPECT_EQ(Check(output), 1);
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
    // The other four tables are still checked and counted.
    size_t lines = 0;
    // One line for each table, the faulty one included: five line ends mean that no table was
    // passed over and that a fault prints a single line.
    for (char ch : output) lines += ch == '\n';
    EXPECT_EQ(lines, 5u) << output;
  }
}

TEST_F(CheckTablesTest, MissingFileIsAFault) {
  auto files = kGoodFiles;
  // Leaving it out of the map is enough, because the folder is new and holds no earlier copy.
  files.erase("HeroData.csv");
  Write(files);
  std::string output;
  EXPECT_EQ(Check(output), 1);
  // The message is checked in two parts because the path between them changes from run to run.
  EXPECT_NE(output.find("HeroData.csv: hero table: cannot read "), std::string::npos) << output;
  EXPECT_NE(output.find("(missing or not a file)"), std::string::npos) << output;
  EXPECT_NE(output.find("CardData.csv: 2 records"), std::string::npos) << output;
}

TEST_F(CheckTablesTest, WhatTheImportTakesOnTrustIsAFaultOrAWarning) {
  struct Case {
    const char* label;
    std::string file;
    // A std::string, because one case has a NUL byte inside its text; a plain C string would end
    // there and lose the rest of the row.
    std::string text;
    // 1 for a fault, 0 for the rows that only draw a warning: extra columns are reported but the
    // table still counts as sound.
    int status;
    std::string line;  // printed for that file
  };
  const std::vector<Case> cases = {
      // Each of these passed without a word.
      {"an empty table", "CardData.csv", "", 1, "CardData.csv: card table: no records (the file is empty)\n"},
      {"a header alone", "CardData.csv", "h\nh\n", 1,
       "CardData.csv: card table: no records after its 2 header lines\n"},
      {"one header line alone", "EnemyData.csv", "h\n", 1,
       "EnemyData.csv: enemy table: no records after its 1 header line\n"},
      {"a NUL byte in a name", "EnemyData.csv", std::string("h\n1,Enemy_") + '\0' + "Fizzlet,200,25,2.5,10,1\n", 1,
       "EnemyData.csv: enemy table, line 2, column 2 (name): a NUL byte in the text, found "
       "\"Enemy_\\x00Fizzlet\"\n"},
      {"a name that is not UTF-8", "CardData.csv", "h\nh\n1,HeroCard_\xff,50,100,150,7.5,300,20,40,10,5\n", 1,
       "CardData.csv: card table, line 3, column 2 (Name): text that is not UTF-8, found \"HeroCard_\\xff\"\n"},
      {"a header that is not UTF-8", "CardData.csv", "h\n\xe7\xac,x\n1,HeroCard_A,50,100,150,7.5,300,20,40,10,5\n", 1,
       "CardData.csv: card table, line 2, column 1: text that is not UTF-8, found \"\\xe7\\xac\"\n"},
      {"negative health", "EnemyData.csv", "h\n1,Enemy_Fizzlet,-200,25,2.5,10,1\n", 1,
       "EnemyData.csv: enemy table, line 2, column 3 (health): expected a value above 0, found -200\n"},
      {"no health", "HeroData.csv", "h\nh\n1,HeroCard_A,0,20,30,0,20,0,25\n", 1,
       "HeroData.csv: hero table, line 3, column 3 (health): expected a value above 0, found 0\n"},
      {"negative speed", "EnemyData.csv", "h\n1,Enemy_Fizzlet,200,25,-2.5,10,1\n", 1,
       "EnemyData.csv: enemy table, line 2, column 5 (moveSpeed): expected a value of 0 or more, found -2.5\n"},
      {"a negative price", "CardData.csv", "h\nh\n1,HeroCard_A,-50,100,150,7.5,300,20,40,10,5\n", 1,
       "CardData.csv: card table, line 3, column 3 (Cost_Summon): expected a value of 0 or more, found -50\n"},
      {"a negative projectile speed", "WeaponData.csv", "h\n1,4,Gun,10,9,-8\n", 1,
       "WeaponData.csv: weapon table, line 2, column 6 (moveSpeed): expected a value of 0 or more, found -8\n"},
      {"a longest interval below the shortest", "GameLevelData.csv", "h\nh\n1,1,5,8,4,1,3,x,y,10,5,9,100,0,0,0,0\n", 1,
       "GameLevelData.csv: level table, line 3, column 5 (maxTime): expected at least minTime (8, column 4), "
       "found 4\n"},
      {"extra columns are ignored, with a word", "CardData.csv",
       "h\nh\n1,HeroCard_A,50,100,150,7.5,300,20,40,10,5,note\n2,HeroCard_B,50,100,150,7.5,300,20,40,10,5\n", 0,
       "CardData.csv: 2 records; warning: line 3 has 12 columns where the card table reads 11 (the rest are "
       "ignored)\n"},
      {"on several lines", "EnemyData.csv", "h\n1,Enemy_A,200,25,2.5,10,1,x\n2,Enemy_B,200,25,2.5,10,1,x,y\n", 0,
       "EnemyData.csv: 2 records; warning: 2 lines have more columns than the enemy table reads (7), the first "
       "is line 2 with 8 (the rest are ignored)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto files = kGoodFiles;
    files[c.file] = c.text;
    Write(files);
    std::string output;
    EXPECT_EQ(Check(output), c.status);
    // Searched for and not compared whole, since the four sound tables print their own lines
    // around it.
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
  }
}

TEST_F(CheckTablesTest, APathThatIsNoFolderIsOneClearMessage) {
  // It used to say "cannot read .../CardData.csv/CardData.csv" five times.
  Write(kGoodFiles);
  struct Case {
    std::string path;
    std::string message;
  };
  // The first path does not exist and the second is a file written above, so a missing folder and
  // a path of the wrong kind get different messages.
  const Case cases[] = {
      {(dir_ / "nowhere").string(), (dir_ / "nowhere").string() + ": no such folder"},
      {(dir_ / "CardData.csv").string(), (dir_ / "CardData.csv").string() + ": not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::ostringstream out;
    // 2 sets a wrong path apart from a fault in a table, which gives 1.
    EXPECT_EQ(CheckTables(c.path, out), 2);
    // Equality, not a search: the check must stop at the path and print nothing for the five
    // tables.
    EXPECT_EQ(out.str(), c.message + " (--check-tables wants the folder that holds the five tables)\n");
  }
}

}  // namespace
}  // namespace game
