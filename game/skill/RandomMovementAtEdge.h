#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/framework/ContactDamage.h"

namespace game {

// The shooter's roaming projectile: flies in straight lines, turns back from the edges of
// the camera's view and hurts each enemy it flies out of by Atk, until its lifetime ends.
// Its collider is tagged "TTT"; the enemies read the damage from it.
class RandomMovementAtEdge : public ContactDamage {
 public:
  float speed = 15;                 // units per second
  float boundaryThreshold = 0.05f;  // viewport margin at which it turns back
  eng::Vector2 moveDirection;       // unit direction of flight
  float desTime = 15;               // lifetime in seconds, from the release
  float Atk = 0;                    // damage to each enemy passed through

  void OnEnable() override;
  void Update() override;
  float Damage() const override { return Atk; }

  // A uniformly random unit direction (straight up in the degenerate case).
  eng::Vector2 GetRandomDirection() const;
  // A random direction away from every viewport edge that viewPos is within the margin of.
  eng::Vector2 GetRandomDirectionInside(eng::Vector2 viewPos) const;
  // Faces the object along dir.
  void RotateToDirection(eng::Vector2 dir);

 private:
  // Deactivates the projectile (back to its pool) once desTime has passed since the release.
  // desTime is read as it goes, since the releasing skill writes it just after the release.
  eng::Routine Des();

  float releasedAt_ = 0;
  bool aimed_ = false;
};

}  // namespace game
