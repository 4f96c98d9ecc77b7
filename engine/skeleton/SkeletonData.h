#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"

namespace eng {

/// Setup pose of one bone. A bone's parent always comes before it.
struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;
  float x = 0, y = 0;
  float rotation = 0;  ///< degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float length = 0;  ///< for designers and debug views; shapes do not depend on it
};

/// Setup of one slot: the bone it follows, what it shows at rest and its colour. The order
/// of slots is the draw order, first at the back.
struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  std::string attachment;  ///< empty: shows nothing at rest
  Color color;
};

/// A named set of attachments per slot. Slots look up their attachment's name in the
/// skeleton's current skin first and in the "default" skin second, so a skin only has to
/// hold what it changes.
class Skin {
 public:
  std::string name;
  /// Attachments of slot i, by attachment name; sized to the slot count.
  std::vector<std::map<std::string, Attachment, std::less<>>> slots;

  /// The attachment of that slot and name, or nullptr.
  const Attachment* Find(int slotIndex, std::string_view attachmentName) const;
};

/// Everything a skeleton kind is: bones, slots, skins and animations. Shared, never changed
/// after loading; every Skeleton instance points at one.
class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  ///< the first one is "default"
  std::vector<Animation> animations;

  const BoneData* FindBone(std::string_view boneName) const;
  const SlotData* FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  /// The "default" skin, or nullptr for data that has none.
  const Skin* DefaultSkin() const;
  /// True when any skin holds an attachment of that name for the slot.
  bool HasAttachment(int slotIndex, std::string_view attachmentName) const;
};

}  // namespace eng
