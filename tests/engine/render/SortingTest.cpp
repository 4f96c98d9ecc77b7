// Draw order of the world: sorting layer, then order, then distance from the camera, then
// creation order; sorting groups sort their subtree as one unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Builds small worlds of named sprite renderers and compares the order in which the engine would
// draw them with a list of names. SetUp puts in five fixed layers and a camera at z -10, Add and
// Group create the objects, and Order asks FrameBuilder for the result, so no pixels are compared.
// The order of the Add calls matters, because creation order decides when all other keys tie. The
// last test has no fixture and looks after the layer list by itself.
class SortingTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    saved_ = eng::SortingLayer::layers();
    eng::SortingLayer::SetLayers({"Background", "Default", "Row_1", "Row_0", "Effect"});
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();
    sprite_ = eng::Shapes::RoundedRect("dot", 8, 8, 0, eng::Color::White());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::SortingLayer::SetLayers(saved_);  // the game's layers are shared by later tests
  }
  // The position is local, so z counts from the parent when there is one. The renderer gets a bare
  // pointer to the one shared sprite, which the fixture keeps alive.
  eng::SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, float z = 0,
                           eng::Transform* parent = nullptr) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->transform().SetLocalPosition({0, 0, z});
    auto* sr = g->AddComponent<eng::SpriteRenderer>();
    sr->sprite = sprite_.get();
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
  }
  eng::SortingGroup* Group(const std::string& name, const std::string& layer, int order) {
    eng::GameObject* g = eng::GameObject::Create(name);
    auto* group = g->AddComponent<eng::SortingGroup>();
    group->sortingLayerName = layer;
    group->sortingOrder = order;
    return group;
  }
  static std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const eng::Component* c : eng::FrameBuilder::WorldDrawOrder()) names.push_back(c->name());
    return names;
  }
  std::shared_ptr<eng::Sprite> sprite_;
  std::vector<std::string> saved_;
};

TEST_F(SortingTest, PairsDrawInKeyOrder) {
  struct Case {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aFirst;  // A is created first
  };
  const Case cases[] = {
      {"earlier layer first whatever the order", "Background", 50, 0, "Default", -50, 0, true},
      {"later layer last whatever the order", "Row_0", -5, 0, "Row_1", 5, 0, false},
      {"same layer: lower order first", "Default", 3, 0, "Default", 2, 0, false},
      {"same order: farther from the camera first", "Default", 0, -1, "Default", 0, 2, false},
      {"same order and depth: creation order", "Default", 0, 0, "Default", 0, 0, true},
      {"back row before front row", "Row_0", 0, 0, "Row_1", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The camera stands at z -10, so in the depth case A at z -1 is 9 units away and B at z 2 is
    // 12, and B draws first. Row_1 is listed before Row_0 in SetUp, which is why a renderer on
    // Row_1 comes first whatever the numbers in the names suggest.
    eng::SpriteRenderer* a = Add("A", c.layerA, c.orderA, c.zA);
    eng::SpriteRenderer* b = Add("B", c.layerB, c.orderB, c.zB);
    std::vector<std::string> expected =
        c.aFirst ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"B", "A"};
    EXPECT_EQ(Order(), expected);
    // Both objects must be gone before the next case, or its order would list their names as well.
    eng::Object::Destroy(&a->gameObject());
    eng::Object::Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(SortingTest, HiddenAndSpritelessRenderersAreLeftOut) {
  Add("Shown", "Default", 0);
  Add("NoSprite", "Default", 0)->sprite = nullptr;
  Add("Disabled", "Default", 0)->SetEnabled(false);
  Add("Inactive", "Default", 0)->gameObject().SetActive(false);
  EXPECT_EQ(Order(), std::vector<std::string>{"Shown"});
}

TEST_F(SortingTest, GroupSortsItsSubtreeAsOneUnit) {
  // The group sits at order 1: everything inside it draws after an outsider at order 0 and
  // before one at order 2, whatever the orders of its own renderers.
  eng::SortingGroup* group = Group("Group", "Default", 1);
  // Sorted alone, these orders would give InLow, OutBelow, OutAbove, InHigh. Inside the group, 100
  // and -100 are compared only with each other.
  Add("InHigh", "Default", 100, 0, &group->transform());
  Add("InLow", "Default", -100, 0, &group->transform());
  Add("OutBelow", "Default", 0);
  Add("OutAbove", "Default", 2);
  EXPECT_EQ(Order(), (std::vector<std::string>{"OutBelow", "InLow", "InHigh", "OutAbove"}));
}

// Without groups the orders 0, 1, 100 and 101 would draw both Right renderers first. The groups'
// own orders, 0 and 1, decide instead, and all of Left comes before all of Right.
TEST_F(SortingTest, TwoGroupsNeverInterleave) {
  eng::SortingGroup* left = Group("Left", "Effect", 0);
  eng::SortingGroup* right = Group("Right", "Effect", 1);
  Add("LeftA", "Effect", 100, 0, &left->transform());
  Add("LeftB", "Effect", 101, 0, &left->transform());
  Add("RightA", "Effect", 0, 0, &right->transform());
  Add("RightB", "Effect", 1, 0, &right->transform());
  EXPECT_EQ(Order(), (std::vector<std::string>{"LeftA", "LeftB", "RightA", "RightB"}));
}

TEST_F(SortingTest, NestedGroupSortsInsideItsParentGroup) {
  eng::SortingGroup* outer = Group("Outer", "Default", 0);
  eng::GameObject* innerObject = eng::GameObject::Create("Inner", &outer->transform());
  auto* inner = innerObject->AddComponent<eng::SortingGroup>();
  // Inside Outer the inner group competes with its order 5, between the children at 4 and 6. The
  // -9 of InnerChild counts only within Inner, and Outside at order 1 follows the whole of Outer
  // at order 0.
  inner->sortingOrder = 5;
  Add("InnerChild", "Default", -9, 0, &inner->transform());
  Add("OuterChild", "Default", 6, 0, &outer->transform());
  Add("OuterChildLow", "Default", 4, 0, &outer->transform());
  Add("Outside", "Default", 1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"OuterChildLow", "InnerChild", "OuterChild", "Outside"}));
}

TEST_F(SortingTest, DisabledGroupLetsItsRenderersSortAlone) {
  eng::SortingGroup* group = Group("Group", "Default", 10);
  Add("Inside", "Default", 0, 0, &group->transform());
  Add("Outside", "Default", 5);
  // With the group on, Inside would take part at order 10 and draw after Outside. Switched off,
  // its own order 0 counts against 5.
  group->SetEnabled(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Inside", "Outside"}));
}

TEST_F(SortingTest, UnknownLayerSortsAsDefaultAndIsReportedOnce) {
  Add("Known", "Background", 0);
  Add("Unknown", "NoSuchLayer", 0);
  Add("Default", "Default", 1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Known", "Unknown", "Default"}));
  // A second pass over the same unknown layer must not add another warning.
  Order();
  int warnings = 0;
  for (auto& e : logs) warnings += e.message.find("NoSuchLayer") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(SortingLayerList, MergeKeepsExistingLayersAndInsertsInRelativeOrder) {
  const std::vector<std::string> saved = eng::SortingLayer::layers();
  // Default is in neither list, yet it must be in the result. The new names land between the
  // neighbours they have in the merged list: Ground after Background and before Plant_0, Effect
  // after Plant_0 and before UI.
  eng::SortingLayer::SetLayers({"Background", "Plant_0", "UI"});
  eng::SortingLayer::Merge({"Sky", "Background", "Ground", "Plant_0", "Effect"});
  EXPECT_EQ(eng::SortingLayer::layers(),
            (std::vector<std::string>{"Sky", "Default", "Background", "Ground", "Plant_0", "Effect", "UI"}));
  // A Default that is listed keeps its place, so B has index 2.
  eng::SortingLayer::SetLayers({"A", "Default", "B"});
  EXPECT_EQ(eng::SortingLayer::IndexOf("A"), 0);
  EXPECT_EQ(eng::SortingLayer::IndexOf("B"), 2);
  eng::SortingLayer::Reset();
  EXPECT_EQ(eng::SortingLayer::layers(), std::vector<std::string>{"Default"});
  // Failed EXPECT checks don't end the test, so this line still runs after them. An ASSERT above
  // it could leave later tests with the wrong layers.
  eng::SortingLayer::SetLayers(saved);
}

}  // namespace
