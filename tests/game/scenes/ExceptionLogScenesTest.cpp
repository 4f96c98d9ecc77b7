// The testers' on-screen log across scenes: a failure logged while a scene is being built,
// before that scene's label exists, still reaches the label, and later scenes show it too.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/Content.h"
#include "content/Registry.h"
#include "content/foundation/Foundation.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/data/SOData_EnemyData.h"
#include "support/EngineFixture.h"

namespace {

class ExceptionLogScenesTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    content::Install();  // the game's scenes keep the first places of the build list
    static bool registered = false;
    if (!registered) {
      registered = true;
      // A scene that imports a broken enemy table while it is built, as the battle imports
      // the shipped tables, and puts up the testers' label afterwards.
      eng::SceneManager::AddScene("ExceptionLogTest_BrokenTable", [] {
        static game::SOData_EnemyData enemies;
        enemies.SetDataFile(
            "id,name,health,attack,moveSpeed,attackScore,attackEnergy\n"
            "1,Enemy_Fizzlet,200,20,2.5,10,2\n"
            "2,Enemy_Grindle,lots,30,2.2,25,2\n");
        enemies.Import();
        content::BuildExceptionLog();
      });
      // A part that throws half-way, as a builder meeting a broken asset would, then the
      // testers' label in a later part.
      eng::SceneManager::AddScene("ExceptionLogTest_ThrowingPart", [] {
        content::RunScenePart("ExceptionLogTest_ThrowingPart", "broken", [] {
          eng::GameObject::Create("BuiltBeforeTheFault");
          throw std::runtime_error("skeleton 'hero/Nobody' not found");
        });
        content::RunScenePart("ExceptionLogTest_ThrowingPart", "log", [] { content::BuildExceptionLog(); });
      });
    }
  }
  static std::string Label() {
    eng::GameObject* g = eng::GameObject::Find("ExceptionLogText");
    return g ? g->GetComponent<eng::Text>()->text : "(no label)";
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    Frames(1);
    ASSERT_EQ(eng::SceneManager::GetActiveScene().name, scene);
  }
};

TEST_F(ExceptionLogScenesTest, ABrokenTableWhileTheSceneIsBuiltShowsThereAndInTheNextScene) {
  Load("ExceptionLogTest_BrokenTable");
  ASSERT_EQ(CountLogs(eng::LogType::Error), 1);
  const std::string fault = logs.front().message;
  EXPECT_NE(fault.find("enemy table, line 3"), std::string::npos) << fault;
  EXPECT_NE(Label().find("LogType:Error"), std::string::npos);
  EXPECT_NE(Label().find(fault), std::string::npos) << Label();

  // The scene whose label showed it is gone; the menu's new label still shows it.
  Load("MainMenu");
  EXPECT_NE(Label().find(fault), std::string::npos) << Label();
}

TEST_F(ExceptionLogScenesTest, AnExceptionRaisedWhileTheSceneIsBuiltIsShownAndTheLaterPartsStillBuild) {
  Load("ExceptionLogTest_ThrowingPart");
  ASSERT_EQ(CountLogs(eng::LogType::Exception), 1);
  EXPECT_NE(eng::GameObject::Find("BuiltBeforeTheFault"), nullptr);
  const std::string label = Label();
  EXPECT_EQ(label.rfind("LogType:Exception", 0), 0u) << label;
  for (const char* part : {"skeleton 'hero/Nobody' not found", "part \"broken\"", "ExceptionLogTest_ThrowingPart"})
    EXPECT_NE(label.find(part), std::string::npos) << part << " in " << label;
  Frames(2);  // the game goes on in that scene
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "ExceptionLogTest_ThrowingPart");
}

}  // namespace
