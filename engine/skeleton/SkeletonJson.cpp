/*
 * Turns skeleton JSON into a SkeletonData, or into one error line naming the file and the place in
 * it. Parse reads the text into a tree, then Parser walks it in the order bones, slots, skins,
 * animations, because later sections refer by name to earlier ones and mostly store the index
 * found. Small readers check type, range and field names, and report a problem by throwing a Fault
 * with a JSON pointer path. Parse catches it and drops the partly filled data, so a caller gets
 * either a complete skeleton or an error. LoadEmbedded takes the same route for files built into
 * the game.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Embedded.h"

namespace eng {
namespace {
using json = nlohmann::json;

// Bounds of every number, far beyond what a character needs, so that a typo or a hostile file
// cannot make geometry that overflows or a polygon that takes minutes to cut.
constexpr float kMaxDistance = 1000;  // world units: positions, offsets, sizes
// Bounds the magnitude only: zero and negative factors pass.
constexpr float kMaxScale = 1000;
constexpr float kMaxAngle = 100000;  // degrees
constexpr float kMaxTime = 3600;     // seconds; the messages say so too
constexpr size_t kMaxPolygonPoints = 256;
constexpr size_t kMaxLinePoints = 1024;

// Thrown by Fail and caught in Parse. It does not derive from std::exception, so it needs a catch
// clause of its own there.
struct Fault {
  std::string path;
  std::string message;
};

// Being noreturn, it lets a function such as Curve end on a failure without returning a value, and
// callers may use a pointer right after the check that it is not null.
[[noreturn]] void Fail(const std::string& path, std::string message) {
  throw Fault{path.empty() ? "/" : path, std::move(message)};
}

// JSON pointer escaping, so a path names the exact place even for keys with '/' or '~'.
std::string Child(const std::string& path, std::string_view key) {
  std::string out = path + "/";
  // Each character is escaped once, so the '~' written for a '/' is not escaped again: "a/b~"
  // under "/bones" gives "/bones/a~1b~0".
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string Join(std::initializer_list<std::string_view> names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

void ExpectObject(const json& j, const std::string& path, const char* what) {
  if (!j.is_object()) Fail(path, std::string("expected ") + what + " (an object), found " + j.type_name());
}
void ExpectArray(const json& j, const std::string& path, const char* what) {
  if (!j.is_array()) Fail(path, std::string("expected ") + what + " (an array), found " + j.type_name());
}

// Catches misspelt optional fields, which Field would report as absent and the reader would
// silently replace with a default.
void CheckFields(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    // A "comment" of any type is accepted wherever the fields are checked. Objects keyed by name,
    // such as the skins or the animations, do not come through here, so there "comment" is a name
    // like any other.
    if (key == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      Fail(Child(path, key), "unknown field " + Quote(key) + " (expected " + Join(allowed) + ")");
  }
}

// nullptr means the field is absent. A field holding JSON null still gives a pointer, so the
// callers that accept null test for it themselves. The pointer leads into obj and lives as long as
// it does.
const json* Field(const json& obj, std::string_view key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// A number within [-limit, limit].
float ToFloat(const json& j, const std::string& path, float limit) {
  if (!j.is_number()) Fail(path, std::string("expected a number, found ") + j.type_name());
  double v = j.get<double>();
  // Tested while still a double, because a value such as 1e39 does not fit the float returned
  // below.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    Fail(path, "number out of range");
  // KeyTime passes the largest float as its limit. The test above has already refused anything
  // beyond that, so the conversion to long long below only happens for the small limits, where it
  // fits.
  if (std::fabs(v) > limit) {
    // The limits are whole numbers, so the message reads "1000" and not "1000.000000".
    const std::string bound = std::to_string(static_cast<long long>(limit));
    Fail(path, "number out of range (expected from -" + bound + " to " + bound + ")");
  }
  return static_cast<float>(v);
}

// The fallback stands in for an absent field only; a null or a string there is an error. The
// default limit is meant for distances, so callers reading an angle or a scale must pass their
// own.
float Number(const json& obj, const std::string& path, std::string_view key, float fallback,
             float limit = kMaxDistance) {
  const json* f = Field(obj, key);
  return f ? ToFloat(*f, Child(path, key), limit) : fallback;
}

float RequiredNumber(const json& obj, const std::string& path, std::string_view key) {
  const json* f = Field(obj, key);
  if (!f) Fail(path, "missing field " + Quote(key));
  return ToFloat(*f, Child(path, key), kMaxDistance);
}

float Positive(const json& obj, const std::string& path, std::string_view key) {
  float v = RequiredNumber(obj, path, key);
  // The test sees the value after it became a float, so 1e-50, which rounds to 0, is refused along
  // with real zeros and negatives.
  if (!(v > 0)) Fail(Child(path, key), Quote(key) + " must be greater than 0");
  return v;
}

std::string Text(const json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, std::string("expected a string, found ") + j.type_name());
  return j.get<std::string>();
}

std::string RequiredName(const json& obj, const std::string& path, std::string_view key) {
  const json* f = Field(obj, key);
  if (!f) Fail(path, "missing field " + Quote(key));
  std::string s = Text(*f, Child(path, key));
  if (s.empty()) Fail(Child(path, key), Quote(key) + " must not be empty");
  return s;
}

std::optional<Color> ParseHex(std::string_view s) {
  // Only "#rrggbb" and "#rrggbbaa" have these lengths, which also guarantees that the loop below
  // finds its digits in whole pairs.
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // The fourth part, alpha, stays 1 when the text has only six digits.
  float parts[4] = {1, 1, 1, 1};
  // i steps over the digit pairs after the '#' while p counts the parts: "#ff8000" is read at i =
  // 1, 3 and 5 as 255, 128 and 0, giving about 1, 0.502 and 0.
  for (size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
    int v = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char c = s[k];
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      // The first digit of a pair ends up as the sixteens: "80" makes v 8, then 8 * 16 + 0 = 128.
      v = v * 16 + digit;
    }
    parts[p] = static_cast<float>(v) / 255.f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

Color ColorValue(const json& j, const std::string& path) {
  std::string s = Text(j, path);
  std::optional<Color> c = ParseHex(s);
  if (!c) Fail(path, "bad colour " + Quote(s) + " (expected \"#rrggbb\" or \"#rrggbbaa\")");
  return *c;
}

Color ColorField(const json& obj, const std::string& path, std::string_view key) {
  const json* f = Field(obj, key);
  return f ? ColorValue(*f, Child(path, key)) : Color::White();
}

Vector2 Point(const json& j, const std::string& path) {
  if (!j.is_array() || j.size() != 2) Fail(path, "expected a point [x, y]");
  return {ToFloat(j[0], Child(path, size_t{0}), kMaxDistance), ToFloat(j[1], Child(path, size_t{1}), kMaxDistance)};
}

// Both bounds are checked before any point is read, so an overlong list is refused without
// building it. The caller picks them, since a polygon needs three points and a line only two.
std::vector<Vector2> Points(const json& obj, const std::string& path, size_t minimum, size_t maximum) {
  const json* f = Field(obj, "points");
  if (!f) Fail(path, "missing field 'points'");
  std::string p = Child(path, "points");
  ExpectArray(*f, p, "a list of points");
  if (f->size() < minimum) Fail(p, "needs at least " + std::to_string(minimum) + " points");
  if (f->size() > maximum) Fail(p, "has more than " + std::to_string(maximum) + " points");
  std::vector<Vector2> out;
  for (size_t i = 0; i < f->size(); ++i) out.push_back(Point((*f)[i], Child(p, i)));
  return out;
}

// Adds one shape to the attachment. The type is read first because it decides which fields are
// allowed; each branch then checks its own list, so a "radius" on a polygon is an error and not
// ignored.
void ParseShape(const json& j, const std::string& path, Attachment& out) {
  ExpectObject(j, path, "a shape");
  std::string type = RequiredName(j, path, "type");
  Color color = ColorField(j, path, "color");
  if (type == "polygon") {
    CheckFields(j, path, {"type", "color", "points"});
    out.AddPolygon(Points(j, path, 3, kMaxPolygonPoints), color);
  } else if (type == "circle") {
    CheckFields(j, path, {"type", "color", "x", "y", "radius"});
    float r = Positive(j, path, "radius");
    // A circle is an ellipse with equal radii, and turning it would change nothing, hence the
    // rotation of 0.
    out.AddEllipse({Number(j, path, "x", 0), Number(j, path, "y", 0)}, r, r, 0, color);
  } else if (type == "ellipse") {
    CheckFields(j, path, {"type", "color", "x", "y", "rx", "ry", "rotation"});
    float rx = Positive(j, path, "rx"), ry = Positive(j, path, "ry");
    out.AddEllipse({Number(j, path, "x", 0), Number(j, path, "y", 0)}, rx, ry,
                   Number(j, path, "rotation", 0, kMaxAngle), color);
  } else if (type == "rect") {
    CheckFields(j, path, {"type", "color", "x", "y", "width", "height", "radius", "rotation"});
    float w = Positive(j, path, "width"), h = Positive(j, path, "height");
    float radius = Number(j, path, "radius", 0);
    // Unlike the other sizes the corner radius may be 0, which is also its default, so Positive
    // cannot read it.
    if (radius < 0) Fail(Child(path, "radius"), "'radius' must not be negative");
    out.AddRect({Number(j, path, "x", 0), Number(j, path, "y", 0)}, w, h, radius,
                Number(j, path, "rotation", 0, kMaxAngle), color);
  } else if (type == "line") {
    CheckFields(j, path, {"type", "color", "points", "width", "cap"});
    std::vector<Vector2> pts = Points(j, path, 2, kMaxLinePoints);
    float width = Positive(j, path, "width");
    // Ends are round unless the file asks for "butt".
    bool round = true;
    if (const json* cap = Field(j, "cap")) {
      std::string c = Text(*cap, Child(path, "cap"));
      if (c != "round" && c != "butt")
        Fail(Child(path, "cap"), "unknown cap " + Quote(c) + " (expected round or butt)");
      round = c == "round";
    }
    out.AddLine(pts, width, round, color);
  } else {
    Fail(Child(path, "type"),
         "unknown shape type " + Quote(type) + " (expected polygon, circle, ellipse, rect or line)");
  }
}

// Accepts two forms: an object with a "shapes" list, or the fields of a single shape written
// directly in the attachment. {"type": "circle", "radius": 1} means the same as a list holding
// just that circle.
Attachment ParseAttachment(const json& j, const std::string& path, const std::string& name) {
  Attachment a;
  a.name = name;
  ExpectObject(j, path, "an attachment");
  if (const json* shapes = Field(j, "shapes")) {
    // With a list present the single-shape fields are refused, so a "color" beside "shapes" is an
    // error and does not tint the list.
    CheckFields(j, path, {"shapes"});
    std::string p = Child(path, "shapes");
    ExpectArray(*shapes, p, "a list of shapes");
    if (shapes->empty()) Fail(p, "an attachment needs at least one shape");
    // Shapes are added in file order to the same attachment.
    for (size_t i = 0; i < shapes->size(); ++i) ParseShape((*shapes)[i], Child(p, i), a);
  } else {
    ParseShape(j, path, a);
  }
  return a;
}

// An absent curve means linear. An unknown word fails and does not fall back, so a typo cannot
// quietly change the motion.
CurveType Curve(const json& key, const std::string& path) {
  const json* f = Field(key, "curve");
  if (!f) return CurveType::Linear;
  std::string c = Text(*f, Child(path, "curve"));
  if (c == "linear") return CurveType::Linear;
  if (c == "stepped") return CurveType::Stepped;
  if (c == "ease") return CurveType::EaseInOut;
  if (c == "easeIn") return CurveType::EaseIn;
  if (c == "easeOut") return CurveType::EaseOut;
  Fail(Child(path, "curve"), "unknown curve " + Quote(c) + " (expected linear, stepped, ease, easeIn or easeOut)");
}

// Fills the SkeletonData it is given by appending to it, so that must start empty and outlive the
// parser. After a Fault the data may be partly filled and has to be thrown away.
class Parser {
 public:
  explicit Parser(SkeletonData& data) : data_(data) {}

  void Run(const json& root) {
    ExpectObject(root, "", "a skeleton");
    CheckFields(root, "", {"name", "bones", "slots", "skins", "animations"});
    // Kept aside and not written to the data, because Parse prefers a name given by its caller.
    if (const json* n = Field(root, "name")) nameField_ = Text(*n, "/name");
    const json* bones = Field(root, "bones");
    if (!bones) Fail("/", "missing field 'bones'");
    Bones(*bones, "/bones");
    if (const json* slots = Field(root, "slots")) Slots(*slots, "/slots");
    // The default skin is made before the file's skins are read, so it is first and exists even
    // when the file has none. Its list gets one empty map per slot, which is why the slots must be
    // complete by now.
    data_.skins.push_back(
        Skin{"default", std::vector<std::map<std::string, Attachment, std::less<>>>(data_.slots.size())});
    if (const json* skins = Field(root, "skins")) Skins(*skins, "/skins");
    // The attachments shown at rest can only be checked once all skins are read. One skin holding
    // the name is enough; it need not be the default one.
    for (size_t i = 0; i < data_.slots.size(); ++i) {
      const SlotData& s = data_.slots[i];
      if (!s.attachment.empty() && !data_.HasAttachment(static_cast<int>(i), s.attachment))
        Fail(Child(Child("/slots", i), "attachment"),
             "no skin has an attachment " + Quote(s.attachment) + " for slot " + Quote(s.name));
    }
    if (const json* anims = Field(root, "animations")) Animations(*anims, "/animations");
  }

  const std::string& nameField() const { return nameField_; }

 private:
  void Bones(const json& j, const std::string& path) {
    ExpectArray(j, path, "a list of bones");
    if (j.empty()) Fail(path, "a skeleton needs at least one bone");
    for (size_t i = 0; i < j.size(); ++i) {
      const json& b = j[i];
      std::string p = Child(path, i);
      ExpectObject(b, p, "a bone");
      CheckFields(b, p, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
      BoneData bone;
      bone.name = RequiredName(b, p, "name");
      // FindBone sees just the bones read so far, which suffices to catch the second of two equal
      // names.
      if (data_.FindBone(bone.name)) Fail(Child(p, "name"), "a bone named " + Quote(bone.name) + " already exists");
      bone.index = static_cast<int>(i);
      // An absent or null parent leaves the index at -1, a bone without a parent.
      if (const json* parent = Field(b, "parent"); parent && !parent->is_null()) {
        std::string name = Text(*parent, Child(p, "parent"));
        // Searching only the earlier bones keeps parents before their children, and makes a bone
        // that is its own ancestor impossible. The index is stored, not the pointer, because
        // push_back may move the bones.
        const BoneData* pb = data_.FindBone(name);
        if (!pb) Fail(Child(p, "parent"), "no bone named " + Quote(name) + " before this one");
        bone.parent = pb->index;
      }
      bone.x = Number(b, p, "x", 0);
      bone.y = Number(b, p, "y", 0);
      bone.rotation = Number(b, p, "rotation", 0, kMaxAngle);
      bone.scaleX = Number(b, p, "scaleX", 1, kMaxScale);
      bone.scaleY = Number(b, p, "scaleY", 1, kMaxScale);
      bone.length = Number(b, p, "length", 0);
      data_.bones.push_back(std::move(bone));
    }
  }

  // The position in the list becomes the slot's index and with it the draw order, so reordering
  // slots in a file changes what covers what.
  void Slots(const json& j, const std::string& path) {
    ExpectArray(j, path, "a list of slots");
    for (size_t i = 0; i < j.size(); ++i) {
      const json& s = j[i];
      std::string p = Child(path, i);
      ExpectObject(s, p, "a slot");
      CheckFields(s, p, {"name", "bone", "attachment", "color"});
      SlotData slot;
      slot.name = RequiredName(s, p, "name");
      if (data_.FindSlot(slot.name)) Fail(Child(p, "name"), "a slot named " + Quote(slot.name) + " already exists");
      slot.index = static_cast<int>(i);
      std::string boneName = RequiredName(s, p, "bone");
      const BoneData* bone = data_.FindBone(boneName);
      if (!bone) Fail(Child(p, "bone"), "no bone named " + Quote(boneName));
      slot.bone = bone->index;
      // Absent, null and "" all leave the slot empty at rest. Whether a given name exists is
      // checked in Run, after the skins.
      if (const json* a = Field(s, "attachment"); a && !a->is_null())
        slot.attachment = Text(*a, Child(p, "attachment"));
      slot.color = ColorField(s, p, "color");
      data_.slots.push_back(std::move(slot));
    }
  }

  void Skins(const json& j, const std::string& path) {
    ExpectObject(j, path, "skins by name");
    // nlohmann::json keeps object keys sorted, so the skins after the default one are stored by
    // name, not in file order.
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = Child(path, it.key());
      if (it.key().empty()) Fail(p, "a skin needs a name");
      Skin* skin = nullptr;
      // Keys are unique within the object, so this can only match the "default" skin made in Run;
      // the file's entry then fills that one and adds no second.
      for (Skin& existing : data_.skins)
        if (existing.name == it.key()) skin = &existing;
      if (!skin) {
        data_.skins.push_back(
            Skin{it.key(), std::vector<std::map<std::string, Attachment, std::less<>>>(data_.slots.size())});
        // Taken after the push_back, which may have moved the skins. The pointer is looked up anew
        // for each key for the same reason.
        skin = &data_.skins.back();
      }
      ExpectObject(*it, p, "attachments by slot");
      for (auto st = it->begin(); st != it->end(); ++st) {
        std::string sp = Child(p, st.key());
        const SlotData* slot = data_.FindSlot(st.key());
        if (!slot) Fail(sp, "no slot named " + Quote(st.key()));
        ExpectObject(*st, sp, "attachments by name");
        for (auto at = st->begin(); at != st->end(); ++at) {
          std::string ap = Child(sp, at.key());
          if (at.key().empty()) Fail(ap, "an attachment needs a name");
          // The index fits because each skin's list was sized to the finished slot list.
          skin->slots[static_cast<size_t>(slot->index)][at.key()] = ParseAttachment(*at, ap, at.key());
        }
      }
    }
  }

  // Key times must not go backwards; the latest one is kept to check the duration.
  float KeyTime(const json& key, const std::string& path, float previous) {
    const json* field = Field(key, "time");
    // An absent time is 0. The wide limit leaves the real bound to the check below, whose message
    // speaks of seconds.
    float t = field ? ToFloat(*field, Child(path, "time"), std::numeric_limits<float>::max()) : 0;
    if (t < 0) Fail(Child(path, "time"), "time must not be negative");
    if (t > kMaxTime) Fail(Child(path, "time"), "time must be at most 3600 s");
    // Equal times pass, so two keys may share a moment.
    if (t < previous) Fail(Child(path, "time"), "keys must be in time order");
    // Covers every timeline and event of the current animation. The path goes with the time, so
    // that a duration that is too short can be reported at the offending key.
    if (t > latest_) {
      latest_ = t;
      latestPath_ = Child(path, "time");
    }
    return t;
  }

  // Reads the part all timelines share: a non-empty list, the allowed fields and ordered times.
  // readValue fills in what differs by kind of key and gets the key's path for its own errors.
  template <class Key, class ReadValue>
  std::vector<Key> Keys(const json& j, const std::string& path, std::initializer_list<std::string_view> fields,
                        ReadValue readValue) {
    ExpectArray(j, path, "a list of keys");
    if (j.empty()) Fail(path, "a timeline needs at least one key");
    std::vector<Key> keys;
    float previous = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      std::string p = Child(path, i);
      ExpectObject(j[i], p, "a key");
      CheckFields(j[i], p, fields);
      Key k;
      // The old value of previous is passed in before the new time replaces it. Times 0, 0.5, 0.5
      // pass, while 0.5 followed by 0.2, or by a key without a time, fails.
      k.time = previous = KeyTime(j[i], p, previous);
      readValue(j[i], p, k);
      keys.push_back(std::move(k));
    }
    return keys;
  }

  void Animations(const json& j, const std::string& path) {
    ExpectObject(j, path, "animations by name");
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = Child(path, it.key());
      if (it.key().empty()) Fail(p, "an animation needs a name");
      ExpectObject(*it, p, "an animation");
      CheckFields(*it, p, {"duration", "bones", "slots", "events"});
      Animation anim;
      anim.name = it.key();
      // Reset for each animation, or the last key of one would count towards the duration of the
      // next.
      latest_ = 0;
      latestPath_.clear();
      if (const json* bones = Field(*it, "bones")) BoneTimelines(*bones, Child(p, "bones"), anim);
      if (const json* slots = Field(*it, "slots")) SlotTimelines(*slots, Child(p, "slots"), anim);
      if (const json* events = Field(*it, "events")) Events(*events, Child(p, "events"), anim);
      // Read after the timelines, because it is compared with the latest time they reached. With a
      // last key at 0.8, a duration of 1 is kept, 0.5 fails at that key, and none at all gives
      // 0.8.
      if (const json* d = Field(*it, "duration")) {
        anim.duration = ToFloat(*d, Child(p, "duration"), std::numeric_limits<float>::max());
        if (anim.duration < 0) Fail(Child(p, "duration"), "duration must not be negative");
        if (anim.duration > kMaxTime) Fail(Child(p, "duration"), "duration must be at most 3600 s");
        if (latest_ > anim.duration)
          Fail(latestPath_, "time " + std::to_string(latest_) + " is beyond the animation's duration " +
                                std::to_string(anim.duration));
      } else {
        // An animation without keys or events ends up with duration 0.
        anim.duration = latest_;
      }
      data_.animations.push_back(std::move(anim));
    }
  }

  // Stores one BoneTimeline per bone named. A kind of timeline the file leaves out keeps its empty
  // key list, whereas a list that is present but empty is refused by Keys.
  void BoneTimelines(const json& j, const std::string& path, Animation& anim) {
    ExpectObject(j, path, "timelines by bone");
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = Child(path, it.key());
      const BoneData* bone = data_.FindBone(it.key());
      if (!bone) Fail(p, "no bone named " + Quote(it.key()));
      ExpectObject(*it, p, "bone timelines");
      CheckFields(*it, p, {"rotate", "translate", "scale"});
      BoneTimeline tl;
      tl.bone = bone->index;
      if (const json* r = Field(*it, "rotate"))
        tl.rotate = Keys<FloatKey>(*r, Child(p, "rotate"), {"time", "angle", "curve"},
                                   [](const json& k, const std::string& kp, FloatKey& out) {
                                     out.value = Number(k, kp, "angle", 0, kMaxAngle);
                                     out.curve = Curve(k, kp);
                                   });
      if (const json* t = Field(*it, "translate"))
        tl.translate = Keys<Vector2Key>(*t, Child(p, "translate"), {"time", "x", "y", "curve"},
                                        [](const json& k, const std::string& kp, Vector2Key& out) {
                                          out.value = {Number(k, kp, "x", 0), Number(k, kp, "y", 0)};
                                          out.curve = Curve(k, kp);
                                        });
      if (const json* s = Field(*it, "scale"))
        tl.scale = Keys<Vector2Key>(*s, Child(p, "scale"), {"time", "x", "y", "curve"},
                                    [](const json& k, const std::string& kp, Vector2Key& out) {
                                      // The default is 1, not 0, so a key that gives only x leaves
                                      // y unscaled and does not flatten the bone.
                                      out.value = {Number(k, kp, "x", 1, kMaxScale), Number(k, kp, "y", 1, kMaxScale)};
                                      out.curve = Curve(k, kp);
                                    });
      anim.bones.push_back(std::move(tl));
    }
  }

  void SlotTimelines(const json& j, const std::string& path, Animation& anim) {
    ExpectObject(j, path, "timelines by slot");
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = Child(path, it.key());
      const SlotData* slot = data_.FindSlot(it.key());
      if (!slot) Fail(p, "no slot named " + Quote(it.key()));
      ExpectObject(*it, p, "slot timelines");
      CheckFields(*it, p, {"attachment", "color"});
      SlotTimeline tl;
      tl.slot = slot->index;
      // Attachment keys take no curve: "curve" is not among the allowed fields, so giving one is
      // an error.
      if (const json* a = Field(*it, "attachment"))
        tl.attachment = Keys<AttachmentKey>(*a, Child(p, "attachment"), {"time", "name"},
                                            [&](const json& k, const std::string& kp, AttachmentKey& out) {
                                              const json* n = Field(k, "name");
                                              // The name must be written out even to hide the
                                              // slot, so that a forgotten field cannot make
                                              // something vanish; null is accepted like "".
                                              if (!n) Fail(kp, "missing field 'name' (use \"\" to hide the slot)");
                                              if (!n->is_null()) out.name = Text(*n, Child(kp, "name"));
                                              // Any skin may supply the name. This relies on Run
                                              // reading the skins before the animations.
                                              if (!out.name.empty() && !data_.HasAttachment(slot->index, out.name))
                                                Fail(Child(kp, "name"), "no skin has an attachment " + Quote(out.name) +
                                                                            " for slot " + Quote(slot->name));
                                            });
      if (const json* c = Field(*it, "color"))
        tl.color = Keys<ColorKey>(*c, Child(p, "color"), {"time", "color", "curve"},
                                  [](const json& k, const std::string& kp, ColorKey& out) {
                                    const json* v = Field(k, "color");
                                    // A colour key has no default, unlike angles and offsets.
                                    if (!v) Fail(kp, "missing field 'color'");
                                    out.value = ColorValue(*v, Child(kp, "color"));
                                    out.curve = Curve(k, kp);
                                  });
      anim.slots.push_back(std::move(tl));
    }
  }

  // Events with the same time keep the order they have in the file, because the sort at the end is
  // stable.
  void Events(const json& j, const std::string& path, Animation& anim) {
    ExpectArray(j, path, "a list of events");
    for (size_t i = 0; i < j.size(); ++i) {
      std::string p = Child(path, i);
      ExpectObject(j[i], p, "an event");
      CheckFields(j[i], p, {"time", "name"});
      Event e;
      e.name = RequiredName(j[i], p, "name");
      // Passing 0 as the previous time switches the order check off. The time still counts towards
      // the latest one, so an event after the last key lengthens an animation without a duration
      // and fails one whose duration is shorter.
      e.time = KeyTime(j[i], p, 0);
      anim.events.push_back(std::move(e));
    }
    // Designers may list events in any order; delivery needs them by time.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  SkeletonData& data_;
  std::string nameField_;
  // Latest time seen in the animation being read, with the path of the first key or event that
  // reached it. The path stays empty while all times are 0.
  float latest_ = 0;
  std::string latestPath_;
};

// Cuts folders, with either kind of slash, and the last extension: "art/hero.skel.json" becomes
// "hero.skel". The dot is searched after the folders are gone, so one in a folder name does no
// harm.
std::string Stem(std::string_view fileName) {
  size_t slash = fileName.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  size_t dot = base.rfind('.');
  return std::string(dot == std::string_view::npos ? base : base.substr(0, dot));
}
}  // namespace

SkeletonLoadResult SkeletonJson::Parse(std::string_view text, std::string_view fileName,
                                       std::string_view skeletonName) {
  SkeletonLoadResult result;
  std::string file = fileName.empty() ? std::string("<skeleton>") : std::string(fileName);
  json root;
  try {
    // Syntax errors are caught apart from the rest because they have no JSON path, only the line
    // and column in the library's text.
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // The library's text already says "parse error at line L, column C: ..." (or, for a
    // number beyond the range of a double, "number overflow parsing ..."); drop its tag.
    std::string what = e.what();
    size_t close = what.find("] ");
    result.error = file + ": " + (close == std::string::npos ? what : what.substr(close + 2));
    return result;
  }
  try {
    // Held locally and moved into the result only after Run has finished, so a failure leaves
    // result.data null.
    auto data = std::make_shared<SkeletonData>();
    Parser parser(*data);
    parser.Run(root);
    // The caller's name wins, then the file's "name", then the file name's stem. The stem comes
    // from fileName and not from file, so text without any name does not end up called
    // "<skeleton>".
    data->name = !skeletonName.empty()         ? std::string(skeletonName)
                 : !parser.nameField().empty() ? parser.nameField()
                                               : Stem(fileName);
    result.data = std::move(data);
  } catch (const Fault& f) {
    // Reads like "hero.json: /bones/1/parent: no bone named 'hip' before this one".
    result.error = file + ": " + f.path + ": " + f.message;
  } catch (const std::exception& e) {
    result.error = file + ": " + e.what();
  }
  return result;
}

SkeletonLoadResult SkeletonJson::LoadEmbedded(std::string_view path, std::string_view skeletonName) {
  std::optional<std::string_view> bytes = Embedded::Find(path);
  // A missing file is reported through the result like a parse error, so callers have a single way
  // to fail.
  if (!bytes) return {nullptr, std::string(path) + ": no such data file is built into the game"};
  // The path doubles as the file name, so it appears in errors and supplies the skeleton's name
  // when neither the caller nor the file gives one.
  return Parse(*bytes, path, skeletonName);
}

}  // namespace eng
