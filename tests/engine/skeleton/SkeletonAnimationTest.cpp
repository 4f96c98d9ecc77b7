/*
 * Tests the skeleton component by building it in a fresh engine world, stepping frames and reading
 * back track time, events, posed bones and slots, and the shapes it would draw. The fixture parses
 * a small skeleton and puts it in the library under a name, which components then look up when
 * initialised. Tables of cases reset the world before each row so that earlier components don't
 * take part. The two tests of late posing compare the component with a second skeleton posed by
 * hand from the same data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "support/EngineFixture.h"

namespace {

// The triangle has no symmetry, so a mirrored or turned copy can be told from the plain one by its
// corners. Both animations last 1 s, and the single event sits in the middle of "beat", so a
// looping run passes it once a cycle.
constexpr const char* kData = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "dot"}],
  "skins": {"default": {"body": {"dot": {"type": "polygon", "points": [[1, 0], [2, 0], [1, 1]], "color": "#ff0000"}}}},
  "animations": {"beat": {"duration": 1, "events": [{"time": 0.5, "name": "Event_Attack"}]},
                 "rest": {"duration": 1}}
})";

class SkeletonAnimationTest : public testsupport::EngineFixture {
 protected:
  // The base SetUp runs first, before this one touches the library. A failed ASSERT here makes
  // gtest skip the test body, so no test runs against a skeleton that did not parse.
  void SetUp() override {
    EngineFixture::SetUp();
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kData, "beat.json");
    ASSERT_TRUE(r) << r.error;
    eng::SkeletonLibrary::Add("test/beat", r.data);
  }
  // Gives a component that has its skeleton but plays nothing yet. "test/beat" must already be in
  // the library, so call it only after SetUp has added it.
  eng::SkeletonAnimation* Make() {
    eng::GameObject* g = eng::GameObject::Create("New SkeletonAnimation");
    auto* anim = g->AddComponent<eng::SkeletonAnimation>();
    anim->Initialize("test/beat");
    return anim;
  }
};

TEST_F(SkeletonAnimationTest, AdvancesByScaledFrameTimeTimesItsOwnScale) {
  struct Case {
    const char* label;
    float gameScale;
    float ownScale;
    float expect;  // track time after 4 frames of 1/8 s
  };
  // The two scales multiply the frame time: 4 frames of 0.125 s make 0.5 s, doubled by game speed
  // 2 to 1, halved by own speed 0.5 to 0.25. With loop on and a duration of 1 s the expected track
  // time is still 1, not 0, so TrackTime counts on past the end of a cycle. A negative own scale
  // must hold the time at 0, not run it backwards.
  const Case cases[] = {
      {"normal", 1, 1, 0.5f},        {"game speed", 2, 1, 1},       {"game paused", 0, 1, 0},
      {"own speed", 1, 0.5f, 0.25f}, {"frozen animation", 1, 0, 0}, {"negative own speed counts as frozen", 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    eng::SkeletonAnimation* anim = Make();
    anim->loop = true;
    anim->timeScale = c.ownScale;
    anim->SetAnimationName("beat");
    // Each row sets the game scale itself, also where it is 1, so no row depends on what the one
    // before it left behind.
    eng::Time::SetTimeScale(c.gameScale);
    Frames(4, 0.125f);
    ASSERT_NE(anim->AnimationState().GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->TrackTime(), c.expect);
  }
}

// Setting the loop field does nothing by itself here; it is compared when SetAnimationName is
// called next. Two frames of 0.125 s put the track at 0.25, so going on (0.25) and restarting (0)
// give different readings.
TEST_F(SkeletonAnimationTest, ComponentLoopFlagDecidesRestarts) {
  eng::SkeletonAnimation* anim = Make();
  anim->loop = true;
  anim->SetAnimationName("beat");
  Frames(2, 0.125f);
  anim->SetAnimationName("beat");
  EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->TrackTime(), 0.25f) << "same name and flag: goes on";
  anim->loop = false;
  anim->SetAnimationName("beat");
  EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->TrackTime(), 0) << "other flag: restarts";
  EXPECT_EQ(anim->AnimationName(), "beat");
  // An empty name is a valid request that stops playing, and the name read back is then empty too.
  anim->SetAnimationName("");
  EXPECT_EQ(anim->AnimationName(), "");
}

// Asking for an animation goes on with the one playing only when the whole name (short or
// long, whatever bytes it holds) and the loop flag are the same.
TEST_F(SkeletonAnimationTest, OnlyTheSameNameAndFlagGoOn) {
  // The two names have the same length and differ only in their last character, so a comparison of
  // lengths or of a leading part would wrongly take them as equal. They are also longer than the
  // inline buffer of the common std::string implementations.
  const std::string longA = "an_animation_name_longer_than_most_01", longB = "an_animation_name_longer_than_most_02";
  // The short names are multi-byte UTF-8, and one of them is the beginning of another, so a prefix
  // match in either direction would show up as a wrong "goes on". Slots and skins are left out,
  // which the loader accepts.
  const std::string data =
      R"({"bones": [{"name": "root"}], "animations": {"待机": {"duration": 2}, "死亡": {"duration": 2},
      "待机2": {"duration": 2}, ")" +
      longA + R"(": {"duration": 2}, ")" + longB + R"(": {"duration": 2}}})";
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(data, "names.json");
  ASSERT_TRUE(r) << r.error;
  eng::SkeletonLibrary::Add("test/names", r.data);
  struct Case {
    std::string playing, asked;
    bool flipLoop;
    bool goesOn;
  };
  // Only rows with equal names and no flip expect to go on. The others change the name or the
  // flag, never both, so a failing row points at the comparison that broke.
  const Case cases[] = {
      {"待机", "待机", false, true},   {"待机", "死亡", false, false}, {"待机", "待机2", false, false},
      {"待机2", "待机", false, false}, {"待机", "待机", true, false},  {longA, longA, false, true},
      {longA, longB, false, false},    {longA, longA, true, false},    {"待机", longA, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playing + " then " + c.asked + (c.flipLoop ? " with the other flag" : ""));
    eng::World::Reset();
    auto* anim = eng::GameObject::Create("New SkeletonAnimation")->AddComponent<eng::SkeletonAnimation>();
    anim->Initialize("test/names");
    anim->loop = true;
    anim->SetAnimationName(c.playing);
    // Time has to pass before the second request: at track time 0 a restart would look the same as
    // going on.
    Frames(2, 0.125f);
    if (c.flipLoop) anim->loop = false;
    anim->SetAnimationName(std::string(c.asked));  // a copy: equal bytes, not the same memory
    EXPECT_EQ(anim->AnimationName(), c.asked);
    EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->TrackTime(), c.goesOn ? 0.25f : 0);
  }
}

TEST_F(SkeletonAnimationTest, EventsArriveDuringUpdateOfTheFrameThatPassesThem) {
  eng::SkeletonAnimation* anim = Make();
  std::vector<int> frames;
  // The listener stores the frame number at the moment of the call, which shows when the event is
  // delivered and not merely that it came. It is added before anything plays, so the first cycle
  // is heard as well.
  anim->AnimationState().AddEventListener([&](const eng::TrackEntry&, const eng::Event& e) {
    if (e.name == "Event_Attack") frames.push_back(eng::Time::frameCount);
  });
  anim->loop = true;
  anim->SetAnimationName("beat");
  Frames(12, 0.125f);  // 1.5 s: the event at 0.5 s of each cycle, twice
  ASSERT_EQ(frames.size(), 2u);
  // The event is reached after 4 frames (0.5 s) and again after 12 (1.5 s). The distance is one
  // cycle of 1 s, or 8 frames of 0.125 s. Comparing the difference keeps the test free of the
  // frame count at which it started.
  EXPECT_EQ(frames[1] - frames[0], 8);
}

TEST_F(SkeletonAnimationTest, ShapesFollowTheObjectIncludingMirroring) {
  struct Case {
    const char* label;
    eng::Vector3 position;
    float rotation;
    eng::Vector3 scale;
    eng::Vector2 expectFirst;  // where the triangle's (1, 0) lands
    eng::Vector2 expectThird;  // where (1, 1) lands
  };
  // The object's scale applies first, then its rotation, then its position. In the last row (1, 0)
  // is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (1, 3); (1, 1) goes to (2,
  // 2), (-2, 2) and (-1, 3). Another order would give other corners.
  const Case cases[] = {
      {"moved", {3, -2, 0}, 0, {1, 1, 1}, {4, -2}, {4, -1}},
      {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {-1, 0}, {-1, 1}},
      {"turned and scaled", {1, 1, 0}, 90, {2, 2, 1}, {1, 3}, {-1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::SkeletonAnimation* anim = Make();
    anim->transform().SetLocalPosition(c.position);
    anim->transform().SetLocalRotationZ(c.rotation);
    anim->transform().SetLocalScale(c.scale);
    std::vector<eng::SkeletonShape> shapes;
    // No frame runs between placing the object and collecting, so the shapes have to use the
    // transform as it is now.
    anim->CollectShapes(shapes);
    ASSERT_EQ(shapes.size(), 1u);
    // The corners are compared by index below, so the triangle must come out whole and with its
    // points in the order of the file, even when mirroring turns its winding around.
    ASSERT_EQ(shapes[0].triangles.size(), 3u);
    EXPECT_NEAR(shapes[0].triangles[0].x, c.expectFirst.x, 1e-5);
    EXPECT_NEAR(shapes[0].triangles[0].y, c.expectFirst.y, 1e-5);
    EXPECT_NEAR(shapes[0].triangles[2].x, c.expectThird.x, 1e-5);
    EXPECT_NEAR(shapes[0].triangles[2].y, c.expectThird.y, 1e-5);
  }
}

// The child keeps its default local transform, so whatever moves the shape comes from the parent.
// The corner (2, 0) is mirrored to -2 and then moved by 5, giving 3.
TEST_F(SkeletonAnimationTest, ShapesFollowAParentObject) {
  eng::GameObject* parent = eng::GameObject::Create("Hero");
  parent->transform().SetLocalPosition({5, 0, 0});
  parent->transform().SetLocalScale({-1, 1, 1});
  eng::GameObject* child = eng::GameObject::Create("New SkeletonAnimation", &parent->transform());
  auto* anim = child->AddComponent<eng::SkeletonAnimation>();
  anim->Initialize("test/beat");
  std::vector<eng::SkeletonShape> shapes;
  anim->CollectShapes(shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NEAR(shapes[0].triangles[1].x, 3, 1e-5);  // (2, 0) mirrored about x = 5
}

TEST_F(SkeletonAnimationTest, FillGoesThroughTheDrawnMaterial) {
  eng::SkeletonAnimation* anim = Make();
  // Collects anew on each call, because the colour is worked out from the material at that time.
  // With no shape, at(0) throws and fails the test instead of reading past the end.
  auto shapeColour = [&] {
    std::vector<eng::SkeletonShape> shapes;
    anim->CollectShapes(shapes);
    return shapes.at(0).color;
  };
  anim->SetFillColor(eng::Color::White());
  anim->SetFillPhase(0.5f);
  // The shape is pure red, so its green is 0; half way towards a white fill it is 0.5. Red would
  // stay 1 at every phase and prove nothing.
  EXPECT_FLOAT_EQ(shapeColour().g, 0.5f);
  EXPECT_FLOAT_EQ(anim->Material()->GetFloat("_FillPhase"), 0.5f);

  // An override made from a copy is drawn instead; the component's setters then reach it.
  auto flash = std::make_shared<eng::Material>(*anim->Material());
  // The copy starts with the white fill and phase 0.5 set above, so both values are replaced to
  // make the override's effect distinct from the component's own material.
  flash->SetColor("_FillColor", {0, 0, 1, 1});
  flash->SetFloat("_FillPhase", 0);
  // The map is keyed by the address of the component's own material, so an entry affects only the
  // component that draws with that material.
  anim->materialOverrides[anim->Material().get()] = flash;
  EXPECT_FLOAT_EQ(shapeColour().r, 1);
  flash->SetFloat("_FillPhase", 1);
  EXPECT_FLOAT_EQ(shapeColour().b, 1);
  EXPECT_FLOAT_EQ(shapeColour().r, 0);
  // With an override in place the setter writes to the override alone: its phase drops to 0 while
  // the component's own material keeps the 0.5 from before.
  anim->SetFillPhase(0);
  EXPECT_FLOAT_EQ(flash->GetFloat("_FillPhase"), 0);
  EXPECT_FLOAT_EQ(anim->Material()->GetFloat("_FillPhase"), 0.5f);

  // Each component has its own material: one flashing skeleton leaves the others alone.
  EXPECT_NE(Make()->Material(), anim->Material());
}

TEST_F(SkeletonAnimationTest, SkeletonNameIsReadWhenFirstNeeded) {
  eng::GameObject* g = eng::GameObject::Create("late");
  auto* anim = g->AddComponent<eng::SkeletonAnimation>();  // Awake ran with no name yet
  anim->skeletonName = "test/beat";
  anim->initialAnimation = "beat";
  anim->loop = true;
  // This single frame must look up the skeleton, start the initial animation and advance it, which
  // is why the track time below is already 0.125 and not 0.
  Frames(1, 0.125f);
  ASSERT_NE(anim->AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(anim->AnimationName(), "beat");
  EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->TrackTime(), 0.125f);
}

TEST_F(SkeletonAnimationTest, ListenersAndTintSurviveNewData) {
  eng::SkeletonAnimation* anim = Make();
  int heard = 0;
  anim->AnimationState().AddEventListener([&](const eng::TrackEntry&, const eng::Event&) { ++heard; });
  anim->Skeleton().color = {1, 1, 1, 0.5f};
  // Initialising a second time loads the data anew on a component that already has a listener and
  // a tint. Both belong to the component's user, so they must outlive the swap.
  anim->Initialize("test/beat");
  anim->SetAnimationName("beat");
  // One step of 1 s jumps from the start to the end of "beat". The event at 0.5 lies inside the
  // step and must be heard exactly once, though no step ends on it.
  anim->Advance(1);
  EXPECT_EQ(heard, 1);
  EXPECT_FLOAT_EQ(anim->Skeleton().color.a, 0.5f);
}

TEST_F(SkeletonAnimationTest, MissingSkeletonIsReportedOnceAndDrawsNothing) {
  eng::GameObject* g = eng::GameObject::Create("ghost");
  auto* anim = g->AddComponent<eng::SkeletonAnimation>();
  anim->skeletonName = "no/such";
  // Three frames, a request to play and a collection of shapes all come across the missing
  // skeleton. Just one error may be logged for the lot, or a broken object would flood the log
  // frame after frame.
  Frames(3);
  anim->SetAnimationName("idle");
  std::vector<eng::SkeletonShape> shapes;
  anim->CollectShapes(shapes);
  EXPECT_TRUE(shapes.empty());
  EXPECT_EQ(CountLogs(eng::LogType::Error), 1);
}

// The bones are posed when someone looks at them, but must show the pose of the last
// UpdatePose (the frame's LateUpdate), whatever changed in the animations since; the slots are
// posed at once.
TEST_F(SkeletonAnimationTest, BonesShowThePoseOfTheLastUpdatePoseWhenReadLater) {
  // The arm has an offset and a turn in its setup pose and is both rotated and moved by "swing",
  // so a stale or missing pose shows in its world transform. The slot has no setup attachment: if
  // "spark" is showing, the key at 0.125 s was applied.
  constexpr const char* kArm = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 10}],
    "slots": [{"name": "fx", "bone": "arm"}],
    "skins": {"default": {"fx": {"spark": {"type": "circle", "radius": 0.5}}}},
    "animations": {
      "swing": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                                                 "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 1}]}},
                "slots": {"fx": {"attachment": [{"time": 0.125, "name": "spark"}]}}},
      "idle": {"duration": 2}
    }
  })";
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kArm, "arm.json");
  ASSERT_TRUE(r) << r.error;
  eng::SkeletonLibrary::Add("test/arm", r.data);

  struct Case {
    const char* label;
    void (*after)(eng::SkeletonAnimation&);  // what happens between the pose and the reading
  };
  // Each change after the first would alter the bones if they were posed from the current state of
  // the animations. All rows share one expectation, the pose at 0.375 s after three frames.
  const Case cases[] = {
      {"read at once", [](eng::SkeletonAnimation&) {}},
      {"time advanced", [](eng::SkeletonAnimation& a) { a.AnimationState().Update(0.25f); }},
      {"other animation", [](eng::SkeletonAnimation& a) { a.SetAnimationName("idle"); }},
      {"track cleared", [](eng::SkeletonAnimation& a) { a.AnimationState().ClearTracks(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    auto* anim = eng::GameObject::Create("arm")->AddComponent<eng::SkeletonAnimation>();
    anim->Initialize("test/arm");
    anim->loop = true;
    anim->SetAnimationName("swing");
    Frames(3, 0.125f);
    c.after(*anim);

    // The same three steps posed by hand, at once.
    eng::Skeleton expect(r.data);
    eng::AnimationState state(r.data);
    state.SetAnimation(0, "swing", true);
    // Three separate steps, as in the frames above. 0.125 is exact in binary, so both sides reach
    // precisely 0.375 and the poses can be compared without a tolerance.
    for (int i = 0; i < 3; ++i) state.Update(0.125f);
    state.Apply(expect);
    // Must follow Apply, since the comparison reads world transforms and these are worked out from
    // the pose just applied.
    expect.UpdateWorldTransform();

    // Going through a const component reads the skeleton as an onlooker would, without asking for
    // the writable access that other tests use to change a tint or skin.
    const eng::Skeleton& got = static_cast<const eng::SkeletonAnimation*>(anim)->Skeleton();
    ASSERT_EQ(got.Bones().size(), expect.Bones().size());
    for (size_t b = 0; b < got.Bones().size(); ++b) {
      const eng::Affine2 &g = got.Bones()[b].world, &e = expect.Bones()[b].world;
      // The origin shows only where the bone is; the second point also brings in its rotation and
      // scale.
      EXPECT_EQ(g.Apply({0, 0}), e.Apply({0, 0})) << "bone " << b;
      EXPECT_EQ(g.Apply({1, 1}), e.Apply({1, 1})) << "bone " << b;
    }
    EXPECT_EQ(got.Slots()[0].attachmentName, "spark") << "slots are posed with the frame";
    // And the shapes drawn from it sit where the bones say.
    std::vector<eng::SkeletonShape> shapes;
    anim->CollectShapes(shapes);
    ASSERT_EQ(shapes.size(), 1u);
    // Bone 1 is the arm that carries the slot. The object itself was never moved, so the centre of
    // the circle must land exactly on the arm's origin.
    EXPECT_EQ(shapes[0].map.Apply({0, 0}), expect.Bones()[1].world.Apply({0, 0}));
  }
}

// Slots (what each shows, its colour) are posed only when someone looks, yet every reading
// must show what posing them in every frame would: keys passed while nobody looked, a key
// whose attachment the skin lacks (the slot keeps what it showed), an animation that stops
// (its keys are undone), and what game code did to the skeleton in between.
TEST_F(SkeletonAnimationTest, SlotsShowWhatPosingEveryFrameWouldShowWhenReadLater) {
  // "glow" exists only in the skin "lit", so the key at 0.5 s can be met or not depending on the
  // skin, and the empty name at 0.75 s hides the slot. "calm" has no keys for "fx", so switching
  // to it shows whether the keys of "flicker" are undone. Grey, red to blue, and green tell apart
  // which animation coloured the body.
  constexpr const char* kFx = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "fx", "bone": "root", "attachment": "spark"},
              {"name": "body", "bone": "root", "attachment": "dot", "color": "#808080"}],
    "skins": {"default": {"fx": {"spark": {"type": "circle", "radius": 0.5},
                                 "ember": {"type": "circle", "radius": 0.25}},
                          "body": {"dot": {"type": "circle", "radius": 1}}},
              "lit": {"fx": {"glow": {"type": "circle", "radius": 2}}}},
    "animations": {
      "flicker": {"duration": 1,
                  "slots": {"fx": {"attachment": [{"time": 0.25, "name": "ember"}, {"time": 0.5, "name": "glow"},
                                                  {"time": 0.75, "name": ""}]},
                            "body": {"color": [{"time": 0, "color": "#ff0000"}, {"time": 1, "color": "#0000ff"}]}}},
      "calm": {"duration": 1, "slots": {"body": {"color": [{"time": 0, "color": "#00ff00"}]}}}
    }
  })";
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(kFx, "fx.json");
  ASSERT_TRUE(r) << r.error;
  eng::SkeletonLibrary::Add("test/fx", r.data);

  // f: that many frames of 0.1 s; p: play; s: skin; a: the game shows an attachment in "fx";
  // r: read and compare.
  struct Step {
    char what;
    // The meaning depends on the step: an animation, a skin or an attachment. For 'p' the empty
    // name stops the track; 'f' and 'r' ignore it.
    const char* name = "";
    int frames = 0;
  };
  struct Case {
    const char* label;
    std::vector<Step> steps;
  };
  // Frame counts are chosen to stop between keys. 4 frames (0.4 s) are past "ember", 6 (0.6 s)
  // past "glow", and 23 make 2.3 s, which is 0.3 s into the third cycle and so back at "ember".
  // Most rows read only at the end, so everything before it has to be caught up in one go.
  const Case cases[] = {
      {"read every frame",
       {{'p', "flicker"},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'},
        {'f', "", 1},
        {'r'}}},
      {"read once past keys", {{'p', "flicker"}, {'f', "", 4}, {'r'}}},
      {"a key the skin lacks keeps the last shown", {{'p', "flicker"}, {'f', "", 6}, {'r'}}},
      {"the same key under a skin that has it", {{'s', "lit"}, {'p', "flicker"}, {'f', "", 6}, {'r'}}},
      {"skin changed between frames", {{'p', "flicker"}, {'f', "", 4}, {'s', "lit"}, {'f', "", 2}, {'r'}}},
      {"looped past the end", {{'p', "flicker"}, {'f', "", 23}, {'r'}}},
      {"other animation undoes the old keys", {{'p', "flicker"}, {'f', "", 4}, {'p', "calm"}, {'f', "", 2}, {'r'}}},
      {"changed back and forth unseen",
       {{'p', "flicker"}, {'f', "", 3}, {'p', "calm"}, {'f', "", 1}, {'p', "flicker"}, {'f', "", 2}, {'r'}}},
      {"the game's attachment until a key", {{'p', "flicker"}, {'f', "", 1}, {'a', "ember"}, {'f', "", 1}, {'r'}}},
      {"the game's attachment on an unkeyed slot",
       {{'p', "calm"}, {'f', "", 2}, {'a', "ember"}, {'f', "", 3}, {'r'}, {'p', "flicker"}, {'f', "", 1}, {'r'}}},
      {"track cleared", {{'p', "flicker"}, {'f', "", 4}, {'p', ""}, {'f', "", 1}, {'r'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World::Reset();
    auto* anim = eng::GameObject::Create("fx")->AddComponent<eng::SkeletonAnimation>();
    anim->Initialize("test/fx");
    anim->loop = true;
    // Posed by hand, every frame.
    eng::Skeleton expect(r.data);
    eng::AnimationState state(r.data);
    int step = 0;
    for (const Step& s : c.steps) {
      // Adds the index of the step to a failure message, which is needed to tell apart the several
      // reads within one row.
      SCOPED_TRACE(step++);
      switch (s.what) {
        case 'p':
          anim->SetAnimationName(s.name);
          state.SetAnimation(0, s.name, true);
          break;
        case 's':
          // Both skeletons get the same change at the same point between frames. The order
          // matters, as a key met before the skin change is looked up in the old skin and one met
          // after it in the new.
          ASSERT_TRUE(anim->Skeleton().SetSkin(s.name));
          ASSERT_TRUE(expect.SetSkin(s.name));
          break;
        case 'a':
          ASSERT_TRUE(anim->Skeleton().SetAttachment("fx", s.name));
          ASSERT_TRUE(expect.SetAttachment("fx", s.name));
          break;
        case 'f':
          // The component is only advanced and not looked at, while the other skeleton is posed
          // after every step. That difference is what the test is about, so nothing in this loop
          // may read the component's slots.
          for (int i = 0; i < s.frames; ++i) {
            anim->Advance(0.1f);
            state.Update(0.1f);
            state.Apply(expect);
          }
          break;
        case 'r': {
          const eng::Skeleton& got = static_cast<const eng::SkeletonAnimation*>(anim)->Skeleton();
          ASSERT_EQ(got.Slots().size(), expect.Slots().size());
          for (size_t i = 0; i < got.Slots().size(); ++i) {
            const eng::Slot &g = got.Slots()[i], &e = expect.Slots()[i];
            EXPECT_EQ(g.attachmentName, e.attachmentName) << "slot " << g.data->name;
            // Equal names are not enough, as two skins may hold different attachments under one
            // name. Both skeletons come from the same data, so the attachment found must be the
            // same one.
            EXPECT_EQ(g.attachment, e.attachment) << "slot " << g.data->name;
            EXPECT_EQ(g.color, e.color) << "slot " << g.data->name;
          }
          break;
        }
      }
    }
  }
}

TEST_F(SkeletonAnimationTest, InstancesListsLiveComponents) {
  // Counted first and compared relative to that, so the test does not rely on the list being empty
  // at the start. A new component is expected at the end of the list.
  size_t before = eng::SkeletonAnimation::Instances().size();
  eng::SkeletonAnimation* anim = Make();
  ASSERT_EQ(eng::SkeletonAnimation::Instances().size(), before + 1);
  EXPECT_EQ(eng::SkeletonAnimation::Instances().back(), anim);
  eng::Object::Destroy(&anim->gameObject());
  // The list is checked after a frame has run, which gives the destruction time to take effect.
  // The pointer to the component must not be used from here on.
  Frames(1);
  EXPECT_EQ(eng::SkeletonAnimation::Instances().size(), before);
}

}  // namespace
