/*
 * Holds a live pose over shared, constant data: bones_ and slots_ run parallel to the data's lists
 * and point into them, and data_ keeps those alive. A slot stores an attachment name and the
 * pointer it resolves to through the current skin, then the default one; the methods that change
 * the skin or the name keep the two in step. Changed bone values reach drawing only through
 * UpdateWorldTransform, so it must run before CollectShapes, which maps and tints the shapes.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
// One shared empty instance replaces null data, so the methods below can use data_ without a
// check.
const std::shared_ptr<const SkeletonData>& EmptyData() {
  static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
  return empty;
}
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(data ? std::move(data) : EmptyData()) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (Bone& b : bones_)
    if (b.data->name == name) return &b;
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
  for (Slot& s : slots_)
    if (s.data->name == name) return &s;
  return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
  for (const Slot& s : slots_)
    if (s.data->name == name) return &s;
  return nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* skin = nullptr;
  if (!skinName.empty()) {
    skin = data_->FindSkin(skinName);
    // Checked before anything is written, so an unknown name leaves skin and slots as they were.
    if (!skin) {
      Log::Warning("Skeleton '" + data_->name + "' has no skin named '" + std::string(skinName) + "'");
      return false;
    }
  }
  skin_ = skin;
  skinName_ = std::string(skinName);
  // A name that neither skin has gives a null attachment but stays in the slot, so a later skin
  // can show it again.
  for (Slot& s : slots_) ResolveAttachment(s);
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) SetSlotToSetupPose(s);
}

// Unlike SetSlotAttachment, this takes the setup name even when no skin has it; the slot then
// shows nothing.
void Skeleton::SetSlotToSetupPose(Slot& slot) {
  slot.color = slot.data->color;
  slot.attachmentName = slot.data->attachment;
  ResolveAttachment(slot);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) {
    Log::Warning("Skeleton '" + data_->name + "' has no slot named '" + std::string(slotName) + "'");
    return false;
  }
  if (!SetSlotAttachment(*slot, attachmentName)) {
    Log::Warning("Skeleton '" + data_->name + "' has no attachment '" + std::string(attachmentName) + "' for slot '" +
                 std::string(slotName) + "'");
    return false;
  }
  return true;
}

bool Skeleton::SetSlotAttachment(Slot& slot, std::string_view attachmentName) {
  // Skips the lookup, which relies on attachment already matching the name under the current skin:
  // code that writes attachmentName directly must resolve it too.
  if (slot.attachmentName == attachmentName) return true;
  if (attachmentName.empty()) {
    slot.attachmentName.clear();
    slot.attachment = nullptr;
    return true;
  }
  const Attachment* found = GetAttachment(slot.data->index, attachmentName);
  // The slot keeps showing its previous attachment.
  if (!found) return false;
  slot.attachmentName = std::string(attachmentName);
  slot.attachment = found;
  return true;
}

const Attachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const {
  const Slot* slot = FindSlot(slotName);
  return slot ? GetAttachment(slot->data->index, attachmentName) : nullptr;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
  if (attachmentName.empty()) return nullptr;
  // A miss in the current skin falls through to the default skin, so a skin needs to hold only the
  // attachments it replaces.
  if (skin_)
    if (const Attachment* a = skin_->Find(slotIndex, attachmentName)) return a;
  if (const Skin* d = data_->DefaultSkin()) return d->Find(slotIndex, attachmentName);
  return nullptr;
}

void Skeleton::ResolveAttachment(Slot& slot) const {
  slot.attachment = GetAttachment(slot.data->index, slot.attachmentName);
}

// A single pass works because parents come before their children in the list; a child placed
// earlier would use its parent's map from the previous call. With an unturned, unscaled parent at
// (10,0), a child at local (5,0) lands at (15,0).
void Skeleton::UpdateWorldTransform() {
  for (Bone& b : bones_) {
    Affine2 local = Affine2::FromTRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    int parent = b.data->parent;
    b.world = parent >= 0 ? bones_[static_cast<size_t>(parent)].world * local : local;
  }
}

void Skeleton::CollectShapes(const Affine2& toWorld, Color fillColor, float fillPhase, std::vector<SkeletonShape>& out,
                             bool withTriangles) const {
  // NaN is the one value unequal to itself; it counts as no fill.
  float phase = Mathf::Clamp01(fillPhase == fillPhase ? fillPhase : 0.f);
  for (const Slot& slot : slots_) {
    if (!slot.attachment) continue;
    // The right-hand map applies first: bone space to skeleton space, then to the world.
    Affine2 map = toWorld * bones_[static_cast<size_t>(slot.data->bone)].world;
    for (const ShapePart& part : slot.attachment->parts) {
      Color c = color * slot.color * part.color;
      if (c.a <= 0 || part.triangles.empty()) continue;
      Color filled = Color::Lerp(c, fillColor, phase);
      // Only the colour is filled: a shape with alpha 0.5 keeps 0.5 even at full phase.
      filled.a = c.a;
      SkeletonShape shape;
      shape.color = filled;
      // Points into the skeleton's data without owning it, so the shape must not outlive that
      // data.
      shape.part = &part;
      shape.map = map;
      // Without triangles, the caller still has part and map to place the points itself.
      if (withTriangles) {
        shape.triangles.reserve(part.triangles.size());
        for (const Vector2& p : part.triangles) shape.triangles.push_back(map.Apply(p));
      }
      out.push_back(std::move(shape));
    }
  }
}

}  // namespace eng
