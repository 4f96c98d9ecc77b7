/*
 * Moves a projectile in a straight line and picks a new heading when it is near or past an edge of
 * the main camera's view. Enabling it restarts the lifetime and marks it unaimed; the first Update
 * picks the heading, and each Update moves, turns and then checks the edges. A coroutine running
 * alongside ends the flight.
 */
#include "game/skill/RandomMovementAtEdge.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
eng::Vector2 Normalised(eng::Vector2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.00001f ? eng::Vector2{v.x / length, v.y / length} : eng::Vector2{0, 0};
}
float SqrLength(eng::Vector2 v) { return v.x * v.x + v.y * v.y; }
}  // namespace

void RandomMovementAtEdge::OnEnable() {
  releasedAt_ = eng::Time::time;
  StartRoutine(Des());
  // Aimed on its first frame rather than here: the pool makes its copies by enabling them,
  // and those must not draw from the game's random sequence.
  aimed_ = false;
}

eng::Routine RandomMovementAtEdge::Des() {
  co_await eng::WaitUntil{[this] { return eng::Time::time - releasedAt_ >= desTime; }};
  gameObject().SetActive(false);
}

eng::Vector2 RandomMovementAtEdge::GetRandomDirection() const {
  eng::Vector2 d = Normalised(eng::Random::insideUnitCircle());
  if (SqrLength(d) < 1e-10f) return {0, 1};
  return d;
}

eng::Vector2 RandomMovementAtEdge::GetRandomDirectionInside(eng::Vector2 v) const {
  eng::Vector2 d = GetRandomDirection();
  const float t = boundaryThreshold;
  // Only the signs are forced, so the random slope is kept: with a margin of 0.05, a view x of
  // 0.97 turns a draw of (0.6, 0.8) into (-0.6, 0.8).
  if (v.x >= 1 - t)
    d.x = -std::fabs(d.x);
  else if (v.x <= t)
    d.x = std::fabs(d.x);
  if (v.y >= 1 - t)
    d.y = -std::fabs(d.y);
  else if (v.y <= t)
    d.y = std::fabs(d.y);
  return Normalised(d);
}

void RandomMovementAtEdge::RotateToDirection(eng::Vector2 dir) {
  if (SqrLength(dir) < 1e-10f) return;
  // The angle is measured from the positive x axis: heading (1, 0) gives 0 degrees and (0, 1)
  // gives 90.
  transform().SetRotationZ(std::atan2(dir.y, dir.x) * eng::Mathf::Rad2Deg);
}

void RandomMovementAtEdge::Update() {
  if (!aimed_) {
    moveDirection = GetRandomDirection();
    aimed_ = true;
  }
  const float step = speed * eng::Time::deltaTime;
  eng::Vector3 p = transform().position();
  transform().SetPosition({p.x + moveDirection.x * step, p.y + moveDirection.y * step, p.z});
  RotateToDirection(moveDirection);
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  eng::Vector3 view = camera->WorldToViewportPoint(transform().position());
  const float t = boundaryThreshold;
  // Also true beyond the view, so the heading may be redrawn on several frames in a row until the
  // projectile is back inside the margin.
  if (view.y >= 1 - t || view.y <= t || view.x <= t || view.x >= 1 - t)
    moveDirection = GetRandomDirectionInside({view.x, view.y});
}

}  // namespace game
