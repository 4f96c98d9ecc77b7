// The battle's own driver commands, checked against the field before they act.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/app/Driver.h"
#include "engine/core/Scene.h"
#include "support/BattleFixture.h"

namespace {

class BattleDriverCommands : public testsupport::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Run("scene GamePlay\nframes 2");
  }
  std::string Execute(const std::string& line) {
    std::ostringstream out;
    return eng::Driver::Execute(line, host, out);
  }
  size_t EnemiesOnTheField() { return eng::Driver::Dump({"enemies"})["enemies"].size(); }
};

TEST_F(BattleDriverCommands, EnemyArgumentsAreCheckedAgainstTheField) {
  struct Case {
    const char* line;
    const char* fault;  // "" for a line that sends the enemy
  };
  // Far out, the physics grid had no integer cell for the enemy; left of the defended line it
  // walked for ever and the battle never ended.
  const Case cases[] = {
      {"enemy Enemy_Fizzlet 1 1e30", "X must be a number from -5.45 (the defended line) to 12, not '1e30'"},
      {"enemy Enemy_Fizzlet 1 -1e30", "X must be a number from -5.45 (the defended line) to 12, not '-1e30'"},
      {"enemy Enemy_Fizzlet 1 nan", "X must be a number from -5.45 (the defended line) to 12, not 'nan'"},
      {"enemy Enemy_Fizzlet 1 12.5", "X must be a number from -5.45 (the defended line) to 12, not '12.5'"},
      {"enemy Enemy_Fizzlet 6", "ROW must be 0 to 5, not '6'"},
      {"enemy Enemy_Fizzlet -1 0", "ROW must be 0 to 5, not '-1'"},
      {"enemy Enemy_Nobody 1", "unknown enemy key 'Enemy_Nobody'"},
      {"enemy Enemy_Fizzlet", "usage: enemy KEY ROW [X]"},
      {"enemy Enemy_Fizzlet 1 12", ""},
      {"enemy Enemy_Fizzlet 1 -5.45", ""},
      {"enemy Enemy_Fizzlet 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const size_t before = EnemiesOnTheField();
    EXPECT_EQ(Execute(c.line), c.fault);
    EXPECT_EQ(EnemiesOnTheField(), before + (*c.fault ? 0 : 1));
  }
}

class DriverCommandsBeforeTheFirstFrame : public testsupport::BattleFixture {};

TEST_F(DriverCommandsBeforeTheFirstFrame, CommandsThatNeedTheSceneSaySoWhileItIsStillToLoad) {
  // On a script's first line the first scene is only requested: "no camera in the scene"
  // and "no cell at row 1" sent testers looking in the wrong place.
  eng::SceneManager::LoadScene("GamePlay");
  const char* lines[] = {"pointer 0 0", "hover StartButton",         "click PauseButton",
                         "cell 2 3",    "hero HeroCard_Quillon 1 1", "enemy Enemy_Fizzlet 1",
                         "meter 5"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    std::ostringstream out;
    EXPECT_EQ(eng::Driver::Execute(line, host, out),
              "no scene is loaded yet: the first scene loads with the first frame (put 'frames 1' before this line)");
  }
}

}  // namespace
