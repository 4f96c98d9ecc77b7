#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonShape.h"

namespace eng {

/// A skeleton on a game object: its pose, its animation state and what the renderer needs
/// (sorting, material). Update advances the animations by the scaled frame delta times
/// timeScale, so pausing or speeding up the game acts on them, and delivers their events;
/// LateUpdate poses the skeleton, so animations chosen during Update show in the same frame.
class SkeletonAnimation final : public Component {
  // What every frame reads (Update, LateUpdate, SetAnimationName, the state's questions) comes
  // first, right after the component's own flags, so that it spans as few cache lines as can
  // be; the designer values and the skeleton, which only setting up, posing and drawing read,
  // come after it.
  bool dataSet_ = false;
  mutable bool bonesPending_ = false;
  mutable bool slotsPending_ = false;

 public:
  bool loop = false;    ///< loop flag for animations started by SetAnimationName
  float timeScale = 1;  ///< animation speed; negative counts as 0

 private:
  mutable eng::AnimationState::TrackPoses pending_;
  eng::AnimationState state_;

 public:
  // Designer values. The data is looked up by skeletonName when first needed (Awake, or the
  // first call that needs it), so a template may set these after adding the component.
  std::string skeletonName;      ///< name in SkeletonLibrary
  std::string initialSkin;       ///< "" keeps the default skin
  std::string initialAnimation;  ///< played on track 0 with `loop` once the data is set
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// Materials drawn in place of others: the key is the material that would be drawn.
  std::map<const eng::Material*, MaterialPtr> materialOverrides;

  SkeletonAnimation();
  ~SkeletonAnimation() override;

  /// Takes the named skeleton from SkeletonLibrary; false (and logged) when it has none, and
  /// the component then draws nothing.
  bool Initialize(std::string_view name);
  /// Takes data directly (null: an empty skeleton). Listeners and the skeleton colour stay.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

  /// The skeleton, posed: bones and slots whose pose was put off are posed first.
  eng::Skeleton& Skeleton();
  const eng::Skeleton& Skeleton() const;
  /// The skeleton's tint, read and written without posing it (a fade sets it every frame).
  Color SkeletonColor();
  void SetSkeletonColor(Color color);
  eng::AnimationState& AnimationState();
  const eng::AnimationState& AnimationState() const { return state_; }

  /// Name of the animation on track 0, "" when the track is empty.
  const std::string& AnimationName() const;
  /// Plays name on track 0 with `loop`: the same animation with the same flag goes on, the
  /// other flag restarts it, "" clears the track, an unknown name is ignored.
  void SetAnimationName(std::string_view name) {
    // Asked every frame, nearly always for what already plays: that answer needs no call.
    if (dataSet_ && state_.PlaysOnFirstTrack(name, loop)) return;
    StartAnimationNamed(name);
  }

  /// This component's own material (each instance has its own, so one enemy's flash never
  /// lights up the others).
  const MaterialPtr& Material() const { return material_; }
  /// The material actually drawn: Material() or its entry in materialOverrides.
  eng::Material& DrawnMaterial() const;
  /// "_FillColor" and "_FillPhase" of the drawn material.
  void SetFillColor(Color color);
  void SetFillPhase(float phase);
  Color FillColor() const { return DrawnMaterial().FillColor(); }
  float FillPhase() const { return DrawnMaterial().FillPhase(); }

  /// Advances by delta seconds (times timeScale), delivers events, then poses: what one
  /// frame does, for tools and tests that drive a skeleton by hand.
  void Advance(float delta);
  /// Poses the skeleton from its animations at their current times. The bones (the costly
  /// part, which only drawing reads) are posed when someone next looks at the skeleton, from
  /// the animations and times of this call; so are the slots, unless the animations changed
  /// (their old slot keys are undone at once) or show an attachment the skin lacks.
  void UpdatePose();

  /// The map from skeleton space to world space: the object's position, z rotation and
  /// scale (a negative x scale mirrors the skeleton).
  Affine2 SkeletonToWorld() const;
  /// Appends the posed shapes in world space, back to front, tinted and filled.
  void CollectShapes(std::vector<SkeletonShape>& out, bool withTriangles = true) const;

  /// Every SkeletonAnimation alive, in creation order (the renderer filters active ones).
  static const std::vector<SkeletonAnimation*>& Instances();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void StartAnimationNamed(std::string_view name);
  void EnsureData();
  void Step(float delta);

  // Poses the slots and bones put off by UpdatePose, if any.
  void PoseSlots() const;
  void PoseBones() const;

  mutable eng::Skeleton skeleton_;
  MaterialPtr material_ = std::make_shared<eng::Material>();
};

}  // namespace eng
