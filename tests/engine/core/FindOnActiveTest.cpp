// FindOnActiveObjects (and VisitOnActiveObjects) find what a walk of every object with
// GetComponent finds, in the same order, through the per-class lists.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/FindOnActive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/EngineFixture.h"

namespace {

class Marker : public eng::Component {};
// Found when Marker is asked for, so a search has to cover the lists of derived classes too.
class SpecialMarker : public Marker {};

class FindOnActiveTest : public testsupport::EngineFixture {};

// Has no derived class here, so a visit has a single class's components to go through.
class Beacon : public eng::Component {};

// Collects the visited components in order, so that a visit can be compared with a list.
template <class T>
std::vector<T*> Visited() {
  std::vector<T*> out;
  eng::VisitOnActiveObjects<T>([&](T& c) { out.push_back(&c); });
  return out;
}

// The slow reference result: objects in world order, inactive ones skipped, and one component per
// object even if it has several.
std::vector<Marker*> Walk() {
  std::vector<Marker*> out;
  for (eng::GameObject* g : eng::World::AllObjects())
    if (g->activeInHierarchy())
      if (auto* m = g->GetComponent<Marker>()) out.push_back(m);
  return out;
}

TEST_F(FindOnActiveTest, MatchesAWalkOfEveryObject) {
  eng::GameObject* older = eng::GameObject::Create("older");
  eng::GameObject* plain = eng::GameObject::Create("plain");
  plain->AddComponent<Marker>();
  eng::GameObject* twice = eng::GameObject::Create("twice");
  twice->AddComponent<SpecialMarker>();  // a derived class counts, and comes first on its object
  twice->AddComponent<Marker>();
  eng::GameObject* hidden = eng::GameObject::Create("hidden");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  eng::GameObject* parent = eng::GameObject::Create("parent");
  eng::GameObject* child = eng::GameObject::Create("child", &parent->transform());
  child->AddComponent<Marker>();
  eng::GameObject* gone = eng::GameObject::Create("gone");
  gone->AddComponent<Marker>();
  eng::Object::Destroy(gone);
  older->AddComponent<Marker>();  // added last, to the object made first
  // Destroy takes effect at the end of a frame, so one has to pass before "gone" is really gone.
  Frames(1);

  const std::vector<Marker*> found = eng::FindOnActiveObjects<Marker>();
  EXPECT_EQ(found, Walk());
  // The four are on older, plain, twice and child. The object with two markers counts once.
  ASSERT_EQ(found.size(), 4u);
  // Results follow the order of the objects, not the order in which components were added: this
  // marker was the last one made.
  EXPECT_EQ(&found[0]->gameObject(), older);
  EXPECT_NE(dynamic_cast<SpecialMarker*>(found[2]), nullptr);

  parent->SetActive(false);  // hides the child
  hidden->SetActive(true);
  EXPECT_EQ(eng::FindOnActiveObjects<Marker>(), Walk());
  // Still four, but not the same ones: child dropped out and hidden came in.
  EXPECT_EQ(eng::FindOnActiveObjects<Marker>().size(), 4u);
  EXPECT_EQ(Visited<Marker>(), Walk());
}

// The visit without a list sees what the list holds, whether the one class's components come
// in their objects' order or not.
TEST_F(FindOnActiveTest, AVisitSeesWhatTheListHolds) {
  eng::GameObject* first = eng::GameObject::Create("first");
  eng::GameObject* second = eng::GameObject::Create("second");
  eng::GameObject* third = eng::GameObject::Create("third");
  struct Step {
    const char* what;
    std::function<void()> change;
    size_t count;
  };
  // The steps build on each other, so their order matters. The count is of objects: destroying
  // second leaves only first, as third is inactive; then third wakes and fourth joins, which makes
  // three, and the extra beacon on first adds nothing.
  const Step steps[] = {
      {"in creation order",
       [&] {
         first->AddComponent<Beacon>();
         second->AddComponent<Beacon>();
       },
       2},
      {"a second one on an object", [&] { second->AddComponent<Beacon>(); }, 2},
      {"an inactive object",
       [&] {
         third->AddComponent<Beacon>();
         third->SetActive(false);
       },
       2},
      {"one destroyed", [&] { eng::Object::Destroy(second); }, 1},
      {"added to an object made before",
       [&] {
         third->SetActive(true);
         eng::GameObject::Create("fourth")->AddComponent<Beacon>();
         first->AddComponent<Beacon>();
       },
       3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    Frames(1);
    // Equality alone would also hold if both missed the same component, which is why the count is
    // checked as well.
    EXPECT_EQ(Visited<Beacon>(), eng::FindOnActiveObjects<Beacon>());
    EXPECT_EQ(Visited<Beacon>().size(), step.count);
  }
}

}  // namespace
