#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {
class Controller_Enemy;
class Controller_Hero;
}  // namespace game

namespace content {

// How a health bar over a hero or an enemy looks. Both bars lie on their side, so a bar's
// length is its image's y size and the fill grows to the right.
struct HealthBarLook {
  std::string spriteFolder;  // "Sprites/Hero/": its "HealthBack" and "HealthFill" sprites
  eng::Color back;
  eng::Color fill;
  eng::Vector2 backSize;
  eng::Vector2 fillSize;  // at a value of 1; the controller scales it
};

// A child "HealthBar" at position with "Back" and "Fill", and the controller that scales the
// fill by the enemy's or the hero's health.
void BuildHealthBar(eng::GameObject& root, const HealthBarLook& look, eng::Vector3 position,
                    game::Controller_Enemy* enemy);
void BuildHealthBar(eng::GameObject& root, const HealthBarLook& look, eng::Vector3 position,
                    game::Controller_Hero* hero);

}  // namespace content
