/*
 * Checks the loader that turns skeleton JSON into data: what it refuses and how it words the
 * fault, what it fills in for a good file, and how shapes become triangles. Small helpers paste
 * JSON fragments into an otherwise valid file, so each broken case has one fault to find. Messages
 * are matched by the file name at the front and by the path to the faulty place. Shapes are judged
 * by the summed area of their triangles, so the tests don't depend on how a shape is cut up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace {

// Builds a file around the given parts; each defaults to a valid minimal piece.
std::string File(const std::string& bones = R"([{"name": "root"}])",
                 const std::string& slots = R"([{"name": "body", "bone": "root", "attachment": "a"}])",
                 const std::string& skins = R"({"default": {"body": {"a": {"type": "circle", "radius": 1}}}})",
                 const std::string& animations = R"({"idle": {"duration": 1}})") {
  // The parts are pasted in as raw JSON and rely on each other: the default slot sits on "root"
  // and shows "a", which the default skin defines for "body". A case that passes an empty slot
  // list must therefore replace the skins as well, or the fault found would be the skin's missing
  // slot.
  return R"({"bones": )" + bones + R"(, "slots": )" + slots + R"(, "skins": )" + skins + R"(, "animations": )" +
         animations + "}";
}
// Puts the shape where the default slot of File looks for it, as attachment "a" of "body", so
// faults inside it are reported below /skins/default/body/a.
std::string Shape(const std::string& shape) { return R"({"default": {"body": {"a": )" + shape + "}}}"; }
// Uses the fixed name "idle", so expected paths start with /animations/idle.
std::string Anim(const std::string& body) { return R"({"idle": )" + body + "}"; }
// Gives n points separated by commas but without the outer brackets, which the caller adds. For n
// = 2 the result is "[0, 0], [1, 1]". The remainders keep the coordinates small, so that only the
// number of points can be at fault, not their range.
std::string ManyPoints(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? ", [" : "[") + std::to_string(i % 7) + ", " + std::to_string(i % 5) + "]";
  return out;
}

TEST(SkeletonJson, FaultsNameTheFileAndThePlace) {
  // One row for each fault. The text holds a whole file, since some faults concern the top level
  // and cannot be built from parts.
  struct Case {
    const char* label;
    std::string text;
    const char* expect;  // part of the message
  };
  // Paths count from 0, so the second bone is /bones/1, and a slash within a name is written ~1 as
  // in JSON Pointer. Numbers fail at three levels: 1e999 does not fit a double and is refused
  // while parsing, 1e60 fits a double but not a float, and -5000 fits both but lies outside the
  // bounds of its field. Limits are tried from just beyond where it matters, such as 257 points
  // against 256.
  const Case cases[] = {
      {"broken syntax gives line and column", "{\n  \"bones\": [\n  }", "bad.json: parse error at line 3, column 3"},
      {"root is not an object", "[]", "bad.json: /: expected a skeleton (an object), found array"},
      {"no bones", R"({"slots": []})", "bad.json: /: missing field 'bones'"},
      {"empty bones", File("[]"), "/bones: a skeleton needs at least one bone"},
      {"misspelt field", File(R"([{"name": "root", "rotaton": 5}])"), "/bones/0/rotaton: unknown field 'rotaton'"},
      {"bone without name", File(R"([{"x": 1}])"), "/bones/0: missing field 'name'"},
      {"duplicate bone", File(R"([{"name": "root"}, {"name": "root"}])"),
       "/bones/1/name: a bone named 'root' already exists"},
      {"parent defined later", File(R"([{"name": "root", "parent": "hip"}, {"name": "hip"}])"),
       "/bones/0/parent: no bone named 'hip' before this one"},
      {"number as text", File(R"([{"name": "root", "x": "1"}])"), "/bones/0/x: expected a number, found string"},
      {"number too large", File(R"([{"name": "root", "y": 1e60}])"), "/bones/0/y: number out of range"},
      {"number beyond a double", File(R"([{"name": "root", "y": 1e999}])"),
       "bad.json: number overflow parsing '1e999'"},
      {"distance beyond the field", File(R"([{"name": "root", "x": -5000}])"),
       "/bones/0/x: number out of range (expected from -1000 to 1000)"},
      {"scale beyond bounds", File(R"([{"name": "root", "scaleY": 2e3}])"),
       "/bones/0/scaleY: number out of range (expected from -1000 to 1000)"},
      {"angle beyond bounds", File(R"([{"name": "root", "rotation": 1e6}])"),
       "/bones/0/rotation: number out of range (expected from -100000 to 100000)"},
      {"slot on missing bone", File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "spine"}])", "{}"),
       "/slots/0/bone: no bone named 'spine'"},
      {"setup attachment in no skin",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "b"}])"),
       "/slots/0/attachment: no skin has an attachment 'b' for slot 'body'"},
      {"skin for missing slot", File(R"([{"name": "root"}])", "[]", R"({"default": {"arm": {}}})"),
       "/skins/default/arm: no slot named 'arm'"},
      {"unknown shape",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "star"})")),
       "/skins/default/body/a/type: unknown shape type 'star'"},
      {"zero radius",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "circle", "radius": 0})")),
       "/skins/default/body/a/radius: 'radius' must be greater than 0"},
      {"polygon of two points",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "polygon", "points": [[0, 0], [1, 1]]})")),
       "/skins/default/body/a/points: needs at least 3 points"},
      {"polygon of too many points",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "polygon", "points": [)" + ManyPoints(257) + "]}")),
       "/skins/default/body/a/points: has more than 256 points"},
      {"bad point",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "line", "width": 1, "points": [[0, 0], [1]]})")),
       "/skins/default/body/a/points/1: expected a point [x, y]"},
      {"bad colour",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "circle", "radius": 1, "color": "red"})")),
       "/skins/default/body/a/color: bad colour 'red'"},
      {"bad cap",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "line", "width": 1, "points": [[0, 0], [1, 0]], "cap": "square"})")),
       "/skins/default/body/a/cap: unknown cap 'square'"},
      {"empty shape list",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"shapes": []})")),
       "/skins/default/body/a/shapes: an attachment needs at least one shape"},
      {"second shape broken",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"shapes": [{"type": "circle", "radius": 1}, {"type": "rect", "width": 1}]})")),
       "/skins/default/body/a/shapes/1: missing field 'height'"},
      {"keys out of order",
       File(R"([{"name": "root"}])", "[]", "{}",
            Anim(R"({"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}})")),
       "/animations/idle/bones/root/rotate/1/time: keys must be in time order"},
      {"time beyond an hour",
       File(R"([{"name": "root"}])", "[]", "{}", Anim(R"({"events": [{"time": 4000, "name": "x"}]})")),
       "/animations/idle/events/0/time: time must be at most 3600 s"},
      {"negative time", File(R"([{"name": "root"}])", "[]", "{}", Anim(R"({"events": [{"time": -1, "name": "x"}]})")),
       "/animations/idle/events/0/time: time must not be negative"},
      {"key beyond duration",
       File(R"([{"name": "root"}])", "[]", "{}",
            Anim(R"({"duration": 1, "bones": {"root": {"translate": [{"time": 0}, {"time": 1.5, "x": 1}]}}})")),
       "/animations/idle/bones/root/translate/1/time: time 1.500000 is beyond the animation's duration 1.000000"},
      {"animation of missing bone", File(R"([{"name": "root"}])", "[]", "{}", Anim(R"({"bones": {"leg": {}}})")),
       "/animations/idle/bones/leg: no bone named 'leg'"},
      {"unknown curve",
       File(R"([{"name": "root"}])", "[]", "{}",
            Anim(R"({"bones": {"root": {"rotate": [{"time": 0, "curve": "bounce"}]}}})")),
       "/animations/idle/bones/root/rotate/0/curve: unknown curve 'bounce'"},
      {"empty timeline", File(R"([{"name": "root"}])", "[]", "{}", Anim(R"({"bones": {"root": {"scale": []}}})")),
       "/animations/idle/bones/root/scale: a timeline needs at least one key"},
      {"attachment key to unknown attachment",
       File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])",
            Shape(R"({"type": "circle", "radius": 1})"),
            Anim(R"({"slots": {"body": {"attachment": [{"time": 0, "name": "z"}]}}})")),
       "/animations/idle/slots/body/attachment/0/name: no skin has an attachment 'z' for slot 'body'"},
      {"event without name", File(R"([{"name": "root"}])", "[]", "{}", Anim(R"({"events": [{"time": 0}]})")),
       "/animations/idle/events/0: missing field 'name'"},
      {"names with slashes are escaped in the path",
       File(R"([{"name": "root"}])", "[]", "{}", R"({"a/b": {"bones": {"x": {}}}})"),
       "/animations/a~1b/bones/x: no bone named 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(c.text, "bad.json");
    // A fault comes back as a result that tests false and carries a message; the loader is not
    // expected to throw.
    EXPECT_FALSE(r);
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the message begins with the file name.
    EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
    // Only a part is compared, so a row may leave out the prefix and give just the path and the
    // reason.
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
}

TEST(SkeletonJson, ValidFileLoadsEverything) {
  // Relies on defaults and leniency in several places: a "comment" field is let through although
  // unknown fields are errors, "wave" gives no duration, its events are out of order, one key has
  // no curve and one attachment name is null. The checks below show what each of these becomes.
  const char* text = R"({
    "comment": "designers may leave notes",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0.5, "rotation": -90, "length": 0.3}],
    "slots": [{"name": "arm", "bone": "arm", "attachment": "arm", "color": "#ff000080"}, {"name": "fx", "bone": "root"}],
    "skins": {"default": {"arm": {"arm": {"shapes": [{"type": "line", "points": [[0, 0], [0.3, 0]], "width": 0.1},
                                                     {"type": "ellipse", "rx": 0.1, "ry": 0.05, "rotation": 30}]}}},
              "blue": {"fx": {"glow": {"type": "rect", "width": 1, "height": 1, "radius": 0.2}}}},
    "animations": {
      "wave": {"bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 30, "curve": "stepped"}]}},
               "slots": {"fx": {"attachment": [{"time": 0.2, "name": null}]}},
               "events": [{"time": 0.75, "name": "late"}, {"time": 0.1, "name": "early"}]}
    }
  })";
  eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(text, "skeletons/waver.json");
  ASSERT_TRUE(r) << r.error;
  const eng::SkeletonData& d = *r.data;
  // The file gives no name, so it is taken from the path without folder and extension.
  EXPECT_EQ(d.name, "waver");
  ASSERT_EQ(d.bones.size(), 2u);
  // Parents are stored as indexes into the bone list. A parent must come before its children in
  // the file, so the index is always smaller than the bone's own.
  EXPECT_EQ(d.bones[1].parent, 0);
  EXPECT_FLOAT_EQ(d.bones[1].rotation, -90);
  ASSERT_EQ(d.slots.size(), 2u);
  // The last two digits of the colour are its alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(d.slots[0].color.a, 128 / 255.f, 1e-6);
  ASSERT_EQ(d.skins.size(), 2u);
  EXPECT_EQ(d.skins[0].name, "default");
  // Attachments are found by slot index and name together. Index 0 is the slot "arm", and its
  // attachment happens to have the same name as the slot and the bone.
  ASSERT_NE(d.skins[0].Find(0, "arm"), nullptr);
  // A list under "shapes" stays one attachment, with one part for each shape.
  EXPECT_EQ(d.skins[0].Find(0, "arm")->parts.size(), 2u);
  EXPECT_NE(d.FindSkin("blue")->Find(1, "glow"), nullptr);
  const eng::Animation* wave = d.FindAnimation("wave");
  ASSERT_NE(wave, nullptr);
  // The last rotation key is at 0.5 s and the attachment key at 0.2 s, but the event at 0.75 s is
  // later than both and so sets the end.
  EXPECT_FLOAT_EQ(wave->duration, 0.75f) << "without a duration the last key or event ends it";
  ASSERT_EQ(wave->events.size(), 2u);
  EXPECT_EQ(wave->events[0].name, "early") << "events are sorted by time";
  // The curve belongs to the key that states it. Key 0 states none and gets the linear one.
  EXPECT_EQ(wave->bones[0].rotate[1].curve, eng::CurveType::Stepped);
  EXPECT_EQ(wave->bones[0].rotate[0].curve, eng::CurveType::Linear);
  // A null name in the file is stored as an empty one, the same form that a key with "" would
  // have.
  EXPECT_EQ(wave->slots[0].attachment[0].name, "");
}

// The file named in the first two calls has a name of its own, so each call drops the strongest
// source still left: the caller's argument, then the field in the file, then the path.
TEST(SkeletonJson, NameComesFromCallerThenFileThenPath) {
  const std::string named = R"({"name": "inner", "bones": [{"name": "root"}]})";
  const std::string plain = R"({"bones": [{"name": "root"}]})";
  EXPECT_EQ(eng::SkeletonJson::Parse(named, "dir/file.json", "given").data->name, "given");
  EXPECT_EQ(eng::SkeletonJson::Parse(named, "dir/file.json").data->name, "inner");
  EXPECT_EQ(eng::SkeletonJson::Parse(plain, "dir/file.json").data->name, "file");
}

// A file that cannot be found is reported in the result like a fault in the text, and the message
// has to repeat the path asked for.
TEST(SkeletonJson, MissingEmbeddedFileIsReported) {
  eng::SkeletonLoadResult r = eng::SkeletonJson::LoadEmbedded("skeletons/nothing-here.json");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("skeletons/nothing-here.json"), std::string::npos);
}

// Adds up half the cross product of two edges for each group of three points: (0, 0), (2, 0), (0,
// 1) gives 2 / 2 = 1. The absolute value keeps triangles of opposite winding from cancelling out.
// Overlapping triangles count twice, so an overlap makes the sum too large just as a gap makes it
// too small.
double Area(const std::vector<eng::Vector2>& triangles) {
  double sum = 0;
  // Written as i + 2 < size because size() - 2 would wrap around to a huge number for an empty
  // list.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const eng::Vector2 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

TEST(SkeletonJson, ShapesCoverTheirArea) {
  struct Case {
    const char* label;
    const char* shape;
    double area;
    double tolerance;
  };
  // The L is a 2 by 2 square less a 1 by 1 corner, so 3; the ellipse has pi * 2 * 0.5, and a 2 by
  // 2 rect with corner radius 1 is a circle. Curved outlines are made of straight pieces and get
  // the wide tolerance: a regular polygon inscribed in the unit circle needs 27 sides to come
  // within 0.03 of pi. The butt cap adds nothing beyond the ends, leaving 3 * 0.5.
  const Case cases[] = {
      {"concave polygon (an L)", R"({"type": "polygon", "points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]})", 3, 1e-6},
      {"clockwise polygon", R"({"type": "polygon", "points": [[0,0],[0,1],[1,1],[1,0]]})", 1, 1e-6},
      {"repeated points", R"({"type": "polygon", "points": [[0,0],[1,0],[1,0],[1,1],[0,1],[0,0]]})", 1, 1e-6},
      {"circle", R"({"type": "circle", "radius": 1})", 3.14159, 0.03},
      {"ellipse", R"({"type": "ellipse", "rx": 2, "ry": 0.5, "rotation": 45})", 3.14159, 0.03},
      {"rect", R"({"type": "rect", "width": 2, "height": 1})", 2, 1e-6},
      {"rounded rect", R"({"type": "rect", "width": 2, "height": 2, "radius": 1})", 3.14159, 0.03},
      {"square-ended line", R"({"type": "line", "points": [[0,0],[3,0]], "width": 0.5, "cap": "butt"})", 1.5, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The animations are replaced by an empty object, which is valid, so a failure to load can
    // only come from the shape.
    std::string text =
        File(R"([{"name": "root"}])", R"([{"name": "body", "bone": "root", "attachment": "a"}])", Shape(c.shape), "{}");
    eng::SkeletonLoadResult r = eng::SkeletonJson::Parse(text, "shape.json");
    ASSERT_TRUE(r) << r.error;
    const eng::Attachment* a = r.data->DefaultSkin()->Find(0, "a");
    ASSERT_NE(a, nullptr);
    // A single shape written without a "shapes" list still ends up as an attachment with one part.
    ASSERT_EQ(a->parts.size(), 1u);
    EXPECT_EQ(a->parts[0].triangles.size() % 3, 0u);
    EXPECT_NEAR(Area(a->parts[0].triangles), c.area, c.tolerance);
  }
}

TEST(SkeletonJson, SelfCrossingPolygonStillYieldsTriangles) {
  // The first and third edges cross at (0.5, 0.5). The two halves wind in opposite directions and
  // the signed area is 0, so it gives no hint of which way round the outline runs. Here it is
  // enough that whole triangles come out; their area is not checked.
  std::vector<eng::Vector2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  std::vector<eng::Vector2> t = eng::Attachment::Triangulate(bowtie);
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(t.size() % 3, 0u);
  // Fewer than three points enclose nothing and must give an empty list. The loader refuses such
  // polygons, but Triangulate can also be called directly.
  EXPECT_TRUE(eng::Attachment::Triangulate({{0, 0}, {1, 1}}).empty());
}

}  // namespace
