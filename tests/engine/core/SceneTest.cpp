/*
 * Checks that scene loads are requested now and carried out at the next frame, and what survives
 * them. Builders registered under a name create the objects; a test requests a load, runs one
 * frame, and looks the objects up by name. A component that counts its own destruction shows what
 * the change of scene removed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

class Marker : public eng::Component {
 public:
  // Static, so the count can still be read after the component is gone; the test sets it to zero
  // before measuring.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

using SceneTest = testsupport::EngineFixture;

// The build list is global and has no way to remove a scene, so the test scenes are added
// once and looked up by name.
TEST_F(SceneTest, LoadIsDeferredAndKeepsOnlySurvivingObjects) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    eng::SceneManager::AddScene("TestA", [] { eng::GameObject::Create("a-thing")->AddComponent<Marker>(); });
    eng::SceneManager::AddScene("TestB", [] { eng::GameObject::Create("b-thing"); });
  }
  // The index depends on what else has been registered, so it is looked up, not assumed.
  int a = eng::SceneManager::GetBuildIndex("TestA");
  ASSERT_GE(a, 0);
  EXPECT_EQ(eng::SceneManager::GetSceneName(a), "TestA");
  EXPECT_TRUE(eng::SceneManager::LoadScene(a));
  EXPECT_EQ(eng::GameObject::Find("a-thing"), nullptr);  // not before the next frame
  Frames(1);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "TestA");
  EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, a);
  ASSERT_NE(eng::GameObject::Find("a-thing"), nullptr);

  auto* keeper = eng::GameObject::Create("keeper");
  auto* child = eng::GameObject::Create("kept-child", &keeper->transform());
  eng::GameObject::DontDestroyOnLoad(child);  // keeps its root, and so the whole tree
  eng::Ref<eng::GameObject> keptRef(keeper);
  Marker::destroyed = 0;
  EXPECT_TRUE(eng::SceneManager::LoadScene("TestB"));
  Frames(1);
  // Only a-thing carried a Marker, so one call means it was destroyed exactly once.
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_EQ(eng::GameObject::Find("a-thing"), nullptr);
  EXPECT_NE(eng::GameObject::Find("b-thing"), nullptr);
  EXPECT_TRUE(keptRef);
  EXPECT_NE(eng::GameObject::Find("kept-child"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
  EXPECT_FALSE(eng::SceneManager::LoadScene("NoSuchScene"));
  EXPECT_FALSE(eng::SceneManager::LoadScene(9999));
  EXPECT_EQ(CountLogs(eng::LogType::Error), 2);
  // A refused request leaves no load pending, by name or by index.
  EXPECT_EQ(eng::World::pendingSceneLoad(), -1);
}

TEST_F(SceneTest, ABuilderThatThrowsLeavesWhatItBuiltAndLogsTheException) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    eng::SceneManager::AddScene("TestThrows", [] {
      eng::GameObject::Create("built-before");
      throw std::runtime_error("no such skeleton");
    });
  }
  ASSERT_TRUE(eng::SceneManager::LoadScene("TestThrows"));
  Frames(1);
  // The scene still becomes the active one although its builder did not finish, and the object
  // created before the throw stays.
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "TestThrows");
  EXPECT_NE(eng::GameObject::Find("built-before"), nullptr);
  ASSERT_EQ(CountLogs(eng::LogType::Exception), 1);
  // The logged message has to carry both the exception's text and the name of the scene being
  // built.
  EXPECT_NE(logs.back().message.find("no such skeleton"), std::string::npos) << logs.back().message;
  EXPECT_NE(logs.back().message.find("TestThrows"), std::string::npos) << logs.back().message;
  Frames(1);  // the frame loop goes on
}

}  // namespace
