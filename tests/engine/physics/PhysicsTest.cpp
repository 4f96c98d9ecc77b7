#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
  g->transform().SetLocalPosition({at.x, at.y, 0});
  auto* c = g->AddComponent<eng::BoxCollider2D>();
  c->SetSize(size);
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
  a->transform().SetLocalPosition({3, 0, 0});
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

TEST_F(PhysicsTest, LongBoxesMeetWhatLiesUnderBothEnds) {
  // The grid's cell is twice the median box, here 2 units: a long box covers many cells (the
  // longer ones are filed the careful way), and meets what lies under its far end as well as
  // what lies under its near end.
  for (int cells : {3, 40, 56, 57, 60, 62}) {
    SCOPED_TRACE(cells);
    eng::World::Reset();
    eng::Physics2D::Reset();
    contacts.clear();
    for (int i = 0; i < 12; ++i) Box("unit" + std::to_string(i), {-10.f - 2.f * static_cast<float>(i), 20});
    const float length = 2.f * static_cast<float>(cells) - 0.5f;
    Box("long", {length / 2 + 0.25f, 0.25f}, {length, 0.5f});
    Box("near", {0.5f, 0.25f}, {0.5f, 0.5f});
    Box("far", {length, 0.25f}, {0.5f, 0.5f});
    Step();
    std::sort(contacts.begin(), contacts.end());
    EXPECT_EQ(contacts, (std::vector<std::string>{"far+long", "long+far", "long+near", "near+long"}));
  }
}

TEST_F(PhysicsTest, TheGridCellFollowsBoxesThatGrowComeOrGo) {
  // The cell is twice the median box extent. Steps that only move boxes keep it; one after a
  // box changed its size, or boxes came or went, measures it again.
  enum class Change { Move, Grow, Add, Disable };
  struct Case {
    Change change;
    float cell;
  };
  const Case cases[] = {{Change::Move, 0.2f}, {Change::Grow, 1}, {Change::Add, 2}, {Change::Disable, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.change));
    eng::World::Reset();
    eng::Physics2D::Reset();
    std::vector<eng::BoxCollider2D*> tiny;
    for (int i = 0; i < 21; ++i)
      tiny.push_back(Box("tiny" + std::to_string(i), {static_cast<float>(i), 30}, {0.1f, 0.1f}));
    Box("long", {10, 0.25f}, {20, 0.5f});
    Box("far", {19.75f, 0.25f}, {0.5f, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(eng::Physics2D::GridCell(), 0.2f);
    switch (c.change) {
      case Change::Move:
        for (auto* t : tiny) t->transform().SetLocalPosition(t->transform().localPosition + eng::Vector3{0, 1, 0});
        break;
      case Change::Grow:
        for (auto* t : tiny) t->SetSize({0.5f, 0.5f});
        break;
      case Change::Add:
        for (int i = 0; i < 30; ++i) Box("big" + std::to_string(i), {static_cast<float>(2 * i), -30});
        break;
      case Change::Disable:
        for (auto* t : tiny) t->SetEnabled(false);
        break;
    }
    Step();
    EXPECT_FLOAT_EQ(eng::Physics2D::GridCell(), c.cell);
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
  wide->transform().SetLocalScale({-4, 1, 1});  // negative scale flips, size stays positive
  wide->SetOffset({0.5f, 0});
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

// Rays skip boxes clear of the ray's reach before the exact test; a box the ray only just
// reaches, or only grazes along an edge, must still be met, near the origin and far from it.
TEST_F(PhysicsTest, RaysMeetBoxesTheyJustReachOrGraze) {
  struct Case {
    const char* label;
    eng::Vector2 origin, direction;
    float reach;
    bool hits;
  };
  // The box spans x 2..3 and y -0.5..0.5, shifted by each case's offset.
  const Case cases[] = {
      {"reaches the near edge", {0, 0}, {1, 0}, 2, true},
      {"stops short of it", {0, 0}, {1, 0}, 1.99f, false},
      {"slides along the top edge", {0, 0.5f}, {1, 0}, 5, true},
      {"passes just above", {0, 0.51f}, {1, 0}, 5, false},
      {"ends just past the corner", {0, -2.5f}, {1, 1}, 2.8285f, true},
      {"comes down onto the top", {2.5f, 3}, {0, -1}, 2.5f, true},
      {"comes back from beyond", {6, 0}, {-1, 0}, 3, true},
  };
  for (const eng::Vector2 offset : {eng::Vector2{0, 0}, eng::Vector2{4096, -2048}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (offset.x != 0 ? ", far out" : ""));
      eng::World::Reset();
      eng::Physics2D::Reset();
      Box("target", eng::Vector2{2.5f, 0} + offset);
      const auto hit = eng::Physics2D::Raycast(c.origin + offset, c.direction, c.reach);
      EXPECT_EQ(static_cast<bool>(hit), c.hits);
      EXPECT_EQ(eng::Physics2D::RaycastAll(c.origin + offset, c.direction, c.reach).size(), c.hits ? 1u : 0u);
    }
  }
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
  e->transform().SetLocalPosition({4, 0, 0});  // moved this frame, no step yet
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
  boxes[7]->SetSize({30, 0.2f});  // one long box across many cells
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

// When few boxes changed since the last step, only their contacts are found again; when many
// did, or a box is too long for the grid to file whole, the grid finds them all. Over steps of
// both kinds (moves, growth, layer changes, boxes switched off and on, a changed layer matrix)
// the callbacks and their order must be what a test of every pair gives.
TEST_F(PhysicsTest, ContactsOverManyStepsMatchATestOfEveryPair) {
  eng::Random::InitState(11);
  eng::Physics2D::IgnoreLayerCollision(3, 2);
  eng::Physics2D::IgnoreLayerCollision(3, 3);
  std::vector<eng::BoxCollider2D*> boxes;
  for (int i = 0; i < 90; ++i)
    boxes.push_back(Box("c" + std::to_string(i), {eng::Random::Range(-8.f, 8.f), eng::Random::Range(-3.f, 3.f)},
                        {eng::Random::Range(0.3f, 1.2f), eng::Random::Range(0.3f, 1.2f)}, 1 + i % 3));
  // Two boxes of one object never meet each other.
  auto* twin = boxes[5]->gameObject().AddComponent<eng::BoxCollider2D>();
  twin->SetSize({1.5f, 0.4f});
  boxes.push_back(twin);
  using Pair = std::pair<eng::BoxCollider2D*, eng::BoxCollider2D*>;  // older first
  auto older = [](const Pair& x, const Pair& y) {
    auto key = [](const Pair& p) { return std::pair{p.first->GetInstanceID(), p.second->GetInstanceID()}; };
    return key(x) < key(y);
  };
  auto everyPair = [&] {
    std::vector<Pair> out;
    for (auto* a : boxes)
      for (auto* b : boxes) {
        if (a->GetInstanceID() >= b->GetInstanceID() || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        if (&a->gameObject() == &b->gameObject() ||
            eng::Physics2D::GetIgnoreLayerCollision(a->gameObject().layer, b->gameObject().layer))
          continue;
        eng::Rect r = a->WorldBounds(), q = b->WorldBounds();
        if (r.x < q.xMax() && q.x < r.xMax() && r.y < q.yMax() && q.y < r.yMax()) out.push_back({a, b});
      }
    std::sort(out.begin(), out.end(), older);
    return out;
  };
  auto pick = [&] { return boxes[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(boxes.size())))]; };
  std::vector<Pair> held;
  eng::BoxCollider2D* off = nullptr;
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int moves = round % 10 == 9 ? 70 : 1 + round % 4;
    for (int i = 0; i < moves; ++i) {
      eng::Transform& t = pick()->transform();
      t.SetLocalPosition(t.localPosition +
                         eng::Vector3{eng::Random::Range(-0.8f, 0.8f), eng::Random::Range(-0.5f, 0.5f), 0});
    }
    if (round % 7 == 3) pick()->SetSize({eng::Random::Range(0.3f, 2.f), eng::Random::Range(0.3f, 1.f)});
    // Far out, where a box's far edge is rounded by more than the grid's margins allow.
    for (size_t i : {11u, 12u}) {
      if (round % 17 == 8) boxes[i]->transform().SetLocalPosition({1e7f, 0, 0});
      if (round % 17 == 12) boxes[i]->transform().SetLocalPosition({0, 0, 0});
    }
    if (round % 11 == 5) pick()->gameObject().layer = 1 + round % 3;
    eng::BoxCollider2D* switchedOff = nullptr;
    if (round % 13 == 6) {
      if (off) {
        off->SetEnabled(true);
        off = nullptr;
      } else {
        off = switchedOff = pick();
        off->SetEnabled(false);
      }
    }
    if (round == 30) eng::Physics2D::IgnoreLayerCollision(1, 2);
    if (round == 50) eng::Physics2D::IgnoreLayerCollision(1, 2, false);
    contacts.clear();
    Step();
    const std::vector<Pair> now = everyPair();
    std::vector<Pair> gone, come;
    std::set_difference(held.begin(), held.end(), now.begin(), now.end(), std::back_inserter(gone), older);
    std::set_difference(now.begin(), now.end(), held.begin(), held.end(), std::back_inserter(come), older);
    // A box switched off ends its contacts at once: their exits go out first.
    std::stable_partition(gone.begin(), gone.end(),
                          [&](const Pair& p) { return p.first == switchedOff || p.second == switchedOff; });
    std::vector<std::string> expected;
    for (const Pair& p : gone) {
      expected.push_back(p.first->name() + "-" + p.second->name());
      expected.push_back(p.second->name() + "-" + p.first->name());
    }
    for (const Pair& p : come) {
      expected.push_back(p.first->name() + "+" + p.second->name());
      expected.push_back(p.second->name() + "+" + p.first->name());
    }
    EXPECT_EQ(contacts, expected);
    EXPECT_EQ(eng::Physics2D::ContactCount(), now.size());
    held = now;
  }
  eng::Physics2D::IgnoreLayerCollision(3, 2, false);
  eng::Physics2D::IgnoreLayerCollision(3, 3, false);
}

// A box longer than the grid files whole meets only what lies under its first 64 cells. Steps
// that find the contacts of the few boxes that moved must not find more than the grid does.
TEST_F(PhysicsTest, AStepFindsTheSameContactsWhateverChangedBeforeIt) {
  std::vector<std::vector<std::string>> seen[2];
  for (int byGrid = 0; byGrid < 2; ++byGrid) {
    SCOPED_TRACE(byGrid ? "every step by the grid" : "steps from the changes");
    eng::World::Reset();
    eng::Physics2D::Reset();
    for (int i = 0; i < 12; ++i) Box("unit" + std::to_string(i), {-10.f - 2.f * static_cast<float>(i), 20});
    auto* longBox = Box("long", {50, 0.25f}, {100, 0.5f});
    Box("near", {0.5f, 0.25f}, {0.5f, 0.5f});
    auto* far = Box("far", {128.5f, 0.25f}, {0.5f, 0.5f});
    for (int step = 0; step < 6; ++step) {
      if (step == 2) {  // grows to 70 cells of 2
        longBox->transform().SetLocalPosition({70, 0.25f, 0});
        longBox->SetSize({140, 0.5f});
      }
      if (step > 2) far->transform().SetLocalPosition({128.5f + 2.f * static_cast<float>(step - 3), 0.25f, 0});
      // Writing a layer pair's setting, even the one it has, makes the next step use the grid.
      if (byGrid) eng::Physics2D::IgnoreLayerCollision(0, 0, false);
      contacts.clear();
      Step();
      seen[byGrid].push_back(contacts);
    }
  }
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1][0], (std::vector<std::string>{"long+near", "near+long"}));
}

// The queries walk only the lists of the layers in their mask and compute each box when
// asked; whatever moved, changed layer, was parented, disabled or deactivated since the last
// step, they must answer exactly what a test of every collider answers.
TEST_F(PhysicsTest, QueriesMatchASearchOfEveryCollider) {
  eng::Random::InitState(7);
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetLocalPosition({0.5f, -1, 0});
  parent->transform().SetLocalScale({-1.5f, 0.8f, 1});
  std::vector<eng::BoxCollider2D*> boxes;
  for (int i = 0; i < 200; ++i) {
    eng::BoxCollider2D* b = Box("q" + std::to_string(i), {eng::Random::Range(-6.f, 6.f), eng::Random::Range(-4.f, 4.f)},
                                {eng::Random::Range(0.1f, 1.5f), eng::Random::Range(0.1f, 1.5f)}, i % 4);
    if (i % 5 == 0) b->transform().SetParent(&parent->transform(), false);
    if (i % 7 == 0) b->SetOffset({0.3f, -0.2f});
    boxes.push_back(b);
  }
  Step();
  // After the step: moves, layer changes, a disabled box and a deactivated one.
  for (int i = 0; i < 200; i += 3) {
    eng::Transform& t = boxes[static_cast<size_t>(i)]->transform();
    t.SetLocalPosition(t.localPosition + eng::Vector3{0.7f, 0, 0});
  }
  for (int i = 1; i < 200; i += 11) boxes[static_cast<size_t>(i)]->gameObject().layer = 5;
  boxes[4]->SetEnabled(false);
  boxes[9]->gameObject().SetActive(false);
  // ... and changes a box hears of only through its ancestors or its own shape.
  parent->transform().Translate({0.25f, 0.4f, 0});
  parent->transform().SetLocalScale({1.2f, -0.6f, 1});
  boxes[12]->transform().SetParent(&parent->transform(), true);
  boxes[15]->transform().SetParent(nullptr, false);
  boxes[21]->SetSize({3, 0.2f});
  boxes[22]->SetOffset({-1, 0.5f});

  auto live = [&](int mask) {
    std::vector<eng::BoxCollider2D*> out;
    for (eng::BoxCollider2D* b : boxes)
      if (b->isActiveAndEnabled() && ((static_cast<unsigned>(mask) >> (b->gameObject().layer & 31)) & 1u))
        out.push_back(b);
    return out;  // creation order
  };
  auto rayDistance = [](eng::Vector2 o, eng::Vector2 d, float reach, const eng::Rect& r) {
    if (r.Contains(o)) return 0.f;
    float lo = 0, hi = reach;
    for (int axis = 0; axis < 2; ++axis) {
      float oo = axis ? o.y : o.x, dd = axis ? d.y : d.x, a = axis ? r.y : r.x, b = axis ? r.yMax() : r.xMax();
      if (std::fabs(dd) < 1e-12f) {
        if (oo < a || oo > b) return -1.f;
        continue;
      }
      float t1 = (a - oo) / dd, t2 = (b - oo) / dd;
      lo = std::max(lo, std::min(t1, t2));
      hi = std::min(hi, std::max(t1, t2));
      if (lo > hi) return -1.f;
    }
    return lo;
  };
  const int masks[] = {eng::LayerMask::kAll, 1, 2 | 8, 1 << 5, 0};
  // Rays look at boxes by their rows: queries run again after boxes moved up and down, grew,
  // went and came back since the last ones.
  for (int round = 0; round < 3; ++round) {
    if (round > 0) {
      for (int i = round; i < 200; i += 4) {
        eng::Transform& t = boxes[static_cast<size_t>(i)]->transform();
        t.SetLocalPosition(t.localPosition + eng::Vector3{-0.3f, round == 1 ? 1.1f : -2.3f, 0});
      }
      for (int i = 2 * round; i < 200; i += 13) boxes[static_cast<size_t>(i)]->SetSize({0.4f, 2.5f});
      boxes[static_cast<size_t>(30 + round)]->SetEnabled(false);
      boxes[4]->SetEnabled(round == 2);
    }
    for (int q = 0; q < 60; ++q) {
      int mask = masks[q % 5];
      SCOPED_TRACE("round " + std::to_string(round) + " query " + std::to_string(q) + " mask " + std::to_string(mask));
      eng::Vector2 o{eng::Random::Range(-7.f, 7.f), eng::Random::Range(-5.f, 5.f)};
      float angle = eng::Random::Range(0.f, 6.28f);
      eng::Vector2 d{std::cos(angle), std::sin(angle)};
      if (q % 6 == 0) d = {1, 0};  // the heroes' kind of ray
      float reach = q % 4 == 0 ? eng::Mathf::Infinity : eng::Random::Range(1.f, 9.f);
      std::vector<std::pair<float, eng::BoxCollider2D*>> hits;
      std::vector<eng::BoxCollider2D*> inBox, atPoint;
      eng::Rect area{o.x - 1.2f, o.y - 0.4f, 2.4f, 0.8f};
      for (eng::BoxCollider2D* b : live(mask)) {
        eng::Rect r = b->WorldBounds();
        float t = rayDistance(o, d.Normalized(), std::isinf(reach) ? 1e30f : reach, r);
        if (t >= 0) hits.push_back({t, b});
        if (area.x < r.xMax() && r.x < area.xMax() && area.y < r.yMax() && r.y < area.yMax()) inBox.push_back(b);
        if (r.Contains(o)) atPoint.push_back(b);
      }
      std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
      auto all = eng::Physics2D::RaycastAll(o, d, reach, mask);
      ASSERT_EQ(all.size(), hits.size());
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].collider, hits[i].second);
        EXPECT_FLOAT_EQ(all[i].distance, hits[i].first);
      }
      auto nearest = eng::Physics2D::Raycast(o, d, reach, mask);
      EXPECT_EQ(nearest.collider, hits.empty() ? nullptr : hits.front().second);
      EXPECT_EQ(eng::Physics2D::OverlapBoxAll(area.Center(), {area.width, area.height}, 0, mask), inBox);
      EXPECT_EQ(eng::Physics2D::OverlapBox(area.Center(), {area.width, area.height}, 0, mask),
                inBox.empty() ? nullptr : inBox.front());
      EXPECT_EQ(eng::Physics2D::OverlapPointAll(o, mask), atPoint);
    }
  }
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
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  auto add = [](const std::string& name, float z) {
    auto* c = Box(name, {0, 0});
    c->transform().SetLocalPosition({c->transform().localPosition.x, c->transform().localPosition.y, z});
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
