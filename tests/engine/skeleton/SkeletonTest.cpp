/*
 * Checks a skeleton built from parsed JSON: how bones place one another, how skins and slots
 * decide what is shown, and which coloured triangles come out at the end. The fixture parses one
 * description before a test that uses it, and the tests build their own Skeleton on that shared
 * read-only data, so a changed pose stays within its skeleton. Bone edits reach the world
 * transforms only through UpdateWorldTransform, while CollectShapes reads the slots and tint as
 * they stand when it is called. The curve test needs no skeleton and stands apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/EngineFixture.h"

namespace {

// The gaps in this data carry the tests: "gold" has no weapon entry, so a sword seen under it must
// come from "default"; only "gold" has a crown; and the hat slot names no attachment, so it starts
// empty and adds no shape.
constexpr const char* kData = R"({
  "bones": [{"name": "root", "x": 1},
            {"name": "arm", "parent": "root", "x": 2, "rotation": 90},
            {"name": "hand", "parent": "arm", "x": 1, "scaleX": 2}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "#808080"},
            {"name": "weapon", "bone": "hand", "attachment": "sword"},
            {"name": "hat", "bone": "root"}],
  "skins": {
    "default": {"body": {"body": {"type": "rect", "width": 1, "height": 1, "color": "#ff0000"}},
                "weapon": {"sword": {"type": "polygon", "points": [[0, 0], [1, 0], [0, 1]]},
                           "axe": {"type": "circle", "radius": 0.5}}},
    "gold": {"body": {"body": {"type": "rect", "width": 1, "height": 1, "color": "#ffd700"}},
             "hat": {"crown": {"type": "circle", "radius": 0.2}}}
  }
})";

class SkeletonTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kData, "skeleton.json");
    // A fatal failure here makes gtest skip the test body, so no test runs with a null data
    // pointer, and the parser's own message is printed.
    ASSERT_TRUE(r) << r.error;
    data = r.data;
  }
  std::shared_ptr<const eng::SkeletonData> data;
};

// The tolerance is needed because a 90° or 180° turn goes through floating-point sine and cosine,
// which leave tiny remainders where the exact answer is 0.
void ExpectNear(eng::Vector2 got, eng::Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
}

TEST_F(SkeletonTest, BonesChainParentTransforms) {
  eng::Skeleton s(data);
  // root at (1,0); arm 2 further along x and turned 90°; hand 1 along the arm, stretched 2×.
  ExpectNear(s.FindBone("root")->world.Apply({0, 0}), {1, 0});
  ExpectNear(s.FindBone("arm")->world.Apply({0, 0}), {3, 0});
  ExpectNear(s.FindBone("arm")->world.Apply({1, 0}), {3, 1});
  ExpectNear(s.FindBone("hand")->world.Apply({0, 0}), {3, 1});
  // The hand's doubled x axis lies along the arm, which points up: (1,0) becomes 2 units of +y
  // from (3,1), giving (3,3).
  ExpectNear(s.FindBone("hand")->world.Apply({1, 0}), {3, 3});

  s.FindBone("root")->rotation = 180;
  // Writing rotation alone leaves the stored world transforms old. After the update the arm's
  // offset (2,0) is turned to (-2,0) about the root at x = 1, so the arm lands at -1.
  s.UpdateWorldTransform();
  ExpectNear(s.FindBone("arm")->world.Apply({0, 0}), {-1, 0});
}

TEST_F(SkeletonTest, SkinsReplaceOnlyWhatTheyHold) {
  struct Case {
    const char* skin;
    bool accepted;
    float bodyGreen;  // the body's green tells which skin drew it
  };
  // The gold body is #ffd700, whose green is 0xd7 = 215, while the default red has none. The
  // refused "silver" must therefore leave the default body showing.
  const Case cases[] = {{"gold", true, 215 / 255.f}, {"", true, 0}, {"silver", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // The log outlives the loop's skeletons, so without this a warning from an earlier case would
    // be counted again.
    logs.clear();
    eng::Skeleton s(data);
    EXPECT_EQ(s.SetSkin(c.skin), c.accepted);
    EXPECT_EQ(CountLogs(eng::LogType::Warning), c.accepted ? 0 : 1);
    const eng::Slot* body = s.FindSlot("body");
    ASSERT_NE(body->attachment, nullptr);
    EXPECT_NEAR(body->attachment->parts[0].color.g, c.bodyGreen, 1e-6);
    EXPECT_NE(s.FindSlot("weapon")->attachment, nullptr) << "the default skin still supplies the sword";
  }
}

TEST_F(SkeletonTest, AttachmentsAreSetByName) {
  struct Case {
    const char* label;
    const char* skin;
    const char* slot;
    const char* attachment;
    bool accepted;
    const char* expectShown;  // what the weapon or hat slot then shows
  };
  const Case cases[] = {
      {"another attachment of the slot", "", "weapon", "axe", true, "axe"},
      {"empty name clears the slot", "", "weapon", "", true, ""},
      {"attachment of another slot", "", "weapon", "body", false, "sword"},
      {"missing slot", "", "shield", "axe", false, nullptr},
      {"attachment only in the current skin", "gold", "hat", "crown", true, "crown"},
      {"attachment of a skin not worn", "", "hat", "crown", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    logs.clear();
    eng::Skeleton s(data);
    // The skin goes on first because the crown can be found only while "gold" is worn. Both skin
    // names used here are accepted without a warning, so the one counted below comes from
    // SetAttachment.
    s.SetSkin(c.skin);
    EXPECT_EQ(s.SetAttachment(c.slot, c.attachment), c.accepted);
    EXPECT_EQ(CountLogs(eng::LogType::Warning), c.accepted ? 0 : 1);
    // A null expectation means the slot itself does not exist, and an empty string means that it
    // exists but shows nothing. The first must stop here, before the slot is dereferenced.
    if (!c.expectShown) {
      EXPECT_EQ(s.FindSlot(c.slot), nullptr);
      continue;
    }
    const eng::Slot* slot = s.FindSlot(c.slot);
    EXPECT_EQ(slot->attachmentName, c.expectShown);
    EXPECT_EQ(slot->attachment != nullptr, *c.expectShown != '\0');
  }
}

TEST_F(SkeletonTest, SetupPoseRestoresSlotsAfterSkinChange) {
  eng::Skeleton s(data);
  s.SetAttachment("weapon", "axe");
  s.FindSlot("body")->color = eng::Color::Black();
  s.SetSkin("gold");
  EXPECT_EQ(s.FindSlot("weapon")->attachmentName, "axe") << "a skin change keeps what slots show";
  // This resets attachment names and slot colours but not the skin: the sword and the grey 0x80 =
  // 128 return, while the body's green stays gold's 215.
  s.SetSlotsToSetupPose();
  EXPECT_EQ(s.FindSlot("weapon")->attachmentName, "sword");
  EXPECT_NEAR(s.FindSlot("body")->color.r, 128 / 255.f, 1e-6);
  EXPECT_NEAR(s.FindSlot("body")->attachment->parts[0].color.g, 215 / 255.f, 1e-6);
}

TEST_F(SkeletonTest, ShapeColourIsTintTimesSlotTimesPartThenFilled) {
  struct Case {
    const char* label;
    eng::Color tint;
    eng::Color fill;
    float phase;
    eng::Color expect;
  };
  const float g = 128 / 255.f;  // the body slot's grey
  // The body part is pure red, so the unfilled colour is (g, 0, 0). Half a white fill moves each
  // of red, green and blue halfway to 1: red goes from about 0.502 to 0.751, the others from 0 to
  // 0.5. Alpha takes no part in the fill.
  const Case cases[] = {
      {"no fill", {1, 1, 1, 1}, {1, 1, 1, 1}, 0, {g, 0, 0, 1}},
      {"tint multiplies", {0.5f, 1, 1, 0.5f}, {1, 1, 1, 1}, 0, {g * 0.5f, 0, 0, 0.5f}},
      {"half fill", {1, 1, 1, 1}, {1, 1, 1, 1}, 0.5f, {(g + 1) / 2, 0.5f, 0.5f, 1}},
      {"full fill is the plain fill colour", {1, 1, 1, 1}, {0, 0, 1, 1}, 1, {0, 0, 1, 1}},
      {"fill keeps the shape's alpha", {1, 1, 1, 0.25f}, {1, 1, 1, 1}, 1, {1, 1, 1, 0.25f}},
      {"phase beyond 1 counts as 1", {1, 1, 1, 1}, {0, 1, 0, 1}, 7, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::Skeleton s(data);
    // With the weapon cleared and the hat empty from the start, the body is the only shape left,
    // so shapes[0] is surely the one under test.
    s.SetAttachment("weapon", "");
    s.color = c.tint;
    std::vector<eng::SkeletonShape> shapes;
    s.CollectShapes({}, c.fill, c.phase, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(shapes[0].color.r, c.expect.r, 1e-5);
    EXPECT_NEAR(shapes[0].color.g, c.expect.g, 1e-5);
    EXPECT_NEAR(shapes[0].color.b, c.expect.b, 1e-5);
    EXPECT_NEAR(shapes[0].color.a, c.expect.a, 1e-5);
  }
}

TEST_F(SkeletonTest, ShapesComeBackToFrontInWorldSpaceAndInvisibleOnesAreSkipped) {
  eng::Skeleton s(data);
  std::vector<eng::SkeletonShape> shapes;
  eng::Affine2 shift = eng::Affine2::FromTRS({10, 0}, 0, {1, 1});
  s.CollectShapes(shift, {}, 0, shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].triangles.size() % 3, 0u);
  // The sword's triangle (0,0),(1,0),(0,1) in hand space: hand at (3,1), x along +y doubled.
  ASSERT_EQ(shapes[1].triangles.size(), 3u);
  ExpectNear(shapes[1].triangles[0], {13, 1});
  ExpectNear(shapes[1].triangles[1], {13, 3});
  // The hand's y axis points along -x and is not stretched, so (0,1) moves one unit left of the
  // shifted origin (13,1).
  ExpectNear(shapes[1].triangles[2], {12, 1});

  shapes.clear();
  // A slot with zero alpha yields no shape at all, which leaves just the sword.
  s.FindSlot("body")->color.a = 0;
  s.CollectShapes({}, {}, 0, shapes);
  EXPECT_EQ(shapes.size(), 1u);
}

TEST_F(SkeletonTest, EmptySkeletonIsHarmless) {
  eng::Skeleton s;
  EXPECT_EQ(s.FindSlot("x"), nullptr);
  EXPECT_FALSE(s.SetAttachment("x", "y"));
  std::vector<eng::SkeletonShape> shapes;
  s.UpdateWorldTransform();
  s.CollectShapes({}, {}, 0, shapes);
  EXPECT_TRUE(shapes.empty());
}

TEST(SkeletonCurve, CurvesShapeTheWayBetweenKeys) {
  struct Case {
    eng::CurveType curve;
    float at;
    float expect;
  };
  // The expected values fix the formulas: EaseInOut at 0.25 is 3t² - 2t³ = 0.1875 - 0.03125 =
  // 0.15625, EaseIn is t², and EaseOut is 1 - (1 - t)². Stepped holds 0 until the very end, and
  // input past 1 gives the end value.
  const Case cases[] = {
      {eng::CurveType::Linear, 0.25f, 0.25f},
      {eng::CurveType::Stepped, 0.99f, 0},
      {eng::CurveType::Stepped, 1, 1},
      {eng::CurveType::EaseInOut, 0.5f, 0.5f},
      {eng::CurveType::EaseInOut, 0.25f, 0.15625f},
      {eng::CurveType::EaseIn, 0.5f, 0.25f},
      {eng::CurveType::EaseOut, 0.5f, 0.75f},
      {eng::CurveType::Linear, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.curve)) + " at " + std::to_string(c.at));
    EXPECT_FLOAT_EQ(eng::EvaluateCurve(c.curve, c.at), c.expect);
  }
}

}  // namespace
