/*
 * Works out scale and alpha afresh from the effect's age each frame, so nothing accumulates and a
 * reused effect starts clean.
 */
#include "content/foundation/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

void GrowAndFade::OnEnable() {
  age_ = 0;
  Apply();
}

void GrowAndFade::Update() {
  age_ += eng::Time::deltaTime;
  Apply();
}

void GrowAndFade::Apply() {
  // A life of zero or less counts as finished, which avoids dividing by zero.
  float t = life > 0 ? eng::Mathf::Clamp01(age_ / life) : 1.f;
  float scale = startScale + (endScale - startScale) * t;
  transform().SetLocalScale({scale, scale, 1});
  float alpha = startAlpha * (holdThenFade ? 1 - t * t : 1 - t);
  for (auto* r : gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) r->color.a = alpha;
}

}  // namespace content
