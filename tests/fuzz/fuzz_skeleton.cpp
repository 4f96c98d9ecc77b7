// libFuzzer target: one input read as a skeleton file; what loads is posed through every
// skin and animation and cut into shapes, as drawing it would.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

// Silences log output to stderr once, then takes each input through parsing, posing and shape
// collection. For each skin the skeleton returns to its setup pose, and each animation is then
// advanced, applied and turned into world transforms before shapes are collected. No result is
// compared, so a run fails only by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::SkeletonLoadResult loaded = eng::SkeletonJson::Parse(text, "fuzz.json");
  // Text that does not load is an ordinary outcome, not a finding.
  if (!loaded) return 0;
  eng::Skeleton skeleton(loaded.data);
  eng::AnimationState state(loaded.data);
  state.AddEventListener([](const eng::TrackEntry&, const eng::Event&) {});
  std::vector<eng::SkeletonShape> shapes;
  const eng::Affine2 place{};
  for (const eng::Skin& skin : loaded.data->skins) {
    skeleton.SetSkin(skin.name);
    skeleton.SetToSetupPose();
    for (const eng::Animation& animation : loaded.data->animations) {
      state.SetAnimation(0, animation.name, true);
      // Steps add up, giving times of 0, 0.37, 1.37 and 11.37 on a looping track.
      for (float step : {0.f, 0.37f, 1.f, 10.f}) {
        state.Update(step);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        shapes.clear();
        skeleton.CollectShapes(place, eng::Color::White(), 0.5f, shapes);
      }
    }
  }
  return 0;
}
