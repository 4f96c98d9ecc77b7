#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Skeleton;

/// How a key eases into the next one.
enum class CurveType { Linear, Stepped, EaseInOut, EaseIn, EaseOut };

/// Maps the linear progress t (0..1) between two keys through the curve.
float EvaluateCurve(CurveType curve, float t);

struct FloatKey {
  float time = 0;
  float value = 0;
  CurveType curve = CurveType::Linear;
};
struct Vector2Key {
  float time = 0;
  Vector2 value;
  CurveType curve = CurveType::Linear;
};
struct ColorKey {
  float time = 0;
  Color value;
  CurveType curve = CurveType::Linear;
};
/// Shows the named attachment from this time on; an empty name hides the slot.
struct AttachmentKey {
  float time = 0;
  std::string name;
};

/// Keys of one bone. Values are relative to the setup pose: rotation and translation are
/// added to it, scale multiplies it, so one animation fits bones of different setups.
struct BoneTimeline {
  int bone = -1;
  std::vector<FloatKey> rotate;
  std::vector<Vector2Key> translate;
  std::vector<Vector2Key> scale;
};

/// Keys of one slot: which attachment it shows and its colour (replacing the setup colour).
struct SlotTimeline {
  int slot = -1;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

/// A named moment of an animation; the animation state delivers it to listeners.
struct Event {
  std::string name;
  float time = 0;
};

/// A named, keyed motion of a skeleton, with events at set times. Keys are sorted by time.
class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<Event> events;  ///< sorted by time

  /// Poses the skeleton at time (seconds into one cycle, 0..duration) on top of its current
  /// pose: keyed bones and slots are overwritten, everything else is left as it is.
  void Apply(Skeleton& skeleton, float time) const;
  /// The two halves of Apply: bones and slots are written independently of each other.
  void ApplyBones(Skeleton& skeleton, float time) const;
  void ApplySlots(Skeleton& skeleton, float time) const;
  /// True when some timeline of this animation writes the slot's attachment or colour.
  bool KeysSlot(int slotIndex) const;
};

}  // namespace eng
