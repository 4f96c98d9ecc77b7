/*
 * Checks that a folder of CSV tables can replace the built-in game tables, and that a folder with
 * a fault leaves them as they were. SetUp writes the embedded tables to a temporary folder plus a
 * second copy beside them. A test spoils or edits the first copy and loads it. The loaded tables
 * are shared by the whole process, so TearDown loads the second copy before deleting the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "engine/core/Embedded.h"
#include "game/data/GameTables.h"
#include "game/data/TablesFolder.h"
#include "game/replay/Replay.h"

namespace {

namespace fs = std::filesystem;

// A folder holding the shipped tables, to change one file of.
class TablesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content::Install();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("embervale-tables-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (const char* name : {"CardData.csv", "EnemyData.csv", "HeroData.csv", "WeaponData.csv", "GameLevelData.csv"})
      Write(name, std::string(*eng::Embedded::Find(std::string("data/") + name)));
    // The spare copy lies inside dir_ and exists before the loop below runs, so the loop has to
    // skip directories and copy regular files alone.
    shipped_ = dir_ / "shipped";
    fs::create_directories(shipped_);
    for (auto& e : fs::directory_iterator(dir_))
      if (e.is_regular_file()) fs::copy_file(e.path(), shipped_ / e.path().filename());
  }
  void TearDown() override {
    // The shipped tables back in place for the tests that follow in this process.
    std::ostringstream report;
    EXPECT_EQ(game::UseTablesFolder(shipped_.string(), report), "") << report.str();
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_, shipped_;
};

TEST_F(TablesFolderTest, ADesignersTablesTakeThePlaceOfTheShippedOnes) {
  const std::string shippedHash = game::Replay::DataHash();
  const int shippedHealth = game::GameTables::Get().enemyData.FindByName("Enemy_Fizzlet")->health;
  std::string enemies = Read("EnemyData.csv");
  // The trailing comma makes the whole health field match: a health of 20 would not match a row
  // that holds 200.
  const std::string row = "1,Enemy_Fizzlet," + std::to_string(shippedHealth) + ",";
  // Stops here if the row is absent, since replace with npos as its position would throw.
  ASSERT_NE(enemies.find(row), std::string::npos);
  enemies.replace(enemies.find(row), row.size(), "1,Enemy_Fizzlet,999,");
  Write("EnemyData.csv", enemies);
  std::ostringstream report;
  ASSERT_EQ(game::UseTablesFolder(dir_.string(), report), "") << report.str();
  EXPECT_EQ(game::GameTables::Get().enemyData.FindByName("Enemy_Fizzlet")->health, 999);
  EXPECT_NE(game::Replay::DataHash(), shippedHash);
}

TEST_F(TablesFolderTest, AFaultyFolderChangesNothing) {
  const std::string shippedHash = game::Replay::DataHash();
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"a table missing", [&] { fs::remove(dir_ / "HeroData.csv"); }},
      {"a table with a fault", [&] { Write("EnemyData.csv", "id,name,health\n1,Enemy_Fizzlet,lots\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    std::ostringstream report;
    // A refusal comes back as text containing "not replaced", with details in the report, while an
    // unchanged hash shows the old tables are still in use.
    EXPECT_NE(game::UseTablesFolder(dir_.string(), report).find("not replaced"), std::string::npos);
    EXPECT_FALSE(report.str().empty());
    EXPECT_EQ(game::Replay::DataHash(), shippedHash);
    // Puts all five tables back before the next case. Without it HeroData.csv would still be
    // missing in the second case, which would then fail for the first case's reason.
    for (auto& e : fs::directory_iterator(shipped_))
      fs::copy_file(e.path(), dir_ / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  std::ostringstream report;
  EXPECT_NE(game::UseTablesFolder((dir_ / "none").string(), report), "");
}

}  // namespace
