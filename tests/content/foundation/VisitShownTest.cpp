// VisitShown walks a class's list once and visits what VisitOnActiveObjects visits, in the
// same order, however the list and the objects change.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/foundation/VisitShown.h"
#include "engine/core/FindOnActive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "support/EngineFixture.h"

namespace {

class Flag : public eng::Component {};
class RedFlag : public Flag {};

class VisitShownTest : public testsupport::EngineFixture {};

// Collects addresses rather than copies, so comparing two lists checks identity and order: the
// same components, visited in the same sequence.
std::vector<Flag*> Shown() {
  std::vector<Flag*> out;
  content::VisitShown<Flag>([&](Flag& f) { out.push_back(&f); });
  return out;
}

std::vector<Flag*> OnActive() {
  std::vector<Flag*> out;
  eng::VisitOnActiveObjects<Flag>([&](Flag& f) { out.push_back(&f); });
  return out;
}

TEST_F(VisitShownTest, VisitsWhatTheVisitOfActiveObjectsVisits) {
  eng::GameObject* first = eng::GameObject::Create("first");
  eng::GameObject* second = eng::GameObject::Create("second");
  eng::GameObject* third = eng::GameObject::Create("third");
  eng::GameObject* parent = eng::GameObject::Create("parent");
  eng::GameObject* child = eng::GameObject::Create("child", &parent->transform());
  struct Step {
    const char* what;
    std::function<void()> change;
    size_t count;
  };
  // The steps build on one another, so their order matters. An object counts once however many
  // flags it holds: the RedFlag on second leaves the count at 2. The last step wakes third and
  // gives first another Flag, which makes first, third and child: 3.
  const Step steps[] = {
      {"none yet", [] {}, 0},
      {"in creation order",
       [&] {
         first->AddComponent<Flag>();
         second->AddComponent<Flag>();
       },
       2},
      {"a second one on an object, and a derived one", [&] { second->AddComponent<RedFlag>(); }, 2},
      {"an inactive object",
       [&] {
         third->AddComponent<Flag>();
         third->SetActive(false);
       },
       2},
      {"below an inactive parent",
       [&] {
         child->AddComponent<Flag>();
         parent->SetActive(false);
       },
       2},
      {"the parent active again", [&] { parent->SetActive(true); }, 3},
      {"one destroyed", [&] { eng::Object::Destroy(second); }, 2},
      {"added to an object made before",
       [&] {
         third->SetActive(true);
         first->AddComponent<Flag>();
       },
       3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // A frame passes between the change and the comparison, so a destroyed object is judged after
    // the frame has run.
    Frames(1);
    EXPECT_EQ(Shown(), OnActive());
    // The fixed count guards against both walks being wrong in the same way, for example both
    // coming back empty.
    EXPECT_EQ(Shown().size(), step.count);
  }
  // A walk of the same class inside a visit gets its own list.
  std::vector<size_t> inner;
  // Three objects are shown, and each outer visit runs a complete inner walk that must again find
  // 3, so the result is {3, 3, 3}. A list shared between the walks would upset one or the other.
  content::VisitShown<Flag>([&](Flag&) { inner.push_back(Shown().size()); });
  EXPECT_EQ(inner, std::vector<size_t>(3, 3));
}

}  // namespace
