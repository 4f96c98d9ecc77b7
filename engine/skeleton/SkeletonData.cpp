/*
 * Looks up parts of a loaded skeleton by name with plain scans in list order, so the first match
 * wins and an unknown name gives nullptr. The results point into the data's own containers and
 * hold only while those stay unchanged.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

const Attachment* Skin::Find(int slotIndex, std::string_view attachmentName) const {
  // A negative or too large index finds nothing instead of reading outside slots.
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots.size()) return nullptr;
  const auto& byName = slots[static_cast<size_t>(slotIndex)];
  // The map's std::less<> comparator accepts a string_view, so no temporary string is built.
  auto it = byName.find(attachmentName);
  return it == byName.end() ? nullptr : &it->second;
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
  for (const BoneData& b : bones)
    if (b.name == boneName) return &b;
  return nullptr;
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
  for (const SlotData& s : slots)
    if (s.name == slotName) return &s;
  return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& s : skins)
    if (s.name == skinName) return &s;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const Animation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

const Skin* SkeletonData::DefaultSkin() const { return FindSkin("default"); }

// Asks every skin, so a name that only one skin holds counts too.
bool SkeletonData::HasAttachment(int slotIndex, std::string_view attachmentName) const {
  for (const Skin& s : skins)
    if (s.Find(slotIndex, attachmentName)) return true;
  return false;
}

}  // namespace eng
