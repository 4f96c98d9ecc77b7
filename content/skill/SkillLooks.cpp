/*
 * Animates skill visuals: spinning, pulsing, rising while fading, and a blinking warning followed
 * by a blast. The fading components record their sprites' built alphas once in Awake. OnEnable
 * then resets the age, and Update derives scale and alpha afresh from it, so a pooled object plays
 * from the start at each showing.
 */
#include "content/skill/SkillLooks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

void AlphaGroup::Capture(eng::GameObject& root) {
  entries_.clear();
  for (eng::SpriteRenderer* r : root.GetComponentsInChildren<eng::SpriteRenderer>(true))
    entries_.push_back({r, r->color.a});
}

// Multiplies the captured alpha, not the current one, so calling this every frame does not
// compound: a sprite built at 0.5 and set to 0.4 shows 0.2 each time. Renderers that are gone are
// skipped.
void AlphaGroup::Set(float alpha) const {
  for (const Entry& e : entries_)
    if (eng::SpriteRenderer* r = e.renderer.Get()) r->color.a = e.alpha * alpha;
}

void SkillSpin::OnEnable() {
  angle_ = byClock ? eng::Time::time * degreesPerSecond : 0;
  transform().SetLocalRotationZ(std::fmod(angle_, 360.f));
}

void SkillSpin::Update() {
  angle_ = byClock ? eng::Time::time * degreesPerSecond : angle_ + degreesPerSecond * eng::Time::deltaTime;
  transform().SetLocalRotationZ(std::fmod(angle_, 360.f));
}

void SkillPulse::Awake() { alpha_.Capture(gameObject()); }

void SkillPulse::OnEnable() {
  age_ = 0;
  Apply();
}

void SkillPulse::Update() {
  age_ += eng::Time::deltaTime;
  Apply();
}

void SkillPulse::Apply() {
  // Starts at 0, peaks at half the period and returns: with period 2, age 0.5 gives 0.5 and age 1
  // gives 1. A period of 0 holds the minimum values.
  float wave = period > 0 ? 0.5f - 0.5f * std::cos(age_ / period * 2 * eng::Mathf::PI) : 0;
  float scale = minScale + (maxScale - minScale) * wave;
  transform().SetLocalScale({scale, scale, 1});
  float alpha = minAlpha + (maxAlpha - minAlpha) * wave;
  if (fadeIn > 0) alpha *= eng::Mathf::Clamp01(age_ / fadeIn);
  alpha_.Set(alpha);
}

void SkillRiseAndFade::Awake() { alpha_.Capture(gameObject()); }

void SkillRiseAndFade::OnEnable() {
  age_ = 0;
  placed_ = false;  // the pool moves the copy only after enabling it
  alpha_.Set(1);
  transform().SetLocalScale({startScale, startScale, 1});
}

void SkillRiseAndFade::Update() {
  if (!placed_) {
    baseY_ = transform().position().y + lift;
    placed_ = true;
  }
  age_ += eng::Time::deltaTime;
  float t = life > 0 ? eng::Mathf::Clamp01(age_ / life) : 1;
  eng::Vector3 p = transform().position();
  // Eases out: quick at first, settling as it fades.
  transform().SetPosition({p.x, baseY_ + rise * (1 - (1 - t) * (1 - t)), p.z});
  float scale = startScale + (endScale - startScale) * t;
  transform().SetLocalScale({scale, scale, 1});
  // The cube keeps the sprite visible for long: at half its life the alpha is still 0.875.
  alpha_.Set(1 - t * t * t);
}

void SkillBlastSequence::Awake() {
  if (eng::Transform* w = transform().Find("Warning")) {
    warning_ = &w->gameObject();
    warningAlpha_.Capture(w->gameObject());
  }
  if (eng::Transform* f = transform().Find("Fireball")) {
    fireball_ = &f->gameObject();
    fireballAlpha_.Capture(f->gameObject());
  }
}

void SkillBlastSequence::OnEnable() {
  age_ = 0;
  Apply();
}

void SkillBlastSequence::Update() {
  age_ += eng::Time::deltaTime;
  Apply();
}

void SkillBlastSequence::Apply() {
  eng::GameObject* warning = warning_.Get();
  eng::GameObject* fireball = fireball_.Get();
  bool lit = age_ < fuse;
  if (warning) {
    warning->SetActive(lit);
    // Blinks faster as the fuse burns down: about 3 blinks a second at first, 12 at the end.
    float phase = 3 * age_ + 4.5f * age_ * age_;
    warningAlpha_.Set(0.35f + 0.65f * (0.5f + 0.5f * std::cos(phase * 2 * eng::Mathf::PI)));
  }
  if (fireball) {
    fireball->SetActive(!lit);
    // While the fuse burns this clamps to 0, so the fireball is already at its start scale and
    // full alpha when it appears.
    float t = burst > 0 ? eng::Mathf::Clamp01((age_ - fuse) / burst) : 1;
    float scale = burstStartScale + (burstEndScale - burstStartScale) * (1 - (1 - t) * (1 - t));
    fireball->transform().SetLocalScale({scale, scale, 1});
    fireballAlpha_.Set(1 - t * t);
  }
}

}  // namespace content
