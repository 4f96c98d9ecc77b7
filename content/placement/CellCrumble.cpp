#include "content/placement/CellCrumble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

void CellCrumble::OnEnable() {
  shown = 0;
  if (eng::SpriteRenderer* t = turf.Get(); t && resting) {
    turfRest = t->transform().localPosition;
    resting = false;
  }
  Update();
}

void CellCrumble::OnDisable() { Rest(); }

void CellCrumble::Rest() {
  if (eng::SpriteRenderer* t = turf.Get(); t && !resting) {
    t->transform().SetLocalPosition(turfRest);
    t->color = eng::Color::White();
  }
  resting = true;
  if (eng::Transform* h = heroLook.Get()) h->SetLocalPosition(heroRest);
  heroLook = nullptr;
}

void CellCrumble::Update() {
  shown += eng::Time::deltaTime;
  const float strength = std::clamp(shown / std::max(duration, 0.01f), 0.f, 1.f);
  const float a = maxShake * (0.25f + 0.75f * strength);
  const eng::Vector3 shake{a * std::sin(shown * 61.f), a * 0.6f * std::sin(shown * 47.f + 1.3f), 0};
  if (eng::SpriteRenderer* t = turf.Get()) {
    t->transform().SetLocalPosition(turfRest + shake);
    // A warning flush that beats faster as the end nears.
    float beat = 0.5f + 0.5f * std::sin(shown * (6 + 10 * strength));
    float k = (0.15f + 0.25f * strength) * beat;
    t->color = {1, 1 - k, 1 - 1.3f * k, 1};
  }
  if (eng::SpriteRenderer* r = cracks.Get()) {
    r->color = {1, 1, 1, 0.3f + 0.7f * strength};
    r->transform().SetLocalPosition(shake);
  }
  // Whoever stands on the cell trembles with it (its look only: the skeleton object).
  eng::Transform* standing = nullptr;
  if (eng::Transform* cell = transform().parent())
    for (eng::Transform* child : cell->children())
      if (eng::Transform* look = child->Find("New SkeletonAnimation")) standing = look;
  if (standing != heroLook.Get()) {
    if (eng::Transform* h = heroLook.Get()) h->SetLocalPosition(heroRest);
    heroLook = standing;
    if (standing) heroRest = standing->localPosition;
  }
  if (eng::Transform* h = heroLook.Get()) h->SetLocalPosition(heroRest + shake * 0.7f);
  // Each stone falls from near the cell's top edge onto a spot of its own in its lower part, again
  // and again, a little later than the one before it; more of them fall as the cell weakens.
  // The whole fall stays inside the cell: from higher up, the stones spent most of their fall
  // over the cell above and pointed at the wrong one.
  for (size_t i = 0; i < stones.size(); ++i) {
    eng::SpriteRenderer* r = stones[i].Get();
    if (!r) continue;
    const float k = static_cast<float>(i);
    const float period = 0.8f + 0.13f * std::fmod(k * 3.7f, 1.f);
    const float phase = std::fmod(shown + period - k * 0.23f, period) / period;
    const bool falling = shown >= k * 0.23f && k < 2 + strength * static_cast<float>(stones.size());
    const float landX = (std::fmod(k * 0.618f, 1.f) - 0.5f) * 0.6f;
    const float landY = (std::fmod(k * 0.414f, 1.f) * 0.4f - 0.35f) * cellHeight;  // -0.35 to +0.05 cells
    const float fall = 0.4f * cellHeight - landY;                                  // from 0.4 cells above the centre
    const float drop = 1 - phase * phase;  // gravity: slow at the top, fast at the bottom
    r->transform().SetLocalPosition({landX + 0.04f * drop, landY + drop * fall, 0});
    r->transform().SetLocalRotationZ(140 * drop * (i % 2 ? 1.f : -1.f));
    r->color = {1, 1, 1, falling ? std::min(1.f, (1 - phase) * 5) : 0.f};
  }
}

}  // namespace content
