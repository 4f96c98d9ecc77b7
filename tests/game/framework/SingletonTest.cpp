/*
 * Checks what three singleton bases do with a second instance and with a destroyed one.
 * Registration happens during AddComponent, so Instance() is right before a frame has run.
 * Singleton and MonoSingleton move on to the latest instance, while PersistentSingleton keeps the
 * first, destroys the object of a later copy and survives a scene load.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Scene.h"
#include "game/framework/Singleton.h"
#include "support/EngineFixture.h"

namespace {

// Separate types for the tests, so that they share no registered instance with a game class.
class SceneThing : public game::Singleton<SceneThing> {};
class LastingThing : public game::PersistentSingleton<LastingThing> {};
class GetterThing : public game::MonoSingleton<GetterThing> {};

class SingletonTest : public testsupport::EngineFixture {};

TEST_F(SingletonTest, SceneSingletonRegistersTheLatestAndKeepsBoth) {
  EXPECT_EQ(SceneThing::Instance(), nullptr);
  auto* a = eng::GameObject::Create("A")->AddComponent<SceneThing>();
  EXPECT_EQ(SceneThing::Instance(), a);
  auto* b = eng::GameObject::Create("B")->AddComponent<SceneThing>();
  EXPECT_EQ(SceneThing::Instance(), b);
  Frames(1);
  EXPECT_FALSE(a->IsDestroyed());
  EXPECT_FALSE(b->IsDestroyed());
}

TEST_F(SingletonTest, SceneSingletonReadsAsNoneOnceItsObjectIsGone) {
  auto* a = eng::GameObject::Create("A")->AddComponent<SceneThing>();
  eng::Object::Destroy(&a->gameObject());
  Frames(1);
  EXPECT_EQ(SceneThing::Instance(), nullptr);
}

TEST_F(SingletonTest, MonoSingletonGetterFollowsTheLatest) {
  eng::GameObject::Create("A")->AddComponent<GetterThing>();
  auto* b = eng::GameObject::Create("B")->AddComponent<GetterThing>();
  EXPECT_EQ(GetterThing::GetInstance(), b);
}

TEST_F(SingletonTest, PersistentSingletonKeepsTheFirstAndDestroysLaterCopies) {
  auto* a = eng::GameObject::Create("A")->AddComponent<LastingThing>();
  eng::GameObject* bObject = eng::GameObject::Create("B");
  bObject->AddComponent<LastingThing>();
  EXPECT_EQ(LastingThing::Instance(), a);
  EXPECT_TRUE(bObject->IsDestroyed());  // marked now, freed at the end of the frame
  Frames(1);
  EXPECT_EQ(eng::GameObject::Find("B"), nullptr);
  EXPECT_EQ(LastingThing::Instance(), a);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesASceneLoad) {
  // Static, so the scene's builder can use it without a capture and it outlives this test body.
  static int builds = 0;
  content::Install();  // the game's scenes keep the first places of the build list
  int index = eng::SceneManager::AddScene("SingletonTest_Plain", [] {
    ++builds;
    eng::GameObject::Create("SceneObject");
  });
  auto* a = eng::GameObject::Create("A")->AddComponent<LastingThing>();
  eng::GameObject::Create("Ordinary");
  // The index comes from AddScene because the game's own scenes were installed first.
  eng::SceneManager::LoadScene(index);
  Frames(2);
  EXPECT_GE(builds, 1);
  EXPECT_EQ(eng::GameObject::Find("Ordinary"), nullptr);
  EXPECT_NE(eng::GameObject::Find("SceneObject"), nullptr);
  // An assertion that stops the test, since a would be a dangling pointer on the next line if the
  // instance had changed.
  ASSERT_EQ(LastingThing::Instance(), a);
  EXPECT_FALSE(a->IsDestroyed());
}

TEST_F(SingletonTest, DestroyedPersistentInstanceIsReplacedByTheNextOne) {
  auto* a = eng::GameObject::Create("A")->AddComponent<LastingThing>();
  eng::Object::Destroy(&a->gameObject());
  Frames(1);
  // The destroyed A must no longer count as the first instance, or B would be treated as a later
  // copy and destroyed.
  auto* b = eng::GameObject::Create("B")->AddComponent<LastingThing>();
  EXPECT_EQ(LastingThing::Instance(), b);
  EXPECT_FALSE(b->IsDestroyed());
}

}  // namespace
