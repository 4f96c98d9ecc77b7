#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/framework/KindRegistry.h"

namespace game {

// Everything one enemy kind does differently from the others; Controller_Enemy reads the
// record of its enemyName instead of comparing keys. An unknown key gets the plain kind:
// walks with "移动", keeps that animation while attacking, strikes in melee, dies with "死亡".
struct EnemyKind {
  std::string key{};
  const char* walkAnimation = "移动";
  const char* attackAnimation = nullptr;  // none keeps the running animation
  const char* skillAnimation = nullptr;
  const char* deathAnimation = "死亡";
  // Throws its attack object, which deals the damage when it arrives; otherwise the enemy
  // strikes at once and releases its attack object as a slash effect.
  bool throwsWeapon = false;
  // The attack object is released at the enemy's position + this (a thrown one at z = 0);
  // none: at the point stored by the last attack that had one (the origin at first).
  std::optional<eng::Vector2> releaseOffset{};
  float summonEnergy = 4;  // added to the champion's summon meter at its death
};

// The enemy kinds by exact key (filled by content/enemy/EnemyKinds.cpp).
using EnemyKinds = KindRegistry<EnemyKind>;

}  // namespace game
