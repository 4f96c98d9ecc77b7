#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonShape.h"

namespace eng {

/// The live pose of one bone: local values that animations write, and the bone-to-skeleton
/// map that UpdateWorldTransform derives from them.
struct Bone {
  const BoneData* data = nullptr;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2 world;  ///< bone space to skeleton space
};

/// The live state of one slot: colour and the attachment it shows.
struct Slot {
  const SlotData* data = nullptr;
  Color color;
  std::string attachmentName;              ///< empty: shows nothing
  const Attachment* attachment = nullptr;  ///< resolved through the current skin; may be null
};

/// One posable instance of a SkeletonData: bones, slots, a skin and a tint colour.
class Skeleton {
 public:
  /// Colour multiplied into every shape (the whole skeleton's tint and alpha).
  Color color = Color::White();

  /// An empty skeleton (no bones, draws nothing) when data is null.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }

  /// Bone or slot by name, or nullptr (callers decide whether a miss deserves a message).
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;

  /// Switches to the named skin ("" = the default skin alone); every slot keeps its
  /// attachment name and now shows that name from the new skin. Unknown names are logged
  /// and change nothing.
  bool SetSkin(std::string_view skinName);
  /// Name of the current skin; "" when only the default skin applies.
  const std::string& SkinName() const { return skinName_; }
  /// The current skin; nullptr when only the default skin applies.
  const Skin* CurrentSkin() const { return skin_; }

  /// Puts bones and slots back to their setup pose.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  /// Setup colour and setup attachment for every slot.
  void SetSlotsToSetupPose();
  void SetSlotToSetupPose(Slot& slot);

  /// Shows in the named slot the attachment of that name ("" clears it). A missing slot or
  /// attachment is logged and changes nothing.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  /// Same for a slot in hand; quiet, for animations, which the loader already checked.
  bool SetSlotAttachment(Slot& slot, std::string_view attachmentName);
  /// The attachment the slot would show under this name (current skin, then default).
  const Attachment* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
  const Attachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;

  /// Recomputes every bone's skeleton-space map from the local values, parents first.
  void UpdateWorldTransform();

  /// Appends one shape per attachment part, back to front, mapped by toWorld. The colour is
  /// skeleton × slot × part; the fill then pulls red, green and blue towards fillColor by
  /// fillPhase (0..1) while alpha stays the shape's own, so a fading skeleton keeps fading
  /// and hidden shapes stay hidden. Fully transparent shapes are left out.
  void CollectShapes(const Affine2& toWorld, Color fillColor, float fillPhase, std::vector<SkeletonShape>& out,
                     bool withTriangles = true) const;

 private:
  void ResolveAttachment(Slot& slot) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  std::string skinName_;
};

}  // namespace eng
