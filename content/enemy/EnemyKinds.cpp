// The enemy kinds: one record per kind with its rules for Controller_Enemy, registered while
// the program loads so that every enemy built, in the game or in a test, finds it. Its look
// (skeleton, body, health bar) is in EnemyTemplates.cpp.
#include "game/enemy/EnemyKind.h"

namespace content {
namespace {

using game::EnemyKind;

// Throwers lob their weapon from just in front of the head, and hand the meter less.
EnemyKind Thrower(const char* key, const char* walk, const char* attack, float releaseHeight) {
  return {.key = key,
          .walkAnimation = walk,
          .attackAnimation = attack,
          .deathAnimation = "红色+黄色+绿色死亡",
          .throwsWeapon = true,
          .releaseOffset = eng::Vector2{-0.2f, releaseHeight},
          .summonEnergy = 2};
}

// The elites strike where they stand and have a skill animation of their own.
EnemyKind Elite(const char* key, const char* attack, const char* skill) {
  return {.key = key, .attackAnimation = attack, .skillAnimation = skill, .releaseOffset = eng::Vector2{0, 0}};
}

[[maybe_unused]] const bool kindsRegistered = [] {
  game::EnemyKinds::Add(Thrower("Enemy_Pruddle", "红色+黄色移动", "红色+黄色攻击", 1.2f));
  game::EnemyKinds::Add(Thrower("Enemy_Grindle", "红色+黄色移动", "红色+黄色攻击", 1.2f));
  game::EnemyKinds::Add(Thrower("Enemy_Fizzlet", "绿色移动", "绿色攻击", 0.2f));
  game::EnemyKinds::Add(Elite("Enemy_Thornvale", "Thornvale攻击", "Thornvale技能"));
  game::EnemyKinds::Add(Elite("Enemy_Crestmaw", "Crestmaw攻击", "Crestmaw技能"));
  return true;
}();

}  // namespace
}  // namespace content
