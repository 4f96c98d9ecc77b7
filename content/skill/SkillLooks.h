#pragma once
// Small animation components for the skills' looks: they only move, turn, scale and fade
// what they sit on, and start over whenever their object is shown again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace content {

/// Sets the alpha of every sprite under a root, times each sprite's own alpha as built.
class AlphaGroup {
 public:
  void Capture(eng::GameObject& root);
  void Set(float alpha) const;

 private:
  struct Entry {
    eng::Ref<eng::SpriteRenderer> renderer;
    float alpha;
  };
  std::vector<Entry> entries_;
};

/// Turns its object about z. With byClock the angle follows the game clock, so copies
/// released one after another in the same spot line up as one turning picture.
class SkillSpin : public eng::Component {
 public:
  float degreesPerSecond = 90;
  bool byClock = false;

  void OnEnable() override;
  void Update() override;

 private:
  float angle_ = 0;
};

/// Breathes: scale and alpha swing between two values with a period, from the moment shown.
class SkillPulse : public eng::Component {
 public:
  float period = 1;
  float minScale = 1, maxScale = 1;
  float minAlpha = 1, maxAlpha = 1;
  float fadeIn = 0;  ///< seconds to come up from clear when shown

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float age_ = 0;
  AlphaGroup alpha_;
};

/// Rises while it grows a little and fades out over `life` seconds.
class SkillRiseAndFade : public eng::Component {
 public:
  float life = 0.8f;
  float rise = 0.6f;  ///< units risen over the life
  float lift = 0;     ///< where it starts, above the point it was released at
  float startScale = 0.8f, endScale = 1.1f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
  float baseY_ = 0;
  bool placed_ = false;
  AlphaGroup alpha_;
};

/// The exploder's blast: a warning box blinking faster and faster for the fuse, then a
/// fireball that swells and fades. Drives its children "Warning" and "Fireball".
class SkillBlastSequence : public eng::Component {
 public:
  float fuse = 1;
  float burst = 0.45f;
  float burstStartScale = 0.5f, burstEndScale = 1.25f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float age_ = 0;
  eng::Ref<eng::GameObject> warning_, fireball_;
  AlphaGroup warningAlpha_, fireballAlpha_;
};

}  // namespace content
