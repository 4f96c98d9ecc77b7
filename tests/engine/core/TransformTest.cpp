/*
 * Checks that transforms report correct world values although they keep them between reads, and
 * that references and object walks stay right as objects come and go. The Walked helpers recompute
 * position, rotation and scale from local values alone, and ExpectWorldValuesOf compares a
 * transform with them. The tests of kept values share one order: build a small tree, make its
 * transforms keep their values, change something, then compare again. Every case starts from a
 * reset world, so no transform pointer may be carried from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using eng::Transform;
using eng::Vector3;

class TransformTest : public testsupport::EngineFixture {};

// The world values as a walk up the parents gives them, without asking the transforms for
// any world value.
Vector3 WalkedPosition(const Transform& t) {
  Vector3 p = t.localPosition;
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    // Each parent scales first, then turns, then moves; another order gives another point. A local
    // (0.5, 2) under a parent at (1, 1), turned 90 degrees and scaled (2, 1), becomes (1, 2), then
    // (-2, 1), then (-1, 2).
    Vector3 s = Vector3::Scale(p, a->localScale);
    float r = a->localRotationZ * eng::Mathf::Deg2Rad;
    p = Vector3{s.x * std::cos(r) - s.y * std::sin(r), s.x * std::sin(r) + s.y * std::cos(r), s.z} + a->localPosition;
  }
  return p;
}
// A plain sum of degrees, with no wrap at 360 and no regard to mirrored scales. A rotationZ that
// wrapped could differ from it by a full turn.
float WalkedRotation(const Transform& t) {
  float r = t.localRotationZ;
  for (const Transform* a = t.parent(); a; a = a->parent()) r += a->localRotationZ;
  return r;
}
// Multiplies axis by axis and ignores rotation, as lossyScale is expected to: (-1, 2) under a
// parent scaled (2, 1) gives (-2, 2).
Vector3 WalkedScale(const Transform& t) {
  Vector3 s = t.localScale;
  for (const Transform* a = t.parent(); a; a = a->parent()) s = Vector3::Scale(a->localScale, s);
  return s;
}

// Reading the world values here also makes the transform keep them, so a call before a change is
// part of the setup and not just a check. Depth is not compared.
void ExpectWorldValuesOf(const Transform& t) {
  SCOPED_TRACE(t.gameObject().name);
  const Vector3 p = t.position(), walked = WalkedPosition(t);
  EXPECT_NEAR(p.x, walked.x, 1e-4);
  EXPECT_NEAR(p.y, walked.y, 1e-4);
  EXPECT_NEAR(t.rotationZ(), WalkedRotation(t), 1e-4);
  const Vector3 s = t.lossyScale(), walkedScale = WalkedScale(t);
  EXPECT_NEAR(s.x, walkedScale.x, 1e-5);
  EXPECT_NEAR(s.y, walkedScale.y, 1e-5);
}

// World values are kept between reads; every kind of change above or at a transform must
// show in what it reads next, however deep, and siblings' values must stay right too.
TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
  struct Case {
    const char* what;
    std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
  };
  const std::vector<Case> cases = {
      {"root moves",
       [](Transform& root, Transform&, Transform&, Transform&) {
         root.SetLocalPosition({4, -3, 0});
       }},
      {"root turns", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalRotationZ(-30); }},
      {"root scales",
       [](Transform& root, Transform&, Transform&, Transform&) {
         root.SetLocalScale({3, 0.5f, 1});
       }},
      {"middle placed in world",
       [](Transform&, Transform& mid, Transform&, Transform&) {
         // The world point has to be turned back into a local one through the root at (1, 1),
         // turned 90 degrees and scaled (2, 1): the offset (6, 6) turns back to (6, -6) and
         // divides to (3, -6).
         mid.SetPosition({7, 7, 0});
       }},
      {"middle turned in world", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetRotationZ(10); }},
      {"middle moves under another",
       [](Transform&, Transform& mid, Transform&, Transform& other) { mid.SetParent(&other); }},
      {"middle moves under another, local values kept",
       [](Transform&, Transform& mid, Transform&, Transform& other) { mid.SetParent(&other, false); }},
      {"middle becomes a root", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetParent(nullptr); }},
      {"root goes under the other",
       [](Transform& root, Transform&, Transform&, Transform& other) { root.SetParent(&other, false); }},
      {"leaf translated along its axes",
       [](Transform&, Transform&, Transform& leaf, Transform&) {
         leaf.Translate({1, 2, 0});
       }},
      {"leaf moves",
       [](Transform&, Transform&, Transform& leaf, Transform&) {
         leaf.SetLocalPosition({-1, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::World::Reset();
    auto* other = eng::GameObject::Create("other");
    other->transform().SetLocalPosition({-5, 2, 0});
    other->transform().SetLocalRotationZ(45);
    other->transform().SetLocalScale({2, 2, 1});
    auto* root = eng::GameObject::Create("root");
    root->transform().SetLocalPosition({1, 1, 0});
    root->transform().SetLocalRotationZ(90);
    // Unequal scale together with a turn makes a wrong order of scaling and turning show up in the
    // children's positions.
    root->transform().SetLocalScale({2, 1, 1});
    auto* mid = eng::GameObject::Create("mid", &root->transform());
    mid->transform().SetLocalPosition({0.5f, 2, 0});
    mid->transform().SetLocalRotationZ(20);
    auto* leaf = eng::GameObject::Create("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({3, -1, 0});
    leaf->transform().SetLocalScale({-1, 2, 1});
    auto* sibling = eng::GameObject::Create("sibling", &root->transform());
    sibling->transform().SetLocalPosition({-2, 0, 0});
    const std::vector<Transform*> all = {&root->transform(), &mid->transform(), &leaf->transform(),
                                         &sibling->transform(), &other->transform()};
    // Without this first read there would be no old value to go stale, and a change that failed to
    // reach a child would pass unnoticed.
    for (Transform* t : all) ExpectWorldValuesOf(*t);  // now kept
    c.change(root->transform(), mid->transform(), leaf->transform(), other->transform());
    for (Transform* t : all) ExpectWorldValuesOf(*t);
    // And once more after a second change of the same transform.
    root->transform().SetLocalPosition({-2, 6, 0});
    // The reads after the first change kept new values, so this checks that forgetting still works
    // once values were dropped and kept again.
    for (Transform* t : all) ExpectWorldValuesOf(*t);
  }
}

// Placing an object at the same world point again is skipped only while nothing it depends
// on has changed since. (The numbers go through both ways exactly, so a stale shortcut would
// be taken.)
TEST_F(TransformTest, SetPositionAgainLandsThereAfterAnythingMoved) {
  struct Case {
    const char* what;
    std::function<void(Transform& parent, Transform& child)> between;
    bool staysPut = false;  // the change keeps the child's world position
  };
  // The last two rows move the child from its parent up to top, which sits at (1, 2). Keeping the
  // world position turns its local one into (4, 3); keeping the local (1, 0.5) puts it at world
  // (2, 2.5).
  const std::vector<Case> cases = {
      {"nothing", [](Transform&, Transform&) {}, true},
      {"parent moved",
       [](Transform& parent, Transform&) {
         // The parent is now at world (11, 2), which carries the child to (13, 3). Skipping the
         // second placement because its argument is the same would leave it there.
         parent.SetLocalPosition({10, 0, 0});
       }},
      {"parent turned", [](Transform& parent, Transform&) { parent.SetLocalRotationZ(90); }},
      {"parent scaled",
       [](Transform& parent, Transform&) {
         parent.SetLocalScale({4, 4, 1});
       }},
      {"grandparent moved",
       [](Transform& parent, Transform&) {
         parent.parent()->SetLocalPosition({0, -8, 0});
       }},
      {"child moved locally",
       [](Transform&, Transform& child) {
         child.SetLocalPosition({0, 0, 0});
       }},
      {"child translated",
       [](Transform&, Transform& child) {
         child.Translate({3, 0, 0}, eng::Space::World);
       }},
      {"child moved to another parent, world position kept",
       [](Transform&, Transform& child) { child.SetParent(child.parent()->parent()); }, true},
      {"child moved to another parent",
       [](Transform&, Transform& child) { child.SetParent(child.parent()->parent(), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::World::Reset();
    auto* top = eng::GameObject::Create("top");
    top->transform().SetLocalPosition({1, 2, 0});
    auto* parent = eng::GameObject::Create("parent", &top->transform());
    parent->transform().SetLocalPosition({2, 2, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = eng::GameObject::Create("child", &parent->transform());
    // The parent is at world (3, 4) with scale 2, so the child's local position becomes (1, 0.5).
    // Both numbers are exact in binary, so converting back gives exactly (5, 5).
    child->transform().SetPosition({5, 5, 0});
    c.between(parent->transform(), child->transform());
    ExpectWorldValuesOf(child->transform());
    if (c.staysPut) {
      EXPECT_NEAR(WalkedPosition(child->transform()).x, 5, 1e-4);
      EXPECT_NEAR(WalkedPosition(child->transform()).y, 5, 1e-4);
    }
    child->transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(child->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 5, 1e-4);
    // position() could return a kept (5, 5) while the local values are wrong, so the walk checks
    // the local values themselves.
    const Vector3 walked = WalkedPosition(child->transform());
    EXPECT_NEAR(walked.x, 5, 1e-4);
    EXPECT_NEAR(walked.y, 5, 1e-4);
  }
}

// A parent forgets only through the children that kept a value: a child that kept one and then
// left (freed, placed under another, made a root) or forgot by itself must neither be reached
// from its old parent nor be missed by its new one.
TEST_F(TransformTest, ChildrenThatKeptValuesAndThenLeftAreFollowedWhereTheyAre) {
  struct Case {
    const char* what;
    std::function<void(Transform& child, Transform& other)> leave;
    bool freed;  // the child is gone afterwards
  };
  const std::vector<Case> cases = {
      {"child destroyed and freed", [](Transform& child, Transform&) { eng::Object::Destroy(&child.gameObject()); },
       true},
      {"child placed under another", [](Transform& child, Transform& other) { child.SetParent(&other); }, false},
      {"child made a root", [](Transform& child, Transform&) { child.SetParent(nullptr); }, false},
      {"child moves by itself again and again",
       [](Transform& child, Transform&) {
         // Each pass drops the child's kept value by moving it and keeps a new one by reading it,
         // while the root stays unchanged. The root must still reach the child afterwards.
         for (int i = 0; i < 5; ++i) {
           child.SetLocalPosition({static_cast<float>(i), 1, 0});
           (void)child.position();
         }
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::World::Reset();
    auto* other = eng::GameObject::Create("other");
    other->transform().SetLocalPosition({-5, 2, 0});
    other->transform().SetLocalRotationZ(30);
    auto* root = eng::GameObject::Create("root");
    root->transform().SetLocalPosition({1, 1, 0});
    root->transform().SetLocalScale({2, 1, 1});
    auto* child = eng::GameObject::Create("child", &root->transform());
    child->transform().SetLocalPosition({0.5f, 2, 0});
    auto* grandchild = eng::GameObject::Create("grandchild", &child->transform());
    grandchild->transform().SetLocalPosition({3, -1, 0});
    auto* sibling = eng::GameObject::Create("sibling", &root->transform());
    sibling->transform().SetLocalPosition({-2, 0, 0});
    std::vector<Transform*> all = {&root->transform(), &child->transform(), &grandchild->transform(),
                                   &sibling->transform(), &other->transform()};
    for (Transform* t : all) ExpectWorldValuesOf(*t);  // now kept, the child's and grandchild's too
    c.leave(child->transform(), other->transform());
    if (c.freed) {
      // Destroy alone does not free the child; the frame does. Its pointer and that of the
      // grandchild below it must not be read after this, so the list is rebuilt without them.
      Frames(1);
      all = {&root->transform(), &sibling->transform(), &other->transform()};
    }
    for (Transform* t : all) ExpectWorldValuesOf(*t);
    // The old parent and the new one move: each transform follows its own parents.
    root->transform().SetLocalPosition({-2, 6, 0});
    for (Transform* t : all) ExpectWorldValuesOf(*t);
    // Turning the other object must move the child and grandchild only in the case that placed
    // them under it; elsewhere nothing but the other itself may change.
    other->transform().SetLocalRotationZ(-60);
    for (Transform* t : all) ExpectWorldValuesOf(*t);
  }
}

TEST_F(TransformTest, RefOfAFreedObjectStaysNoneWhenItsSlotIsReused) {
  auto* first = eng::GameObject::Create("first");
  eng::Ref<eng::GameObject> old(first);
  eng::Ref<Transform> oldTransform(&first->transform());
  eng::Object::Destroy(first);
  // The reference reads as none right after Destroy, before the object is freed.
  EXPECT_FALSE(old);
  Frames(1);  // freed: its slots are free for the next objects
  std::vector<eng::Ref<eng::GameObject>> fresh;
  // Several new objects make it likely that one takes the freed slot. The old references must not
  // come alive again through it.
  for (int i = 0; i < 4; ++i) fresh.emplace_back(eng::GameObject::Create("again" + std::to_string(i)));
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldTransform);
  EXPECT_EQ(old.Get(), nullptr);
  for (auto& r : fresh) EXPECT_TRUE(r);
  EXPECT_FALSE(eng::Ref<eng::GameObject>());
  EXPECT_FALSE(eng::Object::Alive(eng::Handle{}));
}

TEST_F(TransformTest, ObjectsWalksTheLiveObjectsInPlace) {
  auto* a = eng::GameObject::Create("a");
  auto* b = eng::GameObject::Create("b", &a->transform());
  auto* c = eng::GameObject::Create("c");
  b->SetActive(false);  // inactive objects are listed too
  auto* gone = eng::GameObject::Create("gone");
  eng::Object::Destroy(gone);
  std::vector<eng::GameObject*> walked;
  for (eng::GameObject* g : eng::World::Objects()) walked.push_back(g);
  EXPECT_EQ(walked, eng::World::AllObjects());
  // The destroyed object is missing at once, with no frame run in between, and the rest come in
  // creation order.
  EXPECT_EQ(walked, (std::vector<eng::GameObject*>{a, b, c}));
  EXPECT_EQ(eng::World::ObjectCount(), 3u);
  // Made during the walk: visited; destroyed during it: skipped from then on.
  std::vector<std::string> names;
  for (eng::GameObject* g : eng::World::Objects()) {
    names.push_back(g->name);
    if (g == a) {
      eng::Object::Destroy(c);
      // Growing the list in the middle of the loop would break a walk that held plain vector
      // iterators, so the walk has to survive the storage moving.
      for (int i = 0; i < 40; ++i) eng::GameObject::Create("late" + std::to_string(i));  // the list grows
    }
  }
  // That is a, b and the 40 late ones; c was destroyed before the walk reached it.
  ASSERT_EQ(names.size(), 42u);
  EXPECT_EQ(names[0], "a");
  EXPECT_EQ(names[1], "b");
  EXPECT_EQ(names[2], "late0");
  EXPECT_EQ(names.back(), "late39");
}

}  // namespace
