#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> contacts;

class Sensor : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override { contacts.push_back(name() + "+" + other.name()); }
  void OnTriggerExit2D(eng::Collider2D& other) override { contacts.push_back(name() + "-" + other.name()); }
};

eng::BoxCollider2D* Box(const std::string& name, eng::Vector2 at, eng::Vector2 size = {1, 1}, int layer = 0) {
  auto* g = eng::GameObject::Create(name);
  g->layer = layer;
  g->transform().localPosition = {at.x, at.y, 0};
  auto* c = g->AddComponent<eng::BoxCollider2D>();
  c->size = size;
  g->AddComponent<Sensor>();
  return c;
}

class PhysicsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    contacts.clear();
  }
  // One frame that holds exactly one physics step.
  void Step() { Frames(1, 0.02f); }
};

TEST_F(PhysicsTest, EnterOnceOnOverlapAndExitWhenApart) {
  auto* a = Box("a", {0, 0});
  Box("b", {0.5f, 0});
  Step();
  EXPECT_EQ(contacts, (std::vector<std::string>{"a+b", "b+a"}));
  Step();
  EXPECT_EQ(contacts.size(), 2u);  // staying in contact sends nothing more
  a->transform().localPosition = {3, 0, 0};
  Step();
  EXPECT_EQ(contacts, (std::vector<std::string>{"a+b", "b+a", "a-b", "b-a"}));
}

TEST_F(PhysicsTest, TouchingEdgesMakeNoContact) {
  Box("a", {0, 0});
  Box("b", {1, 0});
  Step();
  EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsTest, BoxesMeetAtAnyFinitePosition) {
  // Far out, the grid cell of a box is a number beyond any integer type. (The boxes are
  // wide enough there to have a width at all in single precision.)
  struct Case {
    const char* label;
    eng::Vector2 at;
    eng::Vector2 size;
  };
  const Case cases[] = {
      {"far right", {1e30f, 0}, {1e25f, 1}},
      {"far left and down", {-1e30f, -1e30f}, {1e25f, 1e25f}},
      {"at the end of the float range", {3e38f, 3e38f}, {1e33f, 1e33f}},
      {"a box whose far edge overflows", {3.3e38f, 0}, {1e38f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    eng::Physics2D::Reset();
    contacts.clear();
    Box("a", c.at, c.size);
    Box("b", c.at, c.size);
    Box("home", {0, 0});
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"a+b", "b+a"}));
  }
}

TEST_F(PhysicsTest, ExitWhenDisabledDeactivatedOrDestroyed) {
  enum class How { Disable, Deactivate, Destroy };
  for (How how : {How::Disable, How::Deactivate, How::Destroy}) {
    SCOPED_TRACE(static_cast<int>(how));
    eng::World::Reset();
    eng::Physics2D::Reset();
    contacts.clear();
    auto* a = Box("a", {0, 0});
    Box("b", {0.2f, 0.2f});
    Step();
    contacts.clear();
    if (how == How::Disable) a->SetEnabled(false);
    if (how == How::Deactivate) a->gameObject().SetActive(false);
    if (how == How::Destroy) eng::Object::Destroy(&a->gameObject());
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"a-b", "b-a"}));
    EXPECT_EQ(eng::Physics2D::ContactCount(), 0u);
    Step();
    EXPECT_EQ(contacts.size(), 2u);
  }
}

TEST_F(PhysicsTest, ReenablingInPlaceEntersAgain) {
  auto* a = Box("a", {0, 0});
  Box("b", {0, 0});
  Step();
  contacts.clear();
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);  // a pooled object released again at the same spot
  Step();
  EXPECT_EQ(contacts, (std::vector<std::string>{"a-b", "b-a", "a+b", "b+a"}));
}

TEST_F(PhysicsTest, LayerMatrixAndScaleShapeTheContacts) {
  Box("a", {0, 0}, {1, 1}, 1);
  Box("b", {0, 0}, {1, 1}, 2);
  eng::Physics2D::IgnoreLayerCollision(1, 2);
  Step();
  EXPECT_TRUE(contacts.empty());
  eng::Physics2D::IgnoreLayerCollision(1, 2, false);
  Step();
  EXPECT_EQ(contacts.size(), 2u);

  auto* wide = Box("wide", {10, 0}, {1, 1});
  wide->transform().localScale = {-4, 1, 1};  // negative scale flips, size stays positive
  wide->offset = {0.5f, 0};
  eng::Rect r = wide->WorldBounds();
  EXPECT_FLOAT_EQ(r.width, 4);
  EXPECT_FLOAT_EQ(r.Center().x, 8);
}

TEST_F(PhysicsTest, RaysHitNearestFirstAndStartInsideAtZero) {
  Box("far", {5, 0});
  Box("near", {2, 0});
  Box("other-row", {3, 2});
  Box("inside", {0, 0});
  auto hits = eng::Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "inside");
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->name(), "near");
  EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
  EXPECT_FLOAT_EQ(hits[1].point.x, 1.5f);
  EXPECT_EQ(hits[2].collider->name(), "far");

  auto first = eng::Physics2D::Raycast({0.6f, 0}, {1, 0}, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider->name(), "near");
  EXPECT_FALSE(eng::Physics2D::Raycast({0.6f, 0}, {1, 0}, 0.5f));  // too short
  EXPECT_FALSE(eng::Physics2D::Raycast({0.6f, 0}, {0, 0}, 10));    // no direction
}

TEST_F(PhysicsTest, QueriesFilterByMaskAndSeeCurrentPositions) {
  int enemy = 8;
  eng::LayerMask::SetLayerName(enemy, "EnemyTest");
  auto* e = Box("e", {1, 0}, {1, 1}, enemy);
  Box("h", {1, 0}, {1, 1}, 0);
  int mask = eng::LayerMask::GetMask({"EnemyTest"});
  EXPECT_EQ(mask, 1 << enemy);
  EXPECT_EQ(eng::Physics2D::OverlapBoxAll({1, 0}, {0.5f, 0.5f}, 0, mask).size(), 1u);
  EXPECT_EQ(eng::Physics2D::OverlapBoxAll({1, 0}, {0.5f, 0.5f}).size(), 2u);
  e->transform().localPosition = {4, 0, 0};  // moved this frame, no step yet
  EXPECT_EQ(eng::Physics2D::OverlapBox({4, 0}, {0.1f, 0.1f}, 0, mask), e);
  EXPECT_EQ(eng::Physics2D::Raycast({0, 0}, {1, 0}, 10, mask).collider, e);
  e->SetEnabled(false);
  EXPECT_EQ(eng::Physics2D::OverlapBox({4, 0}, {0.1f, 0.1f}, 0, mask), nullptr);
}

TEST_F(PhysicsTest, ManyMovingCollidersMatchABruteForceCount) {
  // The broad phase must find exactly the pairs an all-pairs test finds.
  std::vector<eng::BoxCollider2D*> boxes;
  for (int i = 0; i < 300; ++i)
    boxes.push_back(Box("b" + std::to_string(i),
                        {static_cast<float>(i % 20) * 0.7f, static_cast<float>(i / 20) * 0.45f},
                        {0.5f + (i % 3) * 0.4f, 0.5f}));
  boxes[7]->size = {30, 0.2f};  // one long box across many cells
  Step();
  size_t brute = 0;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      eng::Rect a = boxes[i]->WorldBounds(), b = boxes[j]->WorldBounds();
      brute += a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
  EXPECT_EQ(eng::Physics2D::ContactCount(), brute);
  EXPECT_EQ(contacts.size(), brute * 2);
}

// ---- pointer ----

std::vector<std::string> pointerLog;

class Clickable : public eng::Component {
 public:
  void OnPointerEnter() override { pointerLog.push_back(name() + ".enter"); }
  void OnPointerExit() override { pointerLog.push_back(name() + ".exit"); }
  void OnPointerDown() override { pointerLog.push_back(name() + ".down"); }
  void OnPointerUp() override { pointerLog.push_back(name() + ".up"); }
};

TEST_F(PhysicsTest, PointerEventsGoToTheNearestColliderOnly) {
  pointerLog.clear();
  auto* cam = eng::GameObject::Create("cam");
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<eng::Camera>();
  auto add = [](const std::string& name, float z) {
    auto* c = Box(name, {0, 0});
    c->transform().localPosition.z = z;
    c->gameObject().AddComponent<Clickable>();
  };
  add("back", 1);
  add("front", -1);
  eng::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  eng::Input::SetPointer({centre.x, centre.y});
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, true);
  Frames(1);
  eng::Input::SetButton(eng::Input::kLeft, false);
  Frames(1);
  eng::Vector3 away = camera->WorldToScreenPoint({3, 3, 0});
  eng::Input::SetPointer({away.x, away.y});
  Frames(1);
  EXPECT_EQ(pointerLog, (std::vector<std::string>{"front.enter", "front.down", "front.up", "front.exit"}));
}

}  // namespace
