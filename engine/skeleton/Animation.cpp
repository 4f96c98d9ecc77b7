/*
 * Poses a skeleton from keyed timelines at a given time. ApplyBones and ApplySlots walk their
 * timelines, skip indices the skeleton lacks and write into its live bones and slots. For blended
 * values, Sample finds the keys around the time, EvaluateCurve shapes the progress and Mix blends.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace eng {
namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The value of a keyed track at time t: held before the first key and after the last,
// eased between the two keys around t by the curve of the earlier one.
template <class Key>
auto Sample(const std::vector<Key>& keys, float t) -> decltype(keys.front().value) {
  // Needs at least one key, so callers test for empty first. These two returns also guarantee a
  // key on both sides of t below.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  float progress = span > 0 ? (t - a.time) / span : 1.f;
  // With keys of 10 at 1 s (EaseIn) and 20 at 3 s, t = 1.5 gives progress 0.25, eased to 0.0625,
  // so 10.625.
  return Mix(a.value, b.value, EvaluateCurve(a.curve, progress));
}
}  // namespace

float EvaluateCurve(CurveType curve, float t) {
  t = Mathf::Clamp01(t);
  switch (curve) {
    case CurveType::Linear:
      return t;
    case CurveType::Stepped:
      // Holds the earlier key's value until the next key is reached.
      return t >= 1 ? 1.f : 0.f;
    case CurveType::EaseInOut:
      return t * t * (3 - 2 * t);
    case CurveType::EaseIn:
      return t * t;
    case CurveType::EaseOut:
      return t * (2 - t);
  }
  return t;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  ApplyBones(skeleton, time);
  ApplySlots(skeleton, time);
}

void Animation::ApplyBones(Skeleton& skeleton, float time) const {
  auto& bonesOut = skeleton.Bones();
  for (const BoneTimeline& tl : bones) {
    if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bonesOut.size()) continue;
    Bone& bone = bonesOut[static_cast<size_t>(tl.bone)];
    const BoneData& setup = *bone.data;
    // Built from the setup pose, not the current rotation, so repeated calls don't accumulate and
    // a later track overwrites an earlier one.
    if (!tl.rotate.empty()) bone.rotation = setup.rotation + Sample(tl.rotate, time);
    if (!tl.translate.empty()) {
      Vector2 v = Sample(tl.translate, time);
      bone.x = setup.x + v.x;
      bone.y = setup.y + v.y;
    }
    if (!tl.scale.empty()) {
      Vector2 v = Sample(tl.scale, time);
      // A setup scale of 2 keyed at 1.5 gives 3.
      bone.scaleX = setup.scaleX * v.x;
      bone.scaleY = setup.scaleY * v.y;
    }
  }
}

void Animation::ApplySlots(Skeleton& skeleton, float time) const {
  auto& slotsOut = skeleton.Slots();
  for (const SlotTimeline& tl : slots) {
    if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slotsOut.size()) continue;
    Slot& slot = slotsOut[static_cast<size_t>(tl.slot)];
    if (!tl.attachment.empty()) {
      // Before its first key the slot shows its setup attachment.
      auto next = std::upper_bound(tl.attachment.begin(), tl.attachment.end(), time,
                                   [](float v, const AttachmentKey& k) { return v < k.time; });
      // A key exactly at the given time already counts, since upper_bound stops at the first later
      // one.
      const std::string& name = next == tl.attachment.begin() ? slot.data->attachment : (next - 1)->name;
      skeleton.SetSlotAttachment(slot, name);
    }
    if (!tl.color.empty()) slot.color = Sample(tl.color, time);
  }
}

// AnimationState uses this to find the slots to reset when a track changes animation.
bool Animation::KeysSlot(int slotIndex) const {
  return std::any_of(slots.begin(), slots.end(), [&](const SlotTimeline& tl) { return tl.slot == slotIndex; });
}

}  // namespace eng
