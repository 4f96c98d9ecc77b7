#pragma once
#include "engine/core/Component.h"

namespace content {

/// Scales an effect from startScale to endScale while its renderers fade out over `life`
/// seconds; starts again whenever it is enabled, as pooled effects are reused.
class GrowAndFade : public eng::Component {
 public:
  float life = 0.5f;
  float startScale = 1;
  float endScale = 1;
  float startAlpha = 1;
  bool holdThenFade = false;  ///< alpha falls as 1 - t² (holds, then drops) instead of 1 - t

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float age_ = 0;
};

}  // namespace content
