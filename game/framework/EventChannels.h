#pragma once
#include "game/framework/EventChannel.h"

namespace game {

// An enemy has died: (enemy key, summon energy).
class EnemyDiedEventChannel : public TwoParametersEventChannel<std::string, float> {};

// The channel assets in use, shared by the whole program (each is one asset that several
// components reference through their fields).
struct EventChannels {
  // Broadcast by the enemy generator when a level ends.
  static VoidEventChannel& LevelAdvance();
  // Broadcast by an enemy that reaches the defended line.
  static VoidEventChannel& GameOver();
  // Broadcast by an enemy as it dies: its key and the summon energy its death is worth.
  static EnemyDiedEventChannel& EnemyDied();
};

}  // namespace game
